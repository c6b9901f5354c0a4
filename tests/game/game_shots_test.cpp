// Screenshots of telling moments of the game with its real pictures, through the
// runner's `shot`, compared with references under a tolerance.
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "hosts/headless/runner.h"
#include "tests/support/golden.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

struct Moment {
    const char* golden;
    const char* script; // ends with the shot, to the file named SHOT
};

stage::Image shoot(const std::string& script, std::string* trace) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("fd-game-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string text = script;
    text.replace(text.find("SHOT"), 4, file);
    headless::Runner runner([&](const std::string& line) { *trace += line + "\n"; });
    std::istringstream in(text);
    stage::Image image;
    if (runner.runAll(in) == 0) stage::loadPng(file, image);
    std::filesystem::remove(file);
    return image;
}

} // namespace

TEST(GameShots, LookAsTheyDidWhenTheReferencesWereMade) {
    const Moment moments[] = {
        {"menu_after_drop_in", "wait 2\nshot SHOT\n"},
        {"menu_dropping_in", "wait 0.6\nshot SHOT\n"},
        {"menu_wide_screen", "size 1280 720\nwait 2\nshot SHOT\n"},
        {"plan_board", "open ThePlanScene\nwait 2\nshot SHOT\n"},
        {"busted_last_day", "set Day 0\nopen BustedScene\nwait 3\nshot SHOT\n"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.golden);
        std::string trace;
        const stage::Image image = shoot(m.script, &trace);
        ASSERT_GT(image.width, 0) << trace;
        EXPECT_EQ(stage::testing::matchGolden(image, m.golden), "");
    }
}

TEST(GameShots, TheMapTaskWorkedUntilTheGuardCatchesThePrisoner) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("fd-task-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string trace;
    headless::Runner runner([&](const std::string& line) { trace += line + "\n"; });
    auto run = [&](const std::string& line) { ASSERT_TRUE(runner.runLine(line, 0)) << trace; };
    auto expectShot = [&](const char* golden) {
        SCOPED_TRACE(golden);
        run("shot " + file);
        stage::Image image;
        ASSERT_TRUE(stage::loadPng(file, image));
        EXPECT_EQ(stage::testing::matchGolden(image, golden), "");
    };
    // Three seconds of work: the bar part-filled, the clock swept part-way.
    run("open TheMapView");
    run("steps 30");
    run("down 512 300");
    run("steps 180");
    expectShot("map_task_working");
    // Working on, he is caught; the fade to the busted screen darkens the cell, then
    // lightens the busted screen (halfway it is black).
    long waited = 0;
    while (runner.game().find(headless::Record::Kind::Transition).empty() && waited++ < 600)
        run("steps 1");
    ASSERT_FALSE(runner.game().find(headless::Record::Kind::Transition).empty()) << trace;
    run("steps 15");
    expectShot("busted_fade_darkening");
    run("steps 30");
    expectShot("busted_fade_lightening");
    std::filesystem::remove(file);
}
