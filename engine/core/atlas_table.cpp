/*
 * Turns the text of a picture table into three maps, one line at a time. The first word of a line
 * picks how the rest is read: a page goes straight into its map, while a picture or a bleed is
 * filled into a local entry and stored only once all its checks have passed. A picture needs its
 * page, and a bleed its picture and page, so the order of lines matters. A line that fails is
 * counted, and the first failure is kept as text.
 */
#include "engine/core/atlas_table.h"

#include "engine/render/png.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace stage {
namespace {

// The words are views into the line, so they last only as long as the caller's text. A carriage
// return counts as a blank, which lets files with Windows line ends read alike.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        // Blanks at the end of a line leave nothing after them; without this test they would add
        // an empty word and upset the field counts.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Every number is read wider than it is kept and checked in that width, so no value a
// table holds (-2147483648, say) can overflow on its way in or in what is added up below.
constexpr int64_t kFarthestBleed = 8 * int64_t(kMaxPictureSide);

// The whole word must be the number: "12x" fails because reading stops before the x. `out` is
// written only on success.
bool readNumber(std::string_view word, int64_t lowest, int64_t highest, int& out) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < lowest ||
        value > highest)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Reads w[first], w[first + 1], … into `fields`, each within lowest..highest.
template <size_t N>
bool readNumbers(const std::vector<std::string_view>& w, size_t first, int* const (&fields)[N],
                 int64_t lowest, int64_t highest) {
    // The caller must have checked the word count, since the indexing here does not.
    for (size_t i = 0; i < N; ++i)
        if (!readNumber(w[first + i], lowest, highest, *fields[i])) return false;
    return true;
}

// Null when the line is sound; otherwise why not.
const char* readPicture(const std::vector<std::string_view>& w, const AtlasTable& table,
                        AtlasEntry& e) {
    if (w.size() != 13) return "a picture line has 12 fields";
    if (!table.pages.count(std::string(w[2]))) return "its page is not declared above it";
    int* const fields[] = {
        &e.x,   &e.y,          &e.width,       &e.height,       &e.left,
        &e.top, &e.shownWidth, &e.shownHeight, &e.pictureWidth, &e.pictureHeight};
    if (!readNumbers(w, 3, fields, 0, kMaxPictureSide)) return "a number out of range";
    if (e.width == 0 || e.height == 0 || e.shownWidth == 0 || e.shownHeight == 0)
        return "an empty part";
    // With a left of 10 and a picture 100 wide, a shown width of 90 just fits and 91 is refused.
    if (int64_t(e.left) + e.shownWidth > e.pictureWidth ||
        int64_t(e.top) + e.shownHeight > e.pictureHeight)
        return "the part runs outside the picture";
    e.page = std::string(w[2]);
    return nullptr;
}

// A bleed covers its whole picture and may reach some way beyond it.
const char* readBleed(const std::vector<std::string_view>& w, const AtlasTable& table,
                      AtlasBleed& b) {
    if (w.size() != 11) return "a bleed line has 10 fields";
    const auto picture = table.pictures.find(std::string(w[1]));
    if (picture == table.pictures.end()) return "its picture is not listed above it";
    if (!table.pages.count(std::string(w[2]))) return "its page is not declared above it";
    int* const part[] = {&b.x, &b.y, &b.width, &b.height};
    int* const cover[] = {&b.left, &b.top, &b.coverWidth, &b.coverHeight};
    if (!readNumbers(w, 3, part, 0, kMaxPictureSide) ||
        !readNumbers(w, 7, cover, -kFarthestBleed, kFarthestBleed))
        return "a number out of range";
    const AtlasEntry& p = picture->second;
    // A picture 100 wide with a left of -20 needs a cover at least 120 wide, as -20 + 120 = 100.
    if (b.width == 0 || b.height == 0 || b.left > 0 || b.top > 0 ||
        int64_t(b.left) + b.coverWidth < p.pictureWidth ||
        int64_t(b.top) + b.coverHeight < p.pictureHeight)
        return "the bleed does not cover its picture";
    b.page = std::string(w[2]);
    return nullptr;
}

} // namespace

AtlasTable parseAtlasTable(std::string_view text) {
    AtlasTable table;
    int number = 0;
    auto skip = [&](const char* why) {
        if (table.skippedLines++ == 0)
            table.firstFault = "line " + std::to_string(number) + ": " + why;
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a line end. Then `end` is npos, and npos + 1 would wrap to 0 and
        // give the same text for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::vector<std::string_view> w = wordsOf(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "page") {
            if (w.size() != 3 || (w[2] != "rgba" && w[2] != "rgb565")) {
                skip("a page line is a name and rgba or rgb565");
                continue;
            }
            // A page declared again takes the later format, whereas a repeated picture or bleed
            // keeps its first entry.
            table.pages[std::string(w[1])] =
                w[2] == "rgba" ? PixelFormat::Rgba8 : PixelFormat::Rgb565;
        } else if (w[0] == "picture") {
            AtlasEntry entry;
            if (const char* why = readPicture(w, table, entry))
                skip(why);
            else if (!table.pictures.emplace(std::string(w[1]), entry).second)
                skip("the picture is listed twice");
        } else if (w[0] == "bleed") {
            AtlasBleed bleed;
            if (const char* why = readBleed(w, table, bleed))
                skip(why);
            else if (!table.bleeds.emplace(std::string(w[1]), bleed).second)
                skip("the bleed is listed twice");
        } else {
            skip("neither a page, a picture nor a bleed");
        }
    }
    return table;
}

} // namespace stage
