// An image a renderer uploads: a page of pictures, or a picture of its own. Whoever makes
// a texture may leave its pixels undecoded and give it a way to decode them: a renderer
// asks for them the first time it draws the texture, and lets them go once it holds a
// copy of its own. They are decoded again if anything asks later.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stage {

// How a renderer stores a texture. The pixels in memory are RGBA either way; a 16-bit
// page holds only colours that 16 bits keep exactly, so every renderer shows the same.
enum class PixelFormat { Rgba8, Rgb565 };

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba8;
    // Decodes the pixels into the vector it is given; false (and reported by the maker,
    // once) when they cannot be had. Null: the pixels are all there is.
    std::function<bool(std::vector<uint8_t>& pixels)> decode;

    // The pixels are a cache of the texture's contents, filled and emptied by the
    // renderers that draw it, so they change on a texture that is otherwise fixed.
    mutable std::vector<uint8_t> pixels; // RGBA, top row first
    mutable bool pixelsDeferred = false; // not decoded yet, or let go: `loadPixels` decodes
    mutable unsigned gpuHandle = 0;      // owned by the renderer that uploaded it

    // The pixels, decoded now if they were deferred; empty when they cannot be.
    const std::vector<uint8_t>& loadPixels() const;
    // Lets go of the pixels; `loadPixels` decodes them again. Only a texture that can be
    // decoded again lets them go.
    void dropPixels() const;
};

} // namespace stage
