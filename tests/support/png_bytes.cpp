#include "tests/support/png_bytes.h"

#include "engine/render/png.h"

#include <algorithm>

namespace stage::testing::png {
namespace {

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

// A zlib stream of `n` zero bytes in stored blocks: as many bytes as it inflates to, which
// is all a test of the inflated size needs.
std::vector<uint8_t> storedZeros(size_t n) {
    // The checksum of zeros: its sum of bytes stays 1, its sum of sums counts them.
    const uint32_t adler = uint32_t(n % 65521) << 16 | 1;
    std::vector<uint8_t> out = {0x78, 0x01};
    do {
        const auto block = uint16_t(std::min<size_t>(n, 65535));
        n -= block;
        out.push_back(n == 0 ? 1 : 0); // the last block says so
        for (uint16_t v : {block, uint16_t(~block)}) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        }
        out.insert(out.end(), block, 0);
    } while (n > 0);
    out.resize(out.size() + 4);
    putBigEndian(&out[out.size() - 4], adler);
    return out;
}

} // namespace

std::vector<uint8_t> encode(int w, int h, int channels) {
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * size_t(channels));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
    return encodePng(pixels.data(), w, h, channels);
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
    const std::vector<uint8_t> data = storedZeros(inflated);
    auto chunk = [&](const char* type, const uint8_t* body, uint32_t n) {
        const size_t at = png.size();
        png.resize(at + 12 + n);
        putBigEndian(&png[at], n);
        std::copy(type, type + 4, &png[at + 4]);
        std::copy(body, body + n, &png[at + 8]);
        putBigEndian(&png[at + 8 + n], crc32(&png[at + 4], n + 4));
    };
    chunk("IDAT", data.data(), uint32_t(data.size()));
    chunk("IEND", nullptr, 0);
    return png;
}

std::vector<uint8_t> truncated(const std::vector<uint8_t>& png, size_t n) {
    return {png.begin(), png.begin() + std::ptrdiff_t(std::min(n, png.size()))};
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

} // namespace stage::testing::png
