// Pictures decoded once and kept for the whole run, shared by every screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace stage {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // RGBA, top row first; a renderer may drop it after upload
    unsigned gpuHandle = 0;      // owned by the renderer that uploaded it
};

class TextureCache {
public:
    static TextureCache& shared();
    // Null when the file is missing or not a picture we can decode (logged once per name).
    const Texture* get(const std::string& name);
    // Decodes PNG bytes; null with a reason for anything broken or absurdly large.
    static std::unique_ptr<Texture> decode(const std::string& name, const std::vector<uint8_t>& bytes,
                                           std::string* why);
    void forEach(void (*visit)(Texture&, void*), void* context);
    size_t count() const { return textures_.size(); }
    void clear();

    static constexpr int kMaxSide = 4096;

private:
    std::map<std::string, std::unique_ptr<Texture>> textures_; // null entries: known missing
};

} // namespace stage
