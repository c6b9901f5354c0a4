/*
 * Measures how far two pictures differ in one pass over their bytes, or reports only that their
 * sizes differ.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstdlib>

namespace stage {

ImageDifference compareImages(const Image& a, const Image& b, int tolerance) {
    ImageDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
    if (!d.sameSize) return d;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int diff = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.maxChannel = std::max(d.maxChannel, worst);
        // Counted once per pixel and strictly over: with tolerance 2, differences of 2, 2, 1, 0 do
        // not count, while 3, 3, 0, 0 count one.
        if (worst > tolerance) ++d.pixelsOver;
    }
    d.meanChannel = a.pixels.empty() ? 0 : sum / double(a.pixels.size());
    return d;
}

} // namespace stage
