/*
 * Moves a texture between held and deferred pixels, with pixelsDeferred recording which.
 */
#include "engine/render/texture.h"

namespace stage {

const std::vector<uint8_t>& Texture::loadPixels() const {
    if (!pixelsDeferred) return pixels;
    pixelsDeferred = false;
    // The flag is already cleared, so a failed decode leaves the pixels empty and is not retried.
    if (decode && !decode(pixels)) std::vector<uint8_t>().swap(pixels);
    return pixels;
}

void Texture::dropPixels() const {
    if (!decode || pixels.empty()) return;
    std::vector<uint8_t>().swap(pixels); // `= {}` would keep the capacity
    pixelsDeferred = true;
}

} // namespace stage
