// Pictures read once and kept for the whole run, shared by every screen. The asset build
// packs them on pages and lists where in a picture table (kTableFile); a picture the table
// does not list is read from a file of its own name. A cache that defers pixels reads
// only each texture's size and layout when it is first asked for, and decodes the pixels
// when a renderer first needs them: for a host that draws only now and then (the
// headless host draws only for shots).
#pragma once

#include "engine/core/atlas_table.h"
#include "engine/core/picture.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class TextureCache {
public:
    static TextureCache& shared();
    // Null when the picture is neither in the table nor a file we can decode (logged once
    // per name). A picture whose page cannot be read keeps its size and has no texture.
    const Picture* get(const std::string& name);
    // Deferring, a texture's pixels are decoded when a renderer first asks for them
    // (`Texture::loadPixels`); a texture that cannot be decoded then is logged once, and
    // its pictures keep their size and draw nothing.
    void setDeferPixels(bool defer) { deferPixels_ = defer; }
    // For a host whose pictures the engine never decodes (a browser decodes them and its
    // renderer uploads them through its own uploader): makes the texture of a file, with
    // its size and no pixels, instead of the cache reading the file; null when there is no
    // such file. It serves every texture until it is set to null.
    using TextureMaker = std::function<std::unique_ptr<Texture>(const std::string& file)>;
    void setTextureMaker(TextureMaker maker) { maker_ = std::move(maker); }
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
    // As a process starts with it: cleared, pixels decoded at once, no texture maker, no
    // loads counted. The watcher stays: a tool's, for every launch of its run.
    void reset();

    static constexpr const char* kTableFile = "atlas.txt";

private:
    const Texture* texture(const std::string& file, PixelFormat format);
    std::unique_ptr<Texture> read(const std::string& file);
    std::unique_ptr<Picture> onPage(const std::string& name, const AtlasEntry& entry);
    std::optional<Bleed> bleedOf(const Picture& picture, const AtlasBleed& bleed);
    const AtlasTable& table();

    std::map<std::string, std::unique_ptr<Texture>> textures_; // null entries: known missing
    std::map<std::string, std::unique_ptr<Picture>> pictures_; // null entries: known missing
    std::unique_ptr<AtlasTable> table_;
    std::function<void(const std::string&)> pictureWatcher_;
    TextureMaker maker_;
    bool deferPixels_ = false;
    long loads_ = 0;
};

} // namespace stage
