/*
 * Turns the text of a picture table into maps of pages, pictures and bleeds, one line at a time.
 * Each line is split into words, and the first word chooses how the rest is checked. Order
 * matters: a page must be declared before a picture or bleed that names it, and a picture before
 * its bleed. A line that fails a check adds nothing to the maps and is counted instead.
 */
#include "engine/core/atlas_table.h"

#include "engine/render/png.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace stage {
namespace {

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        // Trailing blanks give an empty run, which is dropped, so no word in the list is empty.
        // The words are views into the line and live only as long as the text does.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool readSide(std::string_view word, int& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The number must use up the whole word, so "12x" is refused. The upper limit also keeps the
    // sums of two sides made later small.
    return error == std::errc() && end == word.data() + word.size() && out >= 0 &&
           out <= kMaxPictureSide;
}

// Null when the line is sound; otherwise why not.
const char* readPicture(const std::vector<std::string_view>& w, const AtlasTable& table,
                        AtlasEntry& e) {
    if (w.size() != 13) return "a picture line has 12 fields";
    if (!table.pages.count(std::string(w[2]))) return "its page is not declared above it";
    int* fields[] = {&e.x,   &e.y,          &e.width,       &e.height,       &e.left,
                     &e.top, &e.shownWidth, &e.shownHeight, &e.pictureWidth, &e.pictureHeight};
    // The order of this list is the order of the words: i = 0 reads w[3] into x, and i = 9 reads
    // w[12] into pictureHeight.
    for (size_t i = 0; i < std::size(fields); ++i)
        if (!readSide(w[3 + i], *fields[i])) return "a number out of range";
    if (e.width == 0 || e.height == 0 || e.shownWidth == 0 || e.shownHeight == 0)
        return "an empty part";
    // With a picture 64 wide and left at 10, a shownWidth of 54 just fits and 55 is refused.
    if (e.left + e.shownWidth > e.pictureWidth || e.top + e.shownHeight > e.pictureHeight)
        return "the part runs outside the picture";
    e.page = std::string(w[2]);
    return nullptr;
}

// A bleed covers its whole picture and may reach any distance beyond it.
const char* readBleed(const std::vector<std::string_view>& w, const AtlasTable& table,
                      AtlasBleed& b) {
    if (w.size() != 11) return "a bleed line has 10 fields";
    const auto picture = table.pictures.find(std::string(w[1]));
    if (picture == table.pictures.end()) return "its picture is not listed above it";
    if (!table.pages.count(std::string(w[2]))) return "its page is not declared above it";
    for (auto [word, field] :
         {std::pair{w[3], &b.x}, {w[4], &b.y}, {w[5], &b.width}, {w[6], &b.height}})
        if (!readSide(word, *field)) return "a number out of range";
    // These four may be negative, so readSide does not serve; they get a wider limit instead.
    for (auto [word, field] : {std::pair{w[7], &b.left},
                               {w[8], &b.top},
                               {w[9], &b.coverWidth},
                               {w[10], &b.coverHeight}}) {
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), *field);
        if (error != std::errc() || end != word.data() + word.size() ||
            std::abs(*field) > 8 * kMaxPictureSide)
            return "a number out of range";
    }
    const AtlasEntry& p = picture->second;
    // The cover must start at or before the picture's top-left and end at or past its far edges.
    // For a picture 100 wide with left at -20, a coverWidth of 130 reaches 110 and passes, while
    // 110 reaches only 90 and fails. Since a listed picture is at least 1 wide and high, this also
    // rules out a cover of zero or negative size.
    if (b.width == 0 || b.height == 0 || b.left > 0 || b.top > 0 ||
        b.left + b.coverWidth < p.pictureWidth || b.top + b.coverHeight < p.pictureHeight)
        return "the bleed does not cover its picture";
    b.page = std::string(w[2]);
    return nullptr;
}

} // namespace

AtlasTable parseAtlasTable(std::string_view text) {
    AtlasTable table;
    int number = 0;
    auto skip = [&](const char* why) {
        // Only the first fault is kept in words; later ones just raise the count.
        if (table.skippedLines++ == 0)
            table.firstFault = "line " + std::to_string(number) + ": " + why;
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline leaves find() at npos: substr took all the rest, and the
        // empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::vector<std::string_view> w = wordsOf(line);
        // Blank and comment lines are passed over without counting as skipped, though they still
        // count in the line number.
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "page") {
            if (w.size() != 3 || (w[2] != "rgba" && w[2] != "rgb565")) {
                skip("a page line is a name and rgba or rgb565");
                continue;
            }
            // A page declared again takes the later format, whereas a repeated picture or bleed
            // keeps the first entry and counts as skipped.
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
