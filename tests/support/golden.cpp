/*
 * Compares a rendered picture with a stored PNG and answers with a text, where an empty string
 * means success. The environment is read on every call: the value 1 replaces the reference and
 * skips the comparison, while anything else loads the reference, compares, and saves the picture
 * on a mismatch.
 */
#include "tests/support/golden.h"
#include "engine/render/png.h"

#include <cstdlib>
#include <filesystem>

namespace stage::testing {

std::string matchGolden(const stage::Image& image, const std::string& name, Tolerance tolerance) {
    const std::string reference = std::string(GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("FOURTEEN_DAYS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(GOLDEN_DIR);
        std::string why;
        return stage::savePng(image, reference, &why) ? ""
                                                      : "cannot write " + reference + ": " + why;
    }
    stage::Image expected;
    std::string why;
    if (!stage::loadPng(reference, expected, &why))
        return "no reference " + reference + " (" + why +
               "); make it with FOURTEEN_DAYS_UPDATE_GOLDEN=1";
    const stage::ImageDifference d = stage::compareImages(image, expected, tolerance.channel);
    // The product is cut to a whole number: 1024 by 768 with the default share 0.002 gives
    // 1572.864, so 1572 pixels may differ and 1573 fail.
    const long allowed = long(tolerance.pixels * double(image.width) * image.height);
    if (d.sameSize && d.pixelsOver <= allowed) return "";
    // A relative path, so the picture lands in the process's current directory.
    const std::string actual = name + ".actual.png";
    stage::savePng(image, actual);
    if (!d.sameSize)
        return name + ": size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               ", reference " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height) + "; saved " + actual;
    return name + ": " + std::to_string(d.pixelsOver) + " pixels differ by more than " +
           std::to_string(tolerance.channel) + " (allowed " + std::to_string(allowed) +
           "), worst " + std::to_string(d.maxChannel) + "; saved " +
           (std::filesystem::current_path() / actual).string();
}

} // namespace stage::testing
