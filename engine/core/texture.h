// Pictures read once and kept for the whole run, shared by every screen. The asset build
// packs them on pages and lists where in a picture table (kTableFile); a picture the table
// does not list is read from a file of its own name. A cache that defers pixels reads
// only each texture's size and layout when it is first asked for, and decodes the pixels
// when a renderer first needs them: for a host that draws only now and then (the
// headless host draws only for shots).
#pragma once

#include "engine/core/atlas_table.h"
#include "engine/core/picture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace stage {

// An image a renderer uploads: a page, or a picture of its own.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba8;
    std::vector<uint8_t> pixels; // RGBA, top row first; a renderer may drop it after upload
    unsigned gpuHandle = 0;      // owned by the renderer that uploaded it
    bool pixelsDeferred = false; // not decoded yet: TextureCache::pixels decodes them
};

class TextureCache {
public:
    static TextureCache& shared();
    // Null when the picture is neither in the table nor a file we can decode (logged once
    // per name). A picture whose page cannot be read keeps its size and has no texture.
    const Picture* get(const std::string& name);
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
    // Texture files read and decoded (or, deferring, measured) since the cache was made:
    // each name once a run.
    long loads() const { return loads_; }
    void forEach(void (*visit)(Texture&, void*), void* context);
    size_t count() const { return textures_.size(); }
    // Called with each picture's name when it is first asked for after a clear: what a
    // run asks for, whether from the table's pages or from files of their own.
    void watchPictures(std::function<void(const std::string& name)> watcher) {
        pictureWatcher_ = std::move(watcher);
    }
    // Forgets every picture and texture, and the table: the next picture asked for reads
    // the table again (from the assets folder of the moment).
    void clear();

    static constexpr int kMaxSide = 4096;
    static constexpr const char* kTableFile = "atlas.txt";

private:
    const Texture* texture(const std::string& file, PixelFormat format);
    std::unique_ptr<Picture> onPage(const std::string& name, const AtlasEntry& entry);
    const AtlasTable& table();

    // The size and the layout of the chunks; null with a reason for what cannot be a picture.
    static std::unique_ptr<Texture> measure(const std::string& name,
                                            const std::vector<uint8_t>& bytes, std::string* why);
    // Inflates and decodes into `texture`'s pixels; false with a reason.
    static bool decodePixels(Texture& texture, const std::vector<uint8_t>& bytes, std::string* why);

    std::map<std::string, std::unique_ptr<Texture>> textures_; // null entries: known missing
    std::map<std::string, std::unique_ptr<Picture>> pictures_; // null entries: known missing
    std::unique_ptr<AtlasTable> table_;
    std::function<void(const std::string&)> pictureWatcher_;
    bool deferPixels_ = false;
    long loads_ = 0;
};

} // namespace stage
