// PNG pictures, read and written. A file is checked before it is decoded (its header, its
// chunks, one bounded inflate), so that a broken or hostile file costs little and cannot
// make the decoder allocate without bound.
#pragma once

#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stage {

// The longest side a picture may have.
constexpr int kMaxPictureSide = 4096;

// A texture of the picture's size, its pixels not decoded; null with a reason for what
// cannot be a picture.
std::unique_ptr<Texture> measurePng(const std::string& name, const std::vector<uint8_t>& bytes,
                                    std::string* why);
// Decodes RGBA pixels of the size measured into `pixels`; false with a reason.
bool decodePng(const std::vector<uint8_t>& bytes, int width, int height,
               std::vector<uint8_t>& pixels, std::string* why);
// Both: a texture with its pixels; null with a reason for anything broken or too large.
std::unique_ptr<Texture> decodePngTexture(const std::string& name,
                                          const std::vector<uint8_t>& bytes, std::string* why);

// Pixels of 1 to 4 channels (grey, grey and alpha, RGB, RGBA), rows top first, as a PNG
// file's bytes; empty when they cannot be encoded.
std::vector<uint8_t> encodePng(const uint8_t* pixels, int width, int height, int channels);
// Writes an RGBA picture as a PNG; false (with the reason in `why`) when it cannot.
bool savePng(const Image& image, const std::string& path, std::string* why = nullptr);
// Reads a PNG file into RGBA; false when it is missing or not a picture.
bool loadPng(const std::string& path, Image& image, std::string* why = nullptr);

} // namespace stage
