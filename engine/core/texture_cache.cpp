/*
 * Turns picture names into pictures, each drawn from a shared page or from a file of its own.
 * get() asks the picture table first: a listed name goes through onPage() and, where the table has
 * one, bleedOf(); another name is loaded as a file. Both ways lead to texture(), which gets a new
 * texture from the texture maker if one is set, or else from read(). Failures are kept as nulls,
 * so a failed file is not tried again until clear().
 */
#include "engine/core/texture_cache.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/png.h"

namespace stage {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

// `format` counts only on the first request for a file; after that the cached texture comes back
// as it was made.
const Texture* TextureCache::texture(const std::string& file, PixelFormat format) {
    auto found = textures_.find(file);
    if (found != textures_.end()) return found->second.get();
    ++loads_;
    std::unique_ptr<Texture> texture;
    if (!maker_)
        texture = read(file);
    else if (!(texture = maker_(file)))
        log("missing picture: %s", file.c_str());
    if (texture) texture->format = format;
    return (textures_[file] = std::move(texture)).get();
}

std::unique_ptr<Texture> TextureCache::read(const std::string& file) {
    auto bytes = Files::read(file);
    if (Files::leavesFolder(file)) {
        log("refused picture: %s (outside the assets folder)", file.c_str());
        return nullptr;
    }
    if (!bytes && !Files::exists(file)) {
        log("missing picture: %s", file.c_str());
        return nullptr;
    }
    if (!bytes) {
        log("broken picture: %s (unreadable, or larger than the file limit)", file.c_str());
        return nullptr;
    }
    std::string why;
    auto texture =
        deferPixels_ ? measurePng(file, *bytes, &why) : decodePngTexture(file, *bytes, &why);
    if (!texture) {
        log("broken picture: %s (%s)", file.c_str(), why.c_str());
        return nullptr;
    }
    texture->pixelsDeferred = deferPixels_;
    // Holds the file's name and size, not its bytes, so a deferred texture keeps no file contents
    // in memory; each decode reads the file afresh.
    texture->decode = [file, w = texture->width, h = texture->height](auto& pixels) {
        std::string fault = "unreadable";
        const auto again = Files::read(file);
        if (again && decodePng(*again, w, h, pixels, &fault)) return true;
        log("broken picture: %s (%s)", file.c_str(), fault.c_str());
        return false;
    };
    return texture;
}

const AtlasTable& TextureCache::table() {
    if (table_) return *table_;
    // No table: every picture is a file of its own, as in a folder of loose pictures.
    const auto bytes = Files::read(kTableFile);
    // Kept even when empty, so a missing table is looked for once and not again for each picture.
    table_ = std::make_unique<AtlasTable>(
        bytes ? parseAtlasTable({reinterpret_cast<const char*>(bytes->data()), bytes->size()})
              : AtlasTable{});
    if (!bytes && Files::exists(kTableFile))
        log("broken picture table: %s (unreadable, or larger than the file limit)", kTableFile);
    if (table_->skippedLines)
        log("broken picture table: %s (%d lines skipped; %s)", kTableFile, table_->skippedLines,
            table_->firstFault.c_str());
    return *table_;
}

std::unique_ptr<Picture> TextureCache::onPage(const std::string& name, const AtlasEntry& e) {
    auto picture = std::make_unique<Picture>();
    picture->name = name;
    picture->size = {float(e.pictureWidth), float(e.pictureHeight)};
    // The table measures from the top, the content from the bottom. A part 30 high, 10 below the
    // top of a picture 100 high, starts at 100 - 10 - 30 = 60.
    picture->content = {{float(e.left), float(e.pictureHeight - e.top - e.shownHeight)},
                        {float(e.shownWidth), float(e.shownHeight)}};
    // The entry's page must be among the table's pages, as at() throws for an unknown one.
    const Texture* page = texture(e.page, table().pages.at(e.page));
    if (!page) return picture; // the page has been named in the log; the picture draws nothing
    if (e.x + e.width > page->width || e.y + e.height > page->height) {
        log("broken picture: %s (outside its page %s)", name.c_str(), e.page.c_str());
        return picture;
    }
    picture->texture = page;
    // Fractions of the page: a picture 32 wide at x 64 on a page 256 wide runs from 0.25 to 0.375.
    picture->uvTopLeft = {float(e.x) / float(page->width), float(e.y) / float(page->height)};
    picture->uvBottomRight = {float(e.x + e.width) / float(page->width),
                              float(e.y + e.height) / float(page->height)};
    return picture;
}

std::optional<Bleed> TextureCache::bleedOf(const Picture& picture, const AtlasBleed& b) {
    const Texture* page = texture(b.page, table().pages.at(b.page));
    if (!page) return std::nullopt;
    if (b.x + b.width > page->width || b.y + b.height > page->height) {
        log("broken picture: the bleed of %s (outside its page %s)", picture.name.c_str(),
            b.page.c_str());
        return std::nullopt;
    }
    Bleed bleed;
    // May reach outside the picture: a cover 20 high that starts 90 below the top of a picture 100
    // high gets 100 - (90 + 20) = -10 as its bottom edge.
    bleed.area = {{float(b.left), picture.size.height - float(b.top + b.coverHeight)},
                  {float(b.coverWidth), float(b.coverHeight)}};
    bleed.texture = page;
    bleed.uvTopLeft = {float(b.x) / float(page->width), float(b.y) / float(page->height)};
    bleed.uvBottomRight = {float(b.x + b.width) / float(page->width),
                           float(b.y + b.height) / float(page->height)};
    return bleed;
}

const Picture* TextureCache::get(const std::string& name) {
    auto found = pictures_.find(name);
    if (found != pictures_.end()) return found->second.get();
    // Told before the lookup, so names that turn out to be missing are heard too.
    if (pictureWatcher_) pictureWatcher_(name);
    std::unique_ptr<Picture> picture;
    // A listed name never falls back to a loose file, even when its page cannot be read.
    if (auto listed = table().pictures.find(name); listed != table().pictures.end()) {
        picture = onPage(name, listed->second);
        if (auto bleed = table().bleeds.find(name); bleed != table().bleeds.end())
            picture->bleed = bleedOf(*picture, bleed->second);
    } else if (const Texture* own = texture(name, PixelFormat::Rgba8)) {
        picture = std::make_unique<Picture>();
        picture->name = name;
        picture->size = {float(own->width), float(own->height)};
        picture->content = {{0, 0}, picture->size};
        picture->texture = own;
        picture->uvBottomRight = {1, 1};
    }
    return (pictures_[name] = std::move(picture)).get();
}

void TextureCache::forEach(void (*visit)(Texture&, void*), void* context) {
    for (auto& [name, texture] : textures_)
        if (texture) visit(*texture, context);
}

// Pictures point at textures without owning them, so both maps are emptied together. Pointers that
// get() handed out before must not be used afterwards.
void TextureCache::clear() {
    pictures_.clear();
    textures_.clear();
    table_.reset();
}

void TextureCache::reset() {
    clear();
    maker_ = nullptr;
    deferPixels_ = false;
    loads_ = 0;
}

} // namespace stage
