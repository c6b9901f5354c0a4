// What the process holds: resident memory now and at its peak, and the pictures in the
// texture cache with the bytes they take as RGBA.
#pragma once

#include <cstddef>

namespace bench {

double peakResidentMegabytes();
double residentMegabytes();

struct PictureMemory {
    size_t pictures = 0;
    size_t textureBytes = 0;  // width × height × 4 of every picture, as a GPU holds them
    size_t pixelBytes = 0;    // decoded pixels kept in the cache
    size_t uploadedBytes = 0; // width × height × 4 of the pictures a renderer has uploaded
};
PictureMemory pictureMemory();

} // namespace bench
