// The runner's expect lines: a script that checks itself as it runs.
#include "engine/platform/json.h"
#include "hosts/headless/runner.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace headless::testing {
namespace {

// Feeds short scripts to a fresh runner and checks how its expect lines end, by exit code and by
// the last trace event. The run helper gathers both into a Trace, which the tests then search for
// pieces of JSON. Tables cover lines that are met, unmet or malformed; separate tests cover which
// sounds an expect can still see, how spaces in its text count, and that a failure ends the
// script. The checks lean on the order of events: the outcome under test has to be the last line
// kept.
struct Trace {
    int code = -1;
    std::vector<std::string> lines;
    // Needs at least one collected line, and the reference is good just as long as the Trace it
    // came from.
    const std::string& last() const { return lines.back(); }
};

// Each call builds its own Runner, so no script sees the sounds or ads recorded for another.
Trace run(const std::string& script) {
    Trace r;
    Runner runner([&](const std::string& line) {
        // Log events are dropped so that a line the game logs late cannot take the place of the
        // expect or error event that last() should return. The expect log checks still work, as
        // the runner makes them itself.
        if (line.find(R"("event":"log")") == std::string::npos) r.lines.push_back(line);
    });
    std::istringstream in(script);
    r.code = runner.runAll(in);
    return r;
}

// The main menu's play button, and the freedom screen to move a finger on.
const std::string kPlay = "tap 300 248\nwait 0.1\n";

TEST(RunnerExpectTest, MetAndUnmetExpectations) {
    // Scripts here have no newline at the end, and the expect under test is their last line; the
    // line count below relies on both.
    const struct {
        const char* script;
        const char* unmet; // the error message, or null when every line is met
    } cases[] = {
        {"expect scene HelloWorld", nullptr},
        {"expect scene ThePlanScene", "expected scene ThePlanScene, but HelloWorld is on stage"},
        {"expect state Day 14\nexpect state MUSIC 1\nexpect state isBack 1", nullptr},
        {"set Day -2\nexpect state Day -2", nullptr},
        {"expect state DoneLevelArrow 3", "expected DoneLevelArrow 3, but it is 0"},
        {"expect ad banner\nexpect no ad admob", nullptr},
        {"open ThePlanScene\nexpect ad admob", nullptr},
        {"expect ad chartboost",
         "expected an ad chartboost since the previous expect, but there was none"},
        {"expect no sound", nullptr},
        {"tap 300 248\nwait 1\nexpect sound Button.mp3\nwait 1\nexpect no sound Button.mp3",
         nullptr},
        {"tap 300 248\nwait 1\nexpect sound Button.mp3\nwait 1\nexpect never sound Button.mp3",
         "expected no Button.mp3 since launch, but at step 1 there was \"Button.mp3\""},
        {"wait 1\nexpect never ad chartboost\nexpect never log Done", nullptr},
        {"wait 1\nexpect no sound Button.mp3", nullptr},
        {"tap 300 248\nexpect sound Button.mp3\nexpect scene HelloWorld", nullptr},
        {"tap 300 248\nexpect no sound",
         "expected no sound since the previous expect, but at step 1 there was \"Button.mp3\""},
        {"tap 300 248\nexpect sound Busted.mp3",
         "expected Busted.mp3 since the previous expect, but there was none"},
        {"open ThePlanScene\nexpect log =====================================================",
         nullptr},
        {"expect log Done",
         "expected the log line \"Done\" since the previous expect, but there was none"},
        {"expect node soundButton picture sound.png\nexpect node title at 326 1424", nullptr},
        {"wait 1.5\nexpect node title at 326 424", nullptr},
        {"expect node soundButton picture mute.png",
         "expected node soundButton picture mute.png, but it shows \"sound.png\""},
        {"expect node title at 326 424", "expected node title at 326 424, but it is at 326 1424"},
        {"open BustedScene\nsteps 1\nexpect node menuButton hidden\nexpect node tryAgainButton "
         "present",
         nullptr},
        {"set Day 0\nopen BustedScene\nsteps 1\nexpect node tryAgainButton absent", nullptr},
        {"open BustedScene\nsteps 1\nexpect node menuButton visible",
         "expected node menuButton visible, but it is hidden"},
        {"expect node arrow present",
         "expected node arrow present, but HelloWorld has no node of that name"},
        {"expect volume music 1\nexpect volume effects 1", nullptr},
        {"tap 877 69\nexpect volume music 0\nexpect state MUSIC 0", nullptr},
        {"expect volume music 0", "expected music volume 0, but it is 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Trace r = run(c.script);
        // The unmet message doubles as the expected exit code: null means 0, any text means 1.
        EXPECT_EQ(r.code, c.unmet ? 1 : 0);
        if (c.unmet) {
            const std::string lastLine =
                std::to_string(std::count(c.script, c.script + std::strlen(c.script), '\n') + 1);
            // jsonString quotes and escapes the message, so quotes inside it, as around
            // Button.mp3, match their escaped form, and its closing quote makes the whole text
            // count, not just the start.
            EXPECT_NE(r.last().find(R"("event":"error","line":)" + lastLine + R"(,"message":)" +
                                    stage::jsonString(c.unmet)),
                      std::string::npos)
                << r.last();
        } else {
            EXPECT_NE(r.last().find(R"("event":"expect")"), std::string::npos) << r.last();
        }
    }
}

TEST(RunnerExpectTest, SoundsLogsAndAdsCountSinceThePreviousRunOfExpects) {
    const Trace r = run(kPlay + "expect sound Button.mp3\n"
                                "expect scene NewsPaperScene\n"
                                "# a comment keeps the run going\n"
                                "expect sound Button.mp3\n"
                                "wait 1\n"
                                "expect no sound\n"
                                "expect sound Button.mp3\n");
    EXPECT_EQ(r.code, 1);
    // The text stops before the message does, so this matches its beginning and leaves the rest
    // open.
    EXPECT_NE(r.last().find(R"("line":9,"message":"expected Button.mp3 since the previous expect)"),
              std::string::npos)
        << r.last();
}

// After "log" one blank goes, so the first expect looks for "  5   7" with two leading spaces. The
// last one has two spaces between its numbers, which the logged "512 384" does not match, so
// expecting it not to happen is met.
TEST(RunnerExpectTest, TextRunsToTheEndOfTheLine) {
    // File names and log lines keep their spaces; only the one blank after the word goes.
    const Trace r = run("open FinalDoneScene\n"
                        "wait 1.6\n"
                        "down 300 600\nsteps 1\nmove 5 7\nmove 512 384\nup 512 384\nsteps 1\n"
                        "expect log   5   7\n"
                        "expect log 512 384   \n"
                        "expect sound Laugh after task completing.mp3\n"
                        "expect no log 512  384\n");
    EXPECT_EQ(r.code, 0) << r.last();
    EXPECT_NE(r.last().find(R"("event":"expect","line":12,"what":"no log 512  384")"),
              std::string::npos)
        << r.last();
}

TEST(RunnerExpectTest, AnUnmetExpectationStopsTheScript) {
    const Trace r = run("expect scene ThePlanScene\nopen ThePlanScene\nwait 1\n");
    EXPECT_EQ(r.code, 1);
    for (const std::string& line : r.lines)
        EXPECT_EQ(line.find(R"("name":"ThePlanScene")"), std::string::npos) << line;
}

TEST(RunnerExpectTest, MalformedExpectLines) {
    // These messages are compared without escaping, so an entry must hold no character that JSON
    // would escape, such as a quote.
    const std::pair<const char*, const char*> cases[] = {
        {"expect", "usage: expect [no|never] scene|state|sound|log|ad|node|volume ..."},
        {"expect scene", "usage: expect scene CLASS"},
        {"expect no scene HelloWorld",
         "only a sound, a log line or an ad can be expected not to happen"},
        {"expect state Day", "usage: expect state NAME VALUE"},
        {"expect state Days 3", "unknown state Days (MUSIC, isBack, Day, DoneLevelArrow)"},
        {"expect state Day many", "usage: expect state NAME VALUE"},
        {"expect sound", "usage: expect [no|never] sound FILE, or expect no sound"},
        {"expect log", "usage: expect [no|never] log TEXT"},
        {"expect ad popup", "usage: expect [no|never] ad banner|admob|chartboost"},
        {"expect node arrow", "usage: expect node NAME"},
        {"expect node arrow blinking", "usage: expect node NAME"},
        {"expect node arrow at 1", "usage: expect node NAME"},
        {"expect node arrow picture", "usage: expect node NAME"},
        {"expect volume loud 1", "usage: expect volume music|effects VALUE"},
        {"expect weather sunny", "cannot expect weather"},
    };
    for (auto [line, message] : cases) {
        SCOPED_TRACE(line);
        // The leading wait puts the bad line at 2, which shows that the lines before it ran and
        // were counted.
        const Trace r = run(std::string("wait 1\n") + line + "\n");
        EXPECT_EQ(r.code, 1);
        // No closing quote follows the message, so an entry may give just its beginning.
        EXPECT_NE(r.last().find(R"("event":"error","line":2,"message":")" + std::string(message)),
                  std::string::npos)
            << r.last();
    }
}

} // namespace
} // namespace headless::testing
