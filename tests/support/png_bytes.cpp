#include "tests/support/png_bytes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC // the game library has its own copy
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>

namespace testpng {
namespace {

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

uint32_t crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putBigEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (24 - 8 * i));
}

} // namespace

std::vector<uint8_t> encode(int w, int h, int channels) {
    std::vector<uint8_t> pixels(size_t(w) * h * channels);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
    std::vector<uint8_t> out;
    stbi_write_png_to_func(append, &out, w, h, channels, pixels.data(), w * channels);
    return out;
}

// The header chunk follows the 8-byte signature: length, "IHDR", width, height, ...
std::vector<uint8_t> withSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    if (png.size() < 33) return png;
    putBigEndian(&png[16], w);
    putBigEndian(&png[20], h);
    putBigEndian(&png[29], crc32(&png[12], 17));
    return png;
}

std::vector<uint8_t> withInflatedSize(uint32_t w, uint32_t h, size_t inflated) {
    std::vector<uint8_t> png = withSize(encode(1, 1), w, h);
    png.resize(33); // signature and header
    std::vector<uint8_t> zeros(inflated);
    int length = 0;
    uint8_t* data = stbi_zlib_compress(zeros.data(), int(zeros.size()), &length, 9);
    auto chunk = [&](const char* type, const uint8_t* body, uint32_t n) {
        const size_t at = png.size();
        png.resize(at + 12 + n);
        putBigEndian(&png[at], n);
        std::copy(type, type + 4, &png[at + 4]);
        std::copy(body, body + n, &png[at + 8]);
        putBigEndian(&png[at + 8 + n], crc32(&png[at + 4], n + 4));
    };
    chunk("IDAT", data, uint32_t(length));
    chunk("IEND", nullptr, 0);
    STBIW_FREE(data);
    return png;
}

std::vector<uint8_t> truncated(const std::vector<uint8_t>& png, size_t n) {
    return {png.begin(), png.begin() + std::min(n, png.size())};
}

std::vector<uint8_t> noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> out(n);
    uint32_t x = seed ? seed : 1;
    for (uint8_t& b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x);
    }
    return out;
}

} // namespace testpng
