// What the process holds: resident memory now and at its peak, and the pictures in the
// texture cache with the bytes they take as RGBA.
#pragma once

#include <cstddef>

namespace bench {

double peakResidentMegabytes();
double residentMegabytes();

struct PictureMemory {
    size_t pictures = 0;      // textures: pages, and pictures of their own
    size_t textureBytes = 0;  // of every texture, as a GPU holds them (2 or 4 bytes a pixel)
    size_t pixelBytes = 0;    // decoded pixels kept in the cache
    size_t uploadedBytes = 0; // the same, of the textures a renderer has uploaded
};
PictureMemory pictureMemory();

} // namespace bench
