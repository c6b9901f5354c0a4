/*
 * Draws a fixed table of pictures in memory and saves them as PNG files in a folder of their own
 * under the system's temporary directory. The first request for the folder does all the drawing
 * and writing; later ones get the same path back.
 */
#include "tests/support/test_pictures.h"

#include "engine/render/image.h"
#include "engine/render/png.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace stage::testing {

namespace {

const TestPicture kPictures[] = {
    // the main menu
    {"mainscreen_bg.png", 1024, 768, 0x3a4a5aff},
    {"transparent_bg.png", 1024, 768, 0xffe08040},
    {"play.png", 240, 90, 0x30a050ff},
    {"how2play.png", 240, 90, 0x3070c0ff},
    {"criminal.png", 160, 240, 0xe09030ff},
    {"jail_title.png", 520, 140, 0xc03030ff},
    {"sound.png", 80, 80, 0x20c0c0ff},
    {"mute.png", 80, 80, 0x808080ff},
    {"moregames.png", 90, 90, 0xa040c0ff},
    // engine scenes
    {"bar.png", 400, 40, 0x40d040ff},
    {"clock.png", 160, 160, 0xf0f0a0ff},
    {"spark.png", 16, 16, 0xffc080ff},
};

// The colour is unpacked from the top byte down, so 0xffe08040 becomes red 255, green 224, blue
// 128, alpha 64.
stage::Image draw(const TestPicture& p) {
    stage::Image image(p.width, p.height);
    const uint8_t rgba[4] = {uint8_t(p.rgba >> 24), uint8_t(p.rgba >> 16), uint8_t(p.rgba >> 8),
                             uint8_t(p.rgba)};
    // Both sizes follow the shorter side: 240 by 90 gives a border of 4 and a mark of 18. The
    // lower limits matter for small pictures, as 16 by 16 would otherwise get a border of 0.
    const int border = std::max(1, std::min(p.width, p.height) / 20);
    const int mark = std::max(2, std::min(p.width, p.height) / 5);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = image.at(x, y);
            const bool edge =
                x < border || y < border || x >= p.width - border || y >= p.height - border;
            const bool marked =
                x >= border && y >= border && x < border + mark && y < border + mark;
            for (int c = 0; c < 3; ++c)
                px[c] = marked ? 255 : edge ? uint8_t(rgba[c] / 3) : rgba[c];
            // Raises a faint alpha so that border and mark still show: 64 becomes 192, while 255
            // stays.
            px[3] = edge || marked ? std::max<uint8_t>(rgba[3], 192) : rgba[3];
        }
    }
    return image;
}

} // namespace

const std::string& testPictureFolder() {
    // Initialised once, even with several threads calling. If a save throws, the static stays
    // unset and the next call tries again.
    static const std::string folder = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("fd-test-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const TestPicture& p : kPictures) {
            std::string why;
            if (!stage::savePng(draw(p), (dir / p.name).string(), &why))
                throw std::runtime_error("cannot write test picture " + std::string(p.name) + ": " +
                                         why);
        }
        return dir.string();
    }();
    return folder;
}

} // namespace stage::testing
