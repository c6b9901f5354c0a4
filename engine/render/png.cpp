/*
 * Turns PNG bytes into RGBA pixels and back through stb_image and stb_image_write, kept in memory
 * so that only savePng and loadPng touch files. Reading goes in two stages: measurePng checks the
 * header and chunks and yields a texture with a size, then decodePng repeats the walk, tries the
 * inflate within a bound and only then runs the full decoder. decodePngTexture joins the stages
 * and loadPng feeds it from a file. The reading stages write to `why` unconditionally, while
 * savePng and loadPng accept null.
 */
#include "engine/render/png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace stage {

namespace {
// PNG stores numbers with the highest byte first: 00 00 01 2C is 300. The caller makes sure that
// four bytes exist from `at` on.
uint32_t bigEndianAt(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The size in a PNG's header, read before any decoding so that an absurd size costs nothing.
bool headerSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the first chunk's length and type (4 each) and the width
    // and height at 16 and 20. The outputs are left alone on failure.
    if (b.size() < 24 || std::memcmp(b.data(), signature, 8) != 0 ||
        std::memcmp(&b[12], "IHDR", 4) != 0)
        return false;
    w = bigEndianAt(b, 16);
    h = bigEndianAt(b, 20);
    return true;
}

// The decoder trusts the lengths inside a PNG: a chunk claiming more bytes than the file
// holds, or compressed data inflating past the picture's size, would make it allocate
// without bound. Both are checked first: a walk over the chunks, one bounded inflate.
struct Layout {
    // The most bytes the rows may inflate to. For 100x50 at 8-bit RGBA it is 50 * (400 + 8) + 64 =
    // 20464.
    size_t inflatedLimit = 0;
    // All IDAT chunks joined in file order, because PNG splits a single zlib stream over them.
    std::vector<uint8_t> compressed;
};

// The walk; with a layout, it also gathers the compressed data for the inflate.
const char* layoutFault(const std::vector<uint8_t>& b, uint32_t w, uint32_t h, Layout* layout) {
    // Samples stored per pixel, by PNG colour type; 0 marks the numbers PNG does not define. A
    // palette picture counts 1, since its rows hold indices.
    static const size_t channelsOfColourType[7] = {1, 0, 3, 1, 2, 0, 4};
    // A file too short to hold both bytes gets depth 0 and type 7, which the next test turns down
    // before the table is indexed.
    const int depth = b.size() > 25 ? b[24] : 0, colourType = b.size() > 25 ? b[25] : 7;
    if (colourType > 6 || channelsOfColourType[colourType] == 0 || depth == 0 || depth > 16)
        return "bad header";
    const size_t bitsPerPixel = size_t(depth) * channelsOfColourType[colourType];
    bool data = false;
    for (size_t at = 8; at + 8 <= b.size();) {
        const uint32_t length = bigEndianAt(b, at);
        // The loop condition guarantees that at + 8 is within the file, so this subtraction cannot
        // wrap, whereas adding a huge length to `at` could on a 32-bit size_t.
        if (length > b.size() - at - 8) return "a chunk runs past the end of the file";
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) {
            // The decoder would copy an empty first data chunk to a null buffer.
            if (length == 0 && !data) return "an empty first data chunk";
            data = true;
            if (layout)
                layout->compressed.insert(layout->compressed.end(), &b[at + 8],
                                          &b[at + 8] + length);
        }
        // Whatever follows the end chunk is not looked at.
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0) break;
        // Length, type and checksum take 4 bytes each around the data: the header chunk at 8 with
        // 13 bytes of data leads to the next one at 33.
        at += 12 + size_t(length);
    }
    // Rows of every interlace pass, each with its filter byte, fit within this.
    if (layout) layout->inflatedLimit = size_t(h) * ((size_t(w) * bitsPerPixel + 7) / 8 + 8) + 64;
    return nullptr;
}

// A trial run whose output is thrown away; it only shows whether the data fits the bound.
const char* inflateFault(const Layout& layout) {
    if (layout.compressed.empty()) return nullptr; // nothing to inflate: the decoder reports it
    std::vector<char> inflated(layout.inflatedLimit + 1);
    // This stb call writes into a fixed buffer and returns a negative number instead of growing
    // it. With sides up to kMaxPictureSide the buffer stays near 134 million bytes at most, so its
    // size fits an int.
    const int n = stbi_zlib_decode_buffer(inflated.data(), int(inflated.size()),
                                          reinterpret_cast<const char*>(layout.compressed.data()),
                                          int(layout.compressed.size()));
    return n < 0 ? "compressed data corrupt or larger than the picture" : nullptr;
}
} // namespace

std::unique_ptr<Texture> measurePng(const std::string& name, const std::vector<uint8_t>& bytes,
                                    std::string* why) {
    uint32_t side[2] = {0, 0};
    if (bytes.empty()) {
        *why = "empty file";
        return nullptr;
    }
    if (!headerSize(bytes, side[0], side[1])) {
        *why = "not a PNG picture";
        return nullptr;
    }
    // Tested while the sides are still unsigned, before they are narrowed to int and before
    // layoutFault multiplies by them. The file size is held to an int because stb takes its length
    // as one.
    if (side[0] == 0 || side[1] == 0 || side[0] > kMaxPictureSide || side[1] > kMaxPictureSide ||
        bytes.size() > size_t(std::numeric_limits<int>::max())) {
        *why = "picture too large or empty (" + std::to_string(side[0]) + "x" +
               std::to_string(side[1]) + ")";
        return nullptr;
    }
    // Passing no layout checks the chunks without copying their data.
    if (const char* fault = layoutFault(bytes, side[0], side[1], nullptr)) {
        *why = std::string("cannot decode: ") + fault;
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->name = name;
    texture->width = int(side[0]);
    texture->height = int(side[1]);
    return texture;
}

// The width and height should be the ones measurePng found, because the inflate bound is worked
// out from them. `pixels` is changed only on success.
bool decodePng(const std::vector<uint8_t>& bytes, int width, int height,
               std::vector<uint8_t>& pixels, std::string* why) {
    Layout layout;
    const char* fault = layoutFault(bytes, uint32_t(width), uint32_t(height), &layout);
    if (!fault) fault = inflateFault(layout);
    if (fault) {
        *why = std::string("cannot decode: ") + fault;
        return false;
    }
    // The final 4 in the call makes stb deliver RGBA whatever the file holds; `channels` receives
    // the file's own count and is not used.
    int w = 0, h = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        // The reason can be null, and building a std::string from null is undefined.
        const std::string reason = stbi_failure_reason() ? stbi_failure_reason() : "";
        *why = "cannot decode" + (reason.empty() ? "" : ": " + reason);
        return false;
    }
    // Callers index the pixels by the size they passed in, so a decoder that reports another size
    // counts as a failure.
    const bool sameSize = w == width && h == height;
    if (sameSize)
        pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    else
        *why = "cannot decode: the size changed";
    // stb allocated the buffer, so it is released here on both outcomes.
    stbi_image_free(data);
    return sameSize;
}

std::unique_ptr<Texture> decodePngTexture(const std::string& name,
                                          const std::vector<uint8_t>& bytes, std::string* why) {
    auto texture = measurePng(name, bytes, why);
    // Whichever stage fails has already filled in `why`, and the half-built texture is freed on
    // return.
    if (!texture || !decodePng(bytes, texture->width, texture->height, texture->pixels, why))
        return nullptr;
    return texture;
}

namespace {
// stb's write callback, with `context` being the output vector. It appends, so the result is right
// however many pieces the data comes in.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> encodePng(const uint8_t* pixels, int width, int height, int channels) {
    std::vector<uint8_t> png;
    // Bad sizes are turned away before stb sees them. The stride of width * channels means that
    // rows must follow each other without padding.
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 ||
        !stbi_write_png_to_func(appendBytes, &png, width, height, channels, pixels,
                                width * channels))
        png.clear();
    return png;
}

// Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
// untouched.
bool savePng(const Image& image, const std::string& path, std::string* why) {
    const std::vector<uint8_t> png = encodePng(image.pixels.data(), image.width, image.height, 4);
    if (png.empty()) {
        if (why) *why = "cannot encode the picture";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. It runs even after a
    // short write, so the handle is not leaked.
    const bool closed = std::fclose(file) == 0;
    if (!(written && closed) && why) *why = "cannot write the file";
    return written && closed;
}

bool loadPng(const std::string& path, Image& image, std::string* why) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    // The iterators read the stream's buffer directly and do not set its end flag, so a file that
    // failed to open is caught here. An empty file passes and is reported by measurePng.
    if (!file && !file.eof()) {
        if (why) *why = "cannot read " + path;
        return false;
    }
    // The decoding functions need a place to write to, while this function's `why` may be null.
    std::string reason;
    auto texture = decodePngTexture(path, bytes, &reason);
    if (!texture) {
        if (why) *why = reason;
        return false;
    }
    image.width = texture->width;
    image.height = texture->height;
    // Moved, not copied: a 4096x4096 picture holds 64 MiB. `image` is untouched on the failing
    // paths.
    image.pixels = std::move(texture->pixels);
    return true;
}

} // namespace stage
