// Every file the game asks for (picture pages, the picture table, sounds, the particle
// file), taken out one at a time: the game plays the same script to its end without a
// crash, draws nothing or stays silent where the file was, and writes one log line
// naming it. Without the table every picture is looked for in a file of its own name,
// and each one missing is named once.
//
// The names come from running the game, not from a list: the whole-game scripts in
// tests/flows/, and every screen opened on every day (which reaches each member of the
// numbered picture families).
#include "engine/core/files.h"
#include "engine/core/texture_cache.h"
#include "game/shell/definition.h"
#include "tests/robust/robust.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

struct Scenario {
    std::string name;
    std::vector<std::string> lines;
};

// A screen on a given day: a touch held on the work area, a tap where the next buttons
// sit, and time for what they start.
Scenario screenOnDay(const std::string& screen, int day) {
    const std::string d = std::to_string(day);
    return {screen + " on day " + d,
            {"set Day " + d, "set DoneLevelArrow " + std::to_string(day % 5), "open " + screen,
             "wait 2", "down 600 300", "wait 2.5", "up 600 300", "wait 1", "tap 891 49", "wait 3"}};
}

std::vector<Scenario> scenarios() {
    std::vector<Scenario> all;
    std::vector<fs::path> flows;
    if (fs::is_directory(FLOWS_DIR))
        for (const auto& entry : fs::directory_iterator(FLOWS_DIR))
            if (entry.path().extension() == ".txt") flows.push_back(entry.path());
    std::sort(flows.begin(), flows.end());
    for (const fs::path& flow : flows) all.push_back({flow.stem().string(), scriptActions(flow)});
    for (const std::string& screen : game::screenClassNames())
        for (int day = 0; day <= 14; ++day) all.push_back(screenOnDay(screen, day));
    return all;
}

struct AskedFor {
    std::vector<Scenario> scenarios;
    std::map<std::string, size_t> firstAsker; // file name: the first scenario asking for it
    std::set<std::string> pictures;           // every picture asked for by name
};

const AskedFor& askedFor() {
    static const AskedFor asked = [] {
        AskedFor a;
        a.scenarios = scenarios();
        size_t current = 0;
        stage::Files::watchLookups(
            [&](const std::string& name) { a.firstAsker.try_emplace(name, current); });
        stage::TextureCache::shared().watchPictures(
            [&](const std::string& name) { a.pictures.insert(name); });
        for (; current < a.scenarios.size(); ++current) playScript(a.scenarios[current].lines);
        stage::Files::watchLookups(nullptr);
        stage::TextureCache::shared().watchPictures(nullptr);
        return a;
    }();
    return asked;
}

// The shipped files the game asked for, dealt into a few shares that ctest runs side by side.
constexpr int kShares = 6;
std::vector<std::string> share(int index) {
    std::vector<std::string> names;
    int i = 0;
    for (const auto& [name, scenario] : askedFor().firstAsker)
        if (fs::is_regular_file(fs::path(FOURTEEN_DAYS_ASSETS_DIR) / name) &&
            i++ % kShares == index)
            names.push_back(name);
    return names;
}

bool namesMissingFile(const std::string& line) {
    return line.rfind("missing picture: ", 0) == 0 || line.rfind("missing sound: ", 0) == 0 ||
           line.rfind("missing particle file: ", 0) == 0;
}

class MissingFileTest : public ::testing::TestWithParam<int> {};

TEST_P(MissingFileTest, GameGoesOnWithOneLineNamingTheFile) {
    if (!wholeGameBuilt()) GTEST_SKIP() << "the whole game is not built yet";
    const auto names = share(GetParam());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Scenario& scenario = askedFor().scenarios[askedFor().firstAsker.at(name)];
        SCOPED_TRACE("played: " + scenario.name);
        AssetsWithout assets(FOURTEEN_DAYS_ASSETS_DIR, name);
        const ScriptRun run = playScript(scenario.lines, assets.path());
        EXPECT_TRUE(run.finished) << run.failure;
        std::vector<std::string> missing;
        std::copy_if(run.logLines.begin(), run.logLines.end(), std::back_inserter(missing),
                     namesMissingFile);
        if (name == stage::TextureCache::kTableFile) {
            EXPECT_FALSE(missing.empty());
            for (const std::string& line : missing)
                EXPECT_TRUE(line.rfind("missing picture: ", 0) == 0 &&
                            askedFor().pictures.count(line.substr(line.find(": ") + 2)))
                    << line;
            EXPECT_EQ(std::set<std::string>(missing.begin(), missing.end()).size(), missing.size());
            continue;
        }
        ASSERT_EQ(missing.size(), 1u) << (missing.empty() ? "no line" : missing[0]);
        EXPECT_EQ(missing[0].substr(missing[0].find(": ") + 2), name) << missing[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, MissingFileTest, ::testing::Range(0, kShares));

stage::AtlasTable shippedTable() {
    std::ifstream in(fs::path(FOURTEEN_DAYS_ASSETS_DIR) / stage::TextureCache::kTableFile);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return stage::parseAtlasTable(text);
}

TEST(MissingFilesTest, EveryFileTheGameAsksForIsShipped) {
    if (!wholeGameBuilt()) GTEST_SKIP() << "the whole game is not built yet";
    ASSERT_FALSE(askedFor().firstAsker.empty());
    for (const auto& [name, scenario] : askedFor().firstAsker)
        EXPECT_TRUE(fs::is_regular_file(fs::path(FOURTEEN_DAYS_ASSETS_DIR) / name))
            << name << ", asked for by " << askedFor().scenarios[scenario].name;
    const stage::AtlasTable shipped = shippedTable();
    EXPECT_EQ(shipped.skippedLines, 0) << shipped.firstFault;
    for (const std::string& picture : askedFor().pictures)
        EXPECT_TRUE(shipped.pictures.count(picture)) << picture << " is on no page";
}

TEST(MissingFilesTest, EveryNumberedPictureIsAskedForSomewhere) {
    if (!wholeGameBuilt()) GTEST_SKIP() << "the whole game is not built yet";
    std::vector<std::string> family;
    for (int day = 0; day <= 14; ++day) {
        family.push_back("cal_" + std::to_string(day) + ".png");
        family.push_back("play_cal" + std::to_string(day) + ".png");
    }
    for (int task = 0; task < game::taskCount(); ++task)
        family.push_back("subtitle_" + std::to_string(task) + ".png");
    const stage::AtlasTable shipped = shippedTable();
    for (const std::string& name : family) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(shipped.pictures.count(name));
        EXPECT_TRUE(askedFor().pictures.count(name));
    }
}

TEST(MissingFilesTest, AnEmptyAssetFolderStillPlaysEveryScript) {
    const fs::path empty = fs::temp_directory_path() / "fourteen-days-no-assets";
    fs::create_directories(empty);
    for (const Scenario& scenario : askedFor().scenarios) {
        SCOPED_TRACE(scenario.name);
        const ScriptRun run = playScript(scenario.lines, empty.string());
        EXPECT_TRUE(run.finished) << run.failure;
        std::vector<std::string> missing;
        std::copy_if(run.logLines.begin(), run.logLines.end(), std::back_inserter(missing),
                     namesMissingFile);
        EXPECT_EQ(std::set<std::string>(missing.begin(), missing.end()).size(), missing.size())
            << "each missing file is named once";
    }
    fs::remove_all(empty);
}

} // namespace
} // namespace game::testing
