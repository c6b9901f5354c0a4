#include "engine/core/texture.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace stage {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

std::unique_ptr<Texture> TextureCache::decode(const std::string& name,
                                              const std::vector<uint8_t>& bytes, std::string* why) {
    int w = 0, h = 0, channels = 0;
    const int size = static_cast<int>(bytes.size());
    if (bytes.empty() || !stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) {
        *why = "not a PNG picture";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        *why = "picture too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return nullptr;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
    if (!data) {
        *why = std::string("cannot decode: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->name = name;
    texture->width = w;
    texture->height = h;
    texture->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return texture;
}

const Texture* TextureCache::get(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second.get();
    std::unique_ptr<Texture> texture;
    auto bytes = Files::read(name);
    if (!bytes) {
        log("missing picture: %s", name.c_str());
    } else {
        std::string why;
        texture = decode(name, *bytes, &why);
        if (!texture) log("broken picture: %s (%s)", name.c_str(), why.c_str());
    }
    return (textures_[name] = std::move(texture)).get();
}

void TextureCache::forEach(void (*visit)(Texture&, void*), void* context) {
    for (auto& [name, texture] : textures_)
        if (texture) visit(*texture, context);
}

void TextureCache::clear() { textures_.clear(); }

} // namespace stage
