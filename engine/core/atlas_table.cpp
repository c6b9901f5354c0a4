#include "engine/core/atlas_table.h"

#include "engine/render/png.h"

#include <charconv>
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
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool readSide(std::string_view word, int& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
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
    for (size_t i = 0; i < std::size(fields); ++i)
        if (!readSide(w[3 + i], *fields[i])) return "a number out of range";
    if (e.width == 0 || e.height == 0 || e.shownWidth == 0 || e.shownHeight == 0)
        return "an empty part";
    if (e.left + e.shownWidth > e.pictureWidth || e.top + e.shownHeight > e.pictureHeight)
        return "the part runs outside the picture";
    e.page = std::string(w[2]);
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
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::vector<std::string_view> w = wordsOf(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "page") {
            if (w.size() != 3 || (w[2] != "rgba" && w[2] != "rgb565")) {
                skip("a page line is a name and rgba or rgb565");
                continue;
            }
            table.pages[std::string(w[1])] =
                w[2] == "rgba" ? PixelFormat::Rgba8 : PixelFormat::Rgb565;
        } else if (w[0] == "picture") {
            AtlasEntry entry;
            if (const char* why = readPicture(w, table, entry))
                skip(why);
            else if (!table.pictures.emplace(std::string(w[1]), entry).second)
                skip("the picture is listed twice");
        } else {
            skip("neither a page nor a picture");
        }
    }
    return table;
}

} // namespace stage
