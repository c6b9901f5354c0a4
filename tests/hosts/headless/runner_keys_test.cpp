// The runner's keys, pad buttons and pause: the lines, and that the focus is the hosts'
// alone: no shot or dump shows it, and keys that only move it change nothing of the game.
#include "hosts/headless/runner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace headless::testing {
namespace {

struct Played {
    int code;
    std::vector<std::string> lines;
};

Played run(const std::string& script) {
    Played p;
    Runner runner([&](const std::string& line) { p.lines.push_back(line); });
    std::istringstream in(script);
    p.code = runner.runAll(in);
    return p;
}

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A bad line, or an unmet expectation, is an error event at its line that says why.
TEST(RunnerKeys, BadLinesAndUnmetExpectationsSayWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"key", "usage: key [Shift+]NAME [down|up]"},
        {"key Enter twice", "usage: key [Shift+]NAME [down|up]"},
        {"key Shift+", "usage: key [Shift+]NAME [down|up]"},
        {"key Enter down up", "usage: key [Shift+]NAME [down|up]"},
        {"pad", "usage: pad BUTTON [down|up]"},
        {"pad z", "no pad button z (a, b, x, y, start"},
        {"pad a sideways", "usage: pad BUTTON [down|up]"},
        {"pause now", "pause takes no arguments"},
        {"resume 1", "resume takes no arguments"},
        {"expect focus", "usage: expect focus BUTTON|none"},
        {"expect paused maybe", "usage: expect paused yes|no"},
        {"expect focus playButton", "expected the focus on playButton, but it is on none"},
        {"expect paused yes", "expected the game paused, but it is going on"},
        {"key Tab\nexpect focus soundButton",
         "expected the focus on soundButton, but it is on playButton"},
        {"pause\nexpect paused no", "expected the game going on, but it is paused"},
    };
    for (auto [lines, message] : cases) {
        SCOPED_TRACE(lines);
        const Played p = run(std::string("wait 1\n") + lines + "\n");
        EXPECT_EQ(p.code, 1);
        const std::string line = std::string(lines).find('\n') == std::string::npos ? "2" : "3";
        EXPECT_NE(
            p.lines.back().find(R"("event":"error","line":)" + line + R"(,"message":")" + message),
            std::string::npos)
            << p.lines.back();
    }
}

// The ring is drawn by the desktop and web hosts over the frame, never in it.
TEST(RunnerKeys, TheFocusIsInNoShotOrDumpAndMovingItChangesNothing) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("fd-keys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = [&](const std::string& keys, const std::string& name) {
        return "wait 2\n" + keys + "steps 1\nshot " + (dir / (name + ".png")).string() + "\nshot " +
               (dir / (name + "-wide.png")).string() + " 1280 720\ndump\n";
    };
    // Down and up again: the focus is back on the button it was on, the ring shown.
    const Played plain = run(script("steps 3\n", "plain"));
    const Played focused =
        run(script("key Tab\nkey ArrowDown\nkey ArrowUp\nexpect focus playButton\n", "focused"));
    ASSERT_EQ(plain.code, 0);
    ASSERT_EQ(focused.code, 0);
    EXPECT_EQ(slurp(dir / "plain.png"), slurp(dir / "focused.png"));
    EXPECT_EQ(slurp(dir / "plain-wide.png"), slurp(dir / "focused-wide.png"));
    auto body = [](const std::string& line) { return line.substr(line.find(R"("event")")); };
    EXPECT_EQ(body(plain.lines.back()), body(focused.lines.back())) << "the dumps";
    EXPECT_EQ(plain.lines.back().substr(0, 20), focused.lines.back().substr(0, 20))
        << "the same step";
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace headless::testing
