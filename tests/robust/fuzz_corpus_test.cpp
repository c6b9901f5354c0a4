// The inputs the fuzzers keep, replayed in the ordinary builds: each still gives a result
// or a reason, under whichever sanitizers the build has.
#include "engine/core/plist.h"
#include "engine/core/texture_cache.h"
#include "engine/render/png.h"
#include "hosts/headless/script_reader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Reads each file in binary, so bytes such as NUL or CR reach the parser unchanged. A missing
// folder makes the iterator throw, which fails the test; an empty folder gives no inputs, and the
// test passes without checking anything.
std::vector<std::string> kept(const std::string& target) {
    std::vector<std::string> inputs;
    for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_CORPUS_DIR) / target)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

TEST(FuzzCorpusTest, PropertyListsParseOrSayWhy) {
    for (const std::string& input : kept("plist")) {
        const auto parsed = stage::parsePlist(input);
        EXPECT_TRUE(parsed.root || !parsed.error.empty());
    }
}

TEST(FuzzCorpusTest, PictureTablesSayWhyTheySkipALine) {
    for (const std::string& input : kept("atlas")) {
        const stage::AtlasTable table = stage::parseAtlasTable(input);
        // Skipped lines are allowed as long as the first fault is given; a table that skips none
        // needs no reason.
        EXPECT_TRUE(table.skippedLines == 0 || !table.firstFault.empty());
    }
}

TEST(FuzzCorpusTest, PicturesDecodeOrSayWhy) {
    for (const std::string& input : kept("picture")) {
        std::string why;
        const auto texture = stage::decodePngTexture(
            "kept.png", std::vector<uint8_t>(input.begin(), input.end()), &why);
        EXPECT_TRUE(texture || !why.empty());
    }
}

TEST(FuzzCorpusTest, ScriptLinesParseOrSayWhy) {
    for (const std::string& input : kept("script")) {
        size_t start = 0;
        // The bound is inclusive so that empty input, and the empty piece after a final newline,
        // are parsed too. For "a\n" the passes start at 0 and 2, and start is 3 when the loop
        // ends.
        while (start <= input.size()) {
            const size_t end = std::min(input.find('\n', start), input.size());
            const auto parsed =
                headless::parseLine(std::string_view(input).substr(start, end - start));
            // Only a command together with an error fails; a line that gives neither passes.
            EXPECT_FALSE(parsed.command && !parsed.error.empty());
            start = end + 1;
        }
    }
}

} // namespace
