// An RGBA picture in memory, top row first: what a renderer reads back or draws into,
// and what a screenshot saves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // RGBA

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4) {}
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

struct ImageDifference {
    bool sameSize = false;
    int maxChannel = 0;     // the largest difference in any channel of any pixel
    long pixelsOver = 0;    // pixels with a channel differing by more than the tolerance
    double meanChannel = 0; // mean absolute difference over every channel
};

// Compares two pictures channel by channel; `tolerance` is in 0..255 levels.
ImageDifference compareImages(const Image& a, const Image& b, int tolerance);

} // namespace stage
