/*
 * Loads PNG pictures and keeps them by name until clear(). get() looks a name up in the atlas
 * table and cuts the picture from a shared page, or else uses a file of that name; both ways go
 * through texture(), which reads the file and checks its header and chunks before stb_image sees
 * it. Pixels are decoded at once or, when deferred, on the first call to pixels(). Failures are
 * logged and remembered as well, so a broken file is not read again at each request. The pointers
 * handed out belong to the cache.
 */
#include "engine/core/texture.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

#include <cstring>
#include <limits>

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

namespace {
// PNG stores numbers with the highest byte first: 00 00 01 00 is 256. The caller makes sure that
// four bytes exist at this position.
uint32_t bigEndianAt(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The size in a PNG's header, read before any decoding so that an absurd size costs nothing.
bool headerSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), and width and
    // height (4 + 4), which puts the width at 16 and the height at 20.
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
    // The most bytes the compressed data may inflate to. For 100 x 50 pixels of 32 bits, a row is
    // 400 bytes plus 8 spare, so the limit is 50 * 408 + 64 = 20464.
    size_t inflatedLimit = 0;
    std::vector<uint8_t> compressed;
};

// The walk; with a layout, it also gathers the compressed data for the inflate.
const char* layoutFault(const std::vector<uint8_t>& b, uint32_t w, uint32_t h, Layout* layout) {
    // Channels for each PNG colour type; 0 marks the numbers that PNG does not define.
    static const int channelsOfColourType[7] = {1, 0, 3, 1, 2, 0, 4};
    // headerSize vouches for 24 bytes and these two lie just beyond. In a shorter file the colour
    // type becomes 7, which is refused before it can index the table.
    const int depth = b.size() > 25 ? b[24] : 0, colourType = b.size() > 25 ? b[25] : 7;
    if (colourType > 6 || channelsOfColourType[colourType] == 0 || depth == 0 || depth > 16)
        return "bad header";
    const size_t bitsPerPixel = size_t(depth) * channelsOfColourType[colourType];
    bool data = false;
    for (size_t at = 8; at + 8 <= b.size();) {
        const uint32_t length = bigEndianAt(b, at);
        // The loop condition keeps the subtraction from going below zero, and comparing this way
        // round avoids a sum that could overflow.
        if (length > b.size() - at - 8) return "a chunk runs past the end of the file";
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) {
            // The decoder would copy an empty first data chunk to a null buffer.
            if (length == 0 && !data) return "an empty first data chunk";
            data = true;
            if (layout)
                layout->compressed.insert(layout->compressed.end(), &b[at + 8],
                                          &b[at + 8] + length);
        }
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0) break;
        // A chunk is its length, type and checksum, 4 bytes each, around the data. The 13-byte
        // header chunk at 8 thus leads to 8 + 12 + 13 = 33.
        at += 12 + size_t(length);
    }
    // Rows of every interlace pass, each with its filter byte, fit within this.
    if (layout) layout->inflatedLimit = size_t(h) * ((size_t(w) * bitsPerPixel + 7) / 8 + 8) + 64;
    return nullptr;
}

const char* inflateFault(const Layout& layout) {
    if (layout.compressed.empty()) return nullptr; // nothing to inflate: the decoder reports it
    std::vector<char> inflated(layout.inflatedLimit + 1);
    // This call inflates into a buffer of fixed size and returns a negative number when the output
    // does not fit, so data that expands too far fails here instead of growing memory.
    const int n = stbi_zlib_decode_buffer(inflated.data(), int(inflated.size()),
                                          reinterpret_cast<const char*>(layout.compressed.data()),
                                          int(layout.compressed.size()));
    return n < 0 ? "compressed data corrupt or larger than the picture" : nullptr;
}
} // namespace

// Makes a texture that knows its size but has no pixels yet. On failure it returns null and puts
// the reason in why, which must not be null.
std::unique_ptr<Texture> TextureCache::measure(const std::string& name,
                                               const std::vector<uint8_t>& bytes,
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
    // The sides are limited before layoutFault calculates with them. The file length must fit an
    // int because that is what the decoder takes.
    if (side[0] == 0 || side[1] == 0 || side[0] > kMaxSide || side[1] > kMaxSide ||
        bytes.size() > size_t(std::numeric_limits<int>::max())) {
        *why = "picture too large or empty (" + std::to_string(side[0]) + "x" +
               std::to_string(side[1]) + ")";
        return nullptr;
    }
    // Without a layout this just walks the chunks; the costlier inflate is left to decodePixels.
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

bool TextureCache::decodePixels(Texture& texture, const std::vector<uint8_t>& bytes,
                                std::string* why) {
    Layout layout;
    const char* fault = layoutFault(bytes, texture.width, texture.height, &layout);
    if (!fault) fault = inflateFault(layout);
    if (fault) {
        *why = std::string("cannot decode: ") + fault;
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so 100 x 50 pixels take 20000 bytes.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const std::string reason = stbi_failure_reason() ? stbi_failure_reason() : "";
        *why = "cannot decode" + (reason.empty() ? "" : ": " + reason);
        return false;
    }
    // With deferred pixels the file is read a second time and may have changed since it was
    // measured. Pixels of another size would not match the width and height already given out, so
    // they are dropped.
    if (w == texture.width && h == texture.height)
        texture.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    else
        *why = "cannot decode: the size changed";
    stbi_image_free(data);
    // After a size mismatch the pixels are still empty, which makes this a failure.
    return !texture.pixels.empty();
}

// Frees the pixels but keeps the texture and its size; the next call to pixels() reads the file
// again.
void TextureCache::dropPixels(const Texture& texture) {
    auto found = textures_.find(texture.name);
    // The texture is looked up by name to reach the cache's own, changeable object. One that the
    // cache does not own, even under the same name, is left alone.
    if (found == textures_.end() || found->second.get() != &texture) return;
    Texture& owned = *found->second;
    if (owned.pixels.empty()) return;
    std::vector<uint8_t>().swap(owned.pixels); // `= {}` would keep the capacity
    owned.pixelsDeferred = true;
}

std::unique_ptr<Texture> TextureCache::decode(const std::string& name,
                                              const std::vector<uint8_t>& bytes, std::string* why) {
    auto texture = measure(name, bytes, why);
    if (!texture || !decodePixels(*texture, bytes, why)) return nullptr;
    return texture;
}

const std::vector<uint8_t>& TextureCache::pixels(const Texture& texture) {
    if (!texture.pixelsDeferred) return texture.pixels;
    auto found = textures_.find(texture.name);
    if (found == textures_.end() || found->second.get() != &texture) return texture.pixels;
    Texture& owned = *found->second;
    // Cleared before the attempt, so a file that fails is read and logged once here and later
    // calls return the empty pixels directly.
    owned.pixelsDeferred = false;
    std::string why = "unreadable";
    auto bytes = Files::read(owned.name);
    if (!bytes || !decodePixels(owned, *bytes, &why))
        log("broken picture: %s (%s)", owned.name.c_str(), why.c_str());
    return owned.pixels;
}

const Texture* TextureCache::texture(const std::string& file, PixelFormat format) {
    auto found = textures_.find(file);
    // A remembered failure returns null from here. The format counts on the first load alone; a
    // later request with another format gets the texture as it was first made.
    if (found != textures_.end()) return found->second.get();
    std::unique_ptr<Texture> texture;
    // Counts attempts, so a missing or broken file adds one as well.
    ++loads_;
    auto bytes = Files::read(file);
    if (!bytes && !Files::exists(file)) {
        log("missing picture: %s", file.c_str());
    } else if (!bytes) {
        log("broken picture: %s (unreadable, or larger than the file limit)", file.c_str());
    } else {
        std::string why;
        texture = deferPixels_ ? measure(file, *bytes, &why) : decode(file, *bytes, &why);
        if (texture) {
            texture->pixelsDeferred = deferPixels_;
            texture->format = format;
        }
        if (!texture) log("broken picture: %s (%s)", file.c_str(), why.c_str());
    }
    // A null texture is stored too, which keeps a failed file from being read again.
    return (textures_[file] = std::move(texture)).get();
}

const AtlasTable& TextureCache::table() {
    // Read on first use and kept until clear(), even when the file is missing and the table is
    // empty.
    if (table_) return *table_;
    // No table: every picture is a file of its own, as in a folder of loose pictures.
    const auto bytes = Files::read(kTableFile);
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
    // The entry measures top downwards from the picture's upper edge, while content counts upwards
    // from the bottom. A height of 100 with top 10 and a shown height of 60 puts the lower edge at
    // 30.
    picture->content = {{float(e.left), float(e.pictureHeight - e.top - e.shownHeight)},
                        {float(e.shownWidth), float(e.shownHeight)}};
    const Texture* page = texture(e.page, table().pages.at(e.page));
    if (!page) return picture; // the page has been named in the log; the picture draws nothing
    // A rectangle beyond the page would sample outside it, so the picture keeps its size but gets
    // no texture.
    if (e.x + e.width > page->width || e.y + e.height > page->height) {
        log("broken picture: %s (outside its page %s)", name.c_str(), e.page.c_str());
        return picture;
    }
    picture->texture = page;
    // Texture coordinates are fractions of the page: x 64 and width 32 on a page 256 wide give
    // 0.25 to 0.375.
    picture->uvTopLeft = {float(e.x) / float(page->width), float(e.y) / float(page->height)};
    picture->uvBottomRight = {float(e.x + e.width) / float(page->width),
                              float(e.y + e.height) / float(page->height)};
    return picture;
}

const Picture* TextureCache::get(const std::string& name) {
    auto found = pictures_.find(name);
    if (found != pictures_.end()) return found->second.get();
    // Reached once per name until clear(), since later requests return above; names that turn out
    // to be missing are reported too.
    if (pictureWatcher_) pictureWatcher_(name);
    std::unique_ptr<Picture> picture;
    // The table goes first, so a listed name is taken from its page even if a file of that name
    // exists.
    if (auto listed = table().pictures.find(name); listed != table().pictures.end()) {
        picture = onPage(name, listed->second);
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

// Entries of failed loads are null and are passed over, so visit gets real textures.
void TextureCache::forEach(void (*visit)(Texture&, void*), void* context) {
    for (auto& [name, texture] : textures_)
        if (texture) visit(*texture, context);
}

void TextureCache::clear() {
    // Pictures point into the textures, so both go together. Pointers from get() and texture() are
    // invalid afterwards, and the table is read afresh on the next request.
    pictures_.clear();
    textures_.clear();
    table_.reset();
}

} // namespace stage
