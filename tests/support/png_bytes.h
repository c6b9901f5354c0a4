// Small PNG files made in memory, and the byte surgery that breaks them, for tests and
// fuzz seeds that need pictures nobody drew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage::testing::png {

// A w by h picture with `channels` (1 to 4) of a simple gradient.
std::vector<uint8_t> encode(int w, int h, int channels = 4);
// The same bytes with the header's width and height replaced (the checksum is fixed too).
std::vector<uint8_t> withSize(std::vector<uint8_t> png, uint32_t w, uint32_t h);
// A w by h RGBA picture whose compressed data inflates to `inflated` zero bytes.
std::vector<uint8_t> withInflatedSize(uint32_t w, uint32_t h, size_t inflated);
// The first `n` bytes.
std::vector<uint8_t> truncated(const std::vector<uint8_t>& png, size_t n);
// `n` bytes from a fixed-seed generator.
std::vector<uint8_t> noise(size_t n, uint32_t seed);

} // namespace stage::testing::png
