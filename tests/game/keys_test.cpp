// Keys and gamepad buttons as the desktop and web hosts take them, played by the headless
// runner: the focus goes round each screen's buttons in reading order, Enter and A press
// the focused one as a tap would, a held A or right trigger works a task as a finger does
// and is caught as one, and a pause stops the game and its sound, and ends with any key
// or touch that does nothing else.
#include "hosts/headless/runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

struct Played {
    int code;
    std::string trace;
};

Played run(const std::string& script) {
    std::string trace;
    headless::Runner runner([&](const std::string& line) { trace += line + "\n"; });
    std::istringstream in(script);
    const int code = runner.runAll(in);
    return {code, trace};
}

// The trace without its log lines, whose "Point(...)" lines follow touch moves.
std::string events(const std::string& trace) {
    std::istringstream lines(trace);
    std::string out;
    for (std::string line; std::getline(lines, line);)
        if (line.find(R"("event":"log")") == std::string::npos) out += line + "\n";
    return out;
}

std::string errorOf(const Played& r) {
    const size_t at = r.trace.find(R"("event":"error")");
    return at == std::string::npos ? "" : r.trace.substr(r.trace.rfind('\n', at) + 1);
}

TEST(Keys, GoRoundEachScreensButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    const std::vector<const char*> menu = {"playButton", "howToPlayButton", "moreGamesButton",
                                           "soundButton"};
    struct Case {
        const char* screen;
        const char* opening;            // set lines
        double wait;                    // seconds, for the buttons to come into view
        std::vector<const char*> round; // the focus after each Tab; "none" on a task
        size_t press;                   // of the round
        const char* expect;             // after the press and a few steps
    };
    const Case cases[] = {
        {"HelloWorld", "", 2, menu, 0, "scene NewsPaperScene"},
        {"HelloWorld", "", 2, menu, 1, "scene HowToPlayScene"},
        {"HelloWorld", "", 2, menu, 2, "ad chartboost"},
        {"HelloWorld", "", 2, menu, 3, "state MUSIC 0"},
        {"HowToPlayScene", "set isBack 1\n", 7, {"exitButton"}, 0, "scene HelloWorld"},
        {"HowToPlayScene", "set isBack 0\n", 7, {"exitButton"}, 0, "scene ThePlanScene"},
        {"ThePlanScene", "", 2, {"nextButton"}, 0, "scene DayLeftScene"},
        {"ThePlanScene", "set DoneLevelArrow 5\n", 2, {"nextButton"}, 0, "scene NewsPaperScene"},
        {"DayLeftScene", "set DoneLevelArrow 2\n", 3, {"nextButton"}, 0, "scene GrillScene"},
        {"BustedScene",
         "set Day 3\nset DoneLevelArrow 1\n",
         4,
         {"menuButton", "tryAgainButton"},
         1,
         "scene TheHammerScene"},
        {"BustedScene", "set Day 3\n", 4, {"menuButton", "tryAgainButton"}, 0, "scene HelloWorld"},
        {"BustedScene", "set Day 0\n", 4, {"menuButton"}, 0, "scene HelloWorld"},
        {"FinalDoneScene", "set DoneLevelArrow 5\n", 4, {"nextButton"}, 0, "scene ThePlanScene"},
        {"TheMapView", "", 1, {"moreGamesButton", "none"}, 0, "ad chartboost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + ", " + c.opening + "pressing " + c.round[c.press]);
        const std::string first = c.round.front(), last = c.round.back();
        std::string script =
            std::string(c.opening) + "open " + c.screen + "\nwait " + std::to_string(c.wait) + "\n";
        for (const char* focus : c.round)
            script += "key Tab\nexpect focus " + std::string(focus) + "\n";
        // Round again, back the other way, and the arrows: right and down go on, left and
        // up back.
        script += "key Tab\nexpect focus " + first + "\nkey Shift+Tab\nexpect focus " + last +
                  "\nkey ArrowRight\nexpect focus " + first + "\nkey ArrowLeft\nexpect focus " +
                  last + "\nkey ArrowDown\nexpect focus " + first + "\nkey ArrowUp\n";
        for (size_t i = 0; i <= c.press; ++i) script += "key Tab\n";
        script += "expect focus " + std::string(c.round[c.press]) +
                  "\nkey Enter\nsteps 3\nexpect " + c.expect + "\n";
        const Played r = run(script);
        EXPECT_EQ(r.code, 0) << errorOf(r);
    }
}

// A press is a touch at the button's centre: the game sees what a tap there gives it.
TEST(Keys, APressIsTheTapAtTheButtonsCentre) {
    const std::string menu = "wait 2\nkey Tab\n";
    const Played byKey = run(menu + "key Enter\nwait 1\n");
    // The play button's centre, and the keys' own finger: touch 1.
    const Played byTap = run(menu + "down 300 248 1\nsteps 1\nup 300 248 1\nwait 1\n");
    EXPECT_EQ(events(byKey.trace), events(byTap.trace));
    EXPECT_NE(byKey.trace.find(R"("name":"NewsPaperScene")"), std::string::npos);
}

// The news page's next button, once pressed, shrinks to nothing (no focus then); the plan's
// own next button grows in and takes the focus as it comes into view.
TEST(Keys, AButtonThatComesIntoViewTakesTheFocus) {
    const Played r =
        run("open NewsPaperScene\nwait 6.1\nkey Tab\nexpect focus newsNextButton\nkey Enter\n"
            "wait 1\nexpect node firstNews hidden\nexpect focus none\nwait 3\n"
            "expect focus planNextButton\nkey Enter\nsteps 3\nexpect scene HowToPlayScene\n"
            "expect state isBack 0\n");
    EXPECT_EQ(r.code, 0) << errorOf(r);
}

// The map task until the guard catches the prisoner at work: a held finger, the space
// bar, a held A and the right trigger are one and the same to the game.
TEST(Keys, AHeldPadButtonOrSpaceBarWorksATaskAsAFingerAndIsCaughtAsOne) {
    const std::string open = "open TheMapView\nwait 1\n";
    const std::string rest = "wait 100\nexpect scene BustedScene\nexpect sound Police.mp3\n";
    const Played finger = run(open + "down 512 384 1\n" + rest + "up 512 384 1\nsteps 2\n");
    ASSERT_EQ(finger.code, 0) << errorOf(finger);
    for (const char* hold : {"pad a", "pad righttrigger", "key Space"}) {
        SCOPED_TRACE(hold);
        const Played held = run(open + hold + " down\n" + rest + hold + " up\nsteps 2\n");
        EXPECT_EQ(events(held.trace), events(finger.trace));
    }
}

// Escape, P or Start: no steps and no sound until any key, button or touch goes on, and
// that one is nothing for the game.
TEST(Keys, APauseStopsTheGameAndItsSoundUntilAnyKeyOrTouchWhichIsNothingElse) {
    struct Case {
        const char* pause;
        const char* goOn;
    };
    const Case cases[] = {
        {"key Escape", "key Enter"}, {"key KeyP", "pad a"},        {"pad start", "key Space"},
        {"pause", "tap 300 248"},    {"key Escape", "key Escape"}, {"pad start", "resume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pause) + ", then " + c.goOn);
        // On the menu, where Enter, A or a tap at the play button would start a game, and
        // the space bar would be a touch.
        const Played r = run("wait 2\nkey Tab\n" + std::string(c.pause) +
                             "\nexpect paused yes\nwait 5\nexpect no sound\n" + c.goOn +
                             "\nexpect paused no\nwait 1\nexpect scene HelloWorld\n");
        ASSERT_EQ(r.code, 0) << errorOf(r);
        const std::string e = events(r.trace);
        EXPECT_NE(e.find(R"("event":"music","op":"pause")"), std::string::npos) << e;
        EXPECT_NE(e.find(R"("event":"music","op":"resume")"), std::string::npos) << e;
        // The five seconds paused ran no step: the last wait ran from 2 s and a step or two.
        EXPECT_NE(e.find(R"("what":"scene HelloWorld")"), std::string::npos);
        const size_t last = r.trace.rfind(R"({"step":)");
        EXPECT_LE(std::stol(r.trace.substr(last + 8)), 60 * 3 + 3) << r.trace.substr(last);
    }
}

// Working when the pause comes: the finger lifts, as it would with the game hidden, and
// stays up after; the time paused is not counted.
TEST(Keys, APauseLiftsTheHeldFinger) {
    const Played r = run("open TheMapView\nwait 1\npad a down\nwait 1\nkey Escape\nexpect paused "
                         "yes\nwait 10\nkey Enter\nsteps 2\npad a up\nwait 1\nexpect node "
                         "toolShadow visible\ndump\n");
    ASSERT_EQ(r.code, 0) << errorOf(r);
    const std::string e = events(r.trace);
    // The work sound's loop stops as the finger lifts, after the game came back.
    EXPECT_NE(e.find(R"("event":"sound","op":"stop")"), std::string::npos) << e;
    const size_t dump = e.find(R"("event":"dump")");
    ASSERT_NE(dump, std::string::npos);
    EXPECT_LT(std::stol(e.substr(e.rfind(R"({"step":)", dump) + 8)), 60 * 4)
        << "ten seconds paused";
}

} // namespace
} // namespace game::testing
