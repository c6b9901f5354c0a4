#include "engine/render/image.h"

#include "engine/core/texture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace stage {

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

bool savePng(const Image& image, const std::string& path, std::string* why) {
    std::vector<uint8_t> png;
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4,
                                image.pixels.data(), image.width * 4)) {
        if (why) *why = "cannot encode the picture";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const bool closed = std::fclose(file) == 0;
    if (!(written && closed) && why) *why = "cannot write the file";
    return written && closed;
}

bool loadPng(const std::string& path, Image& image, std::string* why) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    if (!file && !file.eof()) {
        if (why) *why = "cannot read " + path;
        return false;
    }
    std::string reason;
    auto texture = TextureCache::decode(path, bytes, &reason);
    if (!texture) {
        if (why) *why = reason;
        return false;
    }
    image.width = texture->width;
    image.height = texture->height;
    image.pixels = std::move(texture->pixels);
    return true;
}

ImageDifference compareImages(const Image& a, const Image& b, int tolerance) {
    ImageDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
    if (!d.sameSize) return d;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int diff = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.maxChannel = std::max(d.maxChannel, worst);
        if (worst > tolerance) ++d.pixelsOver;
    }
    d.meanChannel = a.pixels.empty() ? 0 : sum / double(a.pixels.size());
    return d;
}

} // namespace stage
