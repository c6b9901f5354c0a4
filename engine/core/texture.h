// Pictures decoded once and kept for the whole run, shared by every screen. A cache that
// defers pixels reads only each picture's size and layout when it is first asked for,
// and decodes the pixels when a renderer first needs them: for a host that draws only
// now and then (the headless host draws only for shots).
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
    bool pixelsDeferred = false; // not decoded yet: TextureCache::pixels decodes them
};

class TextureCache {
public:
    static TextureCache& shared();
    // Null when the file is missing or not a picture we can decode (logged once per name).
    const Texture* get(const std::string& name);
    // Decodes PNG bytes; null with a reason for anything broken or absurdly large.
    static std::unique_ptr<Texture> decode(const std::string& name,
                                           const std::vector<uint8_t>& bytes, std::string* why);
    // The pixels of a texture, decoded now if they were deferred; empty when they cannot
    // be (logged once: the picture keeps its size and draws nothing).
    const std::vector<uint8_t>& pixels(const Texture& texture);
    void setDeferPixels(bool defer) { deferPixels_ = defer; }
    // Lets go of a texture's pixels once a renderer holds its own copy; they are decoded
    // again if anything asks for them later.
    void dropPixels(const Texture& texture);
    // Picture files read and decoded (or, deferring, measured) since the cache was made:
    // each name once a run.
    long loads() const { return loads_; }
    void forEach(void (*visit)(Texture&, void*), void* context);
    size_t count() const { return textures_.size(); }
    void clear();

    static constexpr int kMaxSide = 4096;

private:
    // The size and the layout of the chunks; null with a reason for what cannot be a picture.
    static std::unique_ptr<Texture> measure(const std::string& name,
                                            const std::vector<uint8_t>& bytes, std::string* why);
    // Inflates and decodes into `texture`'s pixels; false with a reason.
    static bool decodePixels(Texture& texture, const std::vector<uint8_t>& bytes, std::string* why);

    std::map<std::string, std::unique_ptr<Texture>> textures_; // null entries: known missing
    bool deferPixels_ = false;
    long loads_ = 0;
};

} // namespace stage
