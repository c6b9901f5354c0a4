// What keys and gamepad buttons do on every host: the focus over a screen's buttons, the
// press and the held finger they make (touch 1), and the pause, against screens made up
// here; and the one set of names the hosts and the runner call keys and buttons by.
#include "engine/platform/control_names.h"
#include "engine/platform/key_controls.h"

#include "stage_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace stage::testing {
namespace {

using Control = KeyControls::Control;

// One touch event as the touch callback received it. Tests compare whole records, floats exactly,
// so an expected position must be the very value the controls compute.
struct Delivered {
    TouchPhase phase;
    int id;
    Vec2 at;
    bool operator==(const Delivered&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside Delivered; failed
// comparisons then print readable touches.
void PrintTo(const Delivered& d, std::ostream* os) {
    *os << "{phase " << int(d.phase) << ", id " << d.id << ", at " << d.at.x << "," << d.at.y
        << "}";
}

// Takes the button's centre, while a Rect holds its lower corner and size: centre 50,50 at 100 by
// 60 gives origin 0,20.
ScreenButton button(const char* name, float x, float y, float w = 100, float h = 60,
                    bool shown = true) {
    const Rect box{{x - w / 2, y - h / 2}, {w, h}};
    return {name, box, box, shown};
}

// A made-up menu: two buttons in a column, two on the bottom row.
ScreenControls menu() {
    // Tests reach these by index, so the order matters: buttons[1] is "help". The flag says
    // whether the screen is played by holding, and the last number tells one screen from another.
    return {{button("play", 300, 250), button("help", 300, 130), button("more", 50, 50),
             button("sound", 880, 70)},
            false,
            1};
}

class KeyControlsTest : public StageTest {
protected:
    // The callbacks hold only the fixture's pointer, and the members they use are declared further
    // down, so they may run only once the whole fixture is built.
    KeyControls keys{[this](TouchPhase p, int id, Vec2 at) {
                         got.push_back({p, id, at});
                     },
                     [this](bool p) {
                         pauses.push_back(p);
                         paused = p;
                         // Runs while keys is still inside the call that asked for the pause, so
                         // releaseAll re-enters it. This is what delivers the held finger's Ended
                         // before the pause test looks for it.
                         if (p) keys.releaseAll();
                     },
                     [this] { return paused; }, [this] { return screen; }};
    // A whole tap, down then up from one source. The default source 7 is none of those the tests
    // hold down, so a tap never lets go of a held key.
    void press(Control c, int source = 7) {
        keys.control(c, true, source);
        keys.control(c, false, source);
    }
    // Handed out as a fresh copy each time the controls ask, so a test changes what they see by
    // changing this member.
    ScreenControls screen = menu();
    std::vector<Delivered> got;
    std::vector<bool> pauses;
    bool paused = false;
};

constexpr auto Began = TouchPhase::Began, Ended = TouchPhase::Ended;

TEST(ScreenButtons, ComeInReadingOrderRowsFromTheTopEachFromTheLeft) {
    std::vector<ScreenButton> buttons = {button("sound", 880, 70), button("help", 300, 130),
                                         button("more", 50, 50, 80, 80), button("play", 300, 250),
                                         button("tall", 600, 240, 60, 200)};
    // Overlapping in height is not enough to share a row: "help" spans 100 to 160 and "tall" 140
    // to 340, yet "help" comes in the next row.
    inReadingOrder(buttons);
    std::vector<std::string> names;
    for (const ScreenButton& b : buttons) names.push_back(b.name);
    // "tall" reaches highest, and "play" lies within its height: one row.
    EXPECT_EQ(names, (std::vector<std::string>{"play", "tall", "help", "more", "sound"}));
}

TEST_F(KeyControlsTest, NextAndPreviousGoRoundTheButtonsInViewTheFirstOnlyShowingTheRing) {
    screen.buttons[1].shown = false; // "help" not in view yet
    struct Step {
        Control control;
        const char* focused;
    };
    // With "help" hidden the round is play, more, sound. It wraps both ways: Next from "sound"
    // gives "play", and Previous from "play" gives "sound".
    const Step steps[] = {
        {Control::Next, "play"}, {Control::Next, "more"},      {Control::Next, "sound"},
        {Control::Next, "play"}, {Control::Previous, "sound"}, {Control::Previous, "more"},
    };
    EXPECT_FALSE(keys.ring());
    for (const Step& s : steps) {
        press(s.control);
        EXPECT_EQ(keys.focused(), s.focused);
        // Has to stop the test on failure, since the ring is dereferenced after the loop.
        ASSERT_TRUE(keys.ring());
    }
    EXPECT_EQ(keys.ring()->origin, (Vec2{0, 20})); // "more"'s box
    EXPECT_TRUE(got.empty()) << "moving the focus touches nothing";
}

TEST_F(KeyControlsTest, APressIsATouchAtTheFocusedButtonsCentreForAsLongAsTheKeyIsDown) {
    press(Control::Next);
    press(Control::Next); // "help"
    keys.control(Control::Press, true, 1);
    screen.buttons[1].box.origin.x += 40; // it bounces meanwhile: the touch stays put
    keys.control(Control::Press, false, 1);
    // The centre has moved to 340 by the time the key is up, but Ended repeats the 300 that Began
    // carried.
    EXPECT_EQ(got, (std::vector<Delivered>{{Began, 1, {300, 130}}, {Ended, 1, {300, 130}}}));
}

TEST_F(KeyControlsTest, KeysThatHoldTheFingerShareItUntilTheLastIsUp) {
    // The space bar (a hold) and Enter (a press) together: one finger, at the middle where
    // the hold put it down first; a key's up that put nothing down lifts nothing.
    keys.control(Control::Hold, true, 1);
    keys.control(Control::Press, true, 2);
    keys.control(Control::Hold, false, 3);
    keys.control(Control::Hold, false, 1);
    // Source 2 joined without a second Began, source 3 was never down, and source 1 has gone while
    // 2 still holds, so one Began is all there is.
    EXPECT_EQ(got, (std::vector<Delivered>{{Began, 1, {512, 384}}}));
    keys.control(Control::Press, false, 2);
    EXPECT_EQ(got.back(), (Delivered{Ended, 1, {512, 384}}));
    got.clear();
    keys.control(Control::Hold, true, 1);
    // Lifts the finger and forgets who held it, so the key's own up afterwards gives no second
    // Ended.
    keys.releaseAll();
    keys.control(Control::Hold, false, 1);
    EXPECT_EQ(got, (std::vector<Delivered>{{Began, 1, {512, 384}}, {Ended, 1, {512, 384}}}));
}

TEST_F(KeyControlsTest, OnAScreenPlayedByHoldingAPressWithNoButtonFocusedHoldsAtTheMiddle) {
    screen = {{button("more", 50, 650), button("next", 890, 50, 100, 60, false)}, true, 2};
    keys.control(Control::Press, true, 1);
    keys.control(Control::Press, false, 1);
    EXPECT_EQ(keys.focused(), "");
    EXPECT_FALSE(keys.ring()) << "no button, no ring";
    EXPECT_EQ(got, (std::vector<Delivered>{{Began, 1, {512, 384}}, {Ended, 1, {512, 384}}}));
    // The round goes through no button too.
    press(Control::Next);
    // With "next" hidden the round has two stops, "more" and no button, so a second Next comes
    // back to none.
    EXPECT_EQ(keys.focused(), "more");
    press(Control::Next);
    EXPECT_EQ(keys.focused(), "");
    // A button that comes into view takes the focus, and gives it back as it goes.
    screen.buttons[1].shown = true;
    // A button's coming or going is noticed here, with no key pressed.
    keys.stepped();
    EXPECT_EQ(keys.focused(), "next");
    screen.buttons[1].shown = false;
    keys.stepped();
    EXPECT_EQ(keys.focused(), "");
}

TEST_F(KeyControlsTest, TheFocusFollowsTheScreenFromTheFirstKeyOn) {
    const ScreenControls first = screen;
    screen = {{button("menu", 650, 55, 100, 60, false), button("again", 900, 55, 100, 60, false)},
              false,
              2};
    keys.stepped();
    EXPECT_EQ(keys.focused(), "") << "not followed before a key is used";
    // Nothing is in view to focus, but this first key is what starts the following that the steps
    // below rely on.
    press(Control::Next);
    EXPECT_EQ(keys.focused(), "");
    screen.buttons[0].shown = true;
    keys.stepped();
    EXPECT_EQ(keys.focused(), "menu");
    screen.buttons[1].shown = true;
    keys.stepped();
    EXPECT_EQ(keys.focused(), "again") << "the newest button in view";
    screen = first;
    // A number not used before marks the screen as new, so the focus starts over instead of
    // staying with "again".
    screen.screen = 3;
    keys.stepped();
    EXPECT_EQ(keys.focused(), "play") << "a new screen: its first button";
}

TEST_F(KeyControlsTest, ThePauseEndsWithAnyKeyButtonOrTouchWhichIsNothingElse) {
    keys.control(Control::Hold, true, 1);
    press(Control::Pause, 2);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_EQ(got.back(), (Delivered{Ended, 1, {512, 384}})) << "the finger lifts";
    got.clear();
    for (Control c : {Control::Press, Control::Next, Control::Other, Control::Pause}) {
        keys.control(c, true, 3);
        EXPECT_FALSE(paused);
        keys.control(c, false, 3);
        // Pauses again so that the next round has a pause to end; the last round leaves one for
        // pointerDown.
        press(Control::Pause, 2);
    }
    EXPECT_FALSE(keys.pointerDown()) << "a touch that ends the pause is none for the game";
    EXPECT_FALSE(paused);
    keys.control(Control::Hold, false, 1);
    EXPECT_TRUE(got.empty()) << "no key going on was a touch";
    // One pause at the start, an end and a new pause in each of four rounds, and the end by touch:
    // 1 + 4 * 2 + 1 = 10.
    EXPECT_EQ(pauses.size(), 10u);
}

TEST_F(KeyControlsTest, TheRingGoesWhenAFingerOrTheMouseIsUsed) {
    press(Control::Next);
    ASSERT_TRUE(keys.ring());
    // True means the touch is the game's to have, as no pause was on to swallow it. The ring goes
    // but the focus stays, so the next key shows "play" again rather than moving to "help".
    EXPECT_TRUE(keys.pointerDown());
    EXPECT_FALSE(keys.ring());
    press(Control::Next); // shows it again, on the same button
    EXPECT_EQ(keys.focused(), "play");
    keys.pointerMoved();
    EXPECT_FALSE(keys.ring());
}

TEST(ControlNames, KeysAndPadButtonsByTheirNames) {
    struct Case {
        const char* name;
        bool shift;
        std::optional<Control> control;
    };
    // No value means the key gives no control at all, unlike Other, which does nothing in play but
    // still ends a pause.
    const Case keys[] = {
        {"ArrowRight", false, Control::Next},    {"ArrowDown", false, Control::Next},
        {"ArrowLeft", false, Control::Previous}, {"ArrowUp", false, Control::Previous},
        {"Tab", false, Control::Next},           {"Tab", true, Control::Previous},
        {"Enter", false, Control::Press},        {"NumpadEnter", false, Control::Press},
        {"Space", false, Control::Hold},         {"Escape", false, Control::Pause},
        {"KeyP", false, Control::Pause},         {"KeyQ", false, Control::Other},
        {"F5", false, Control::Other},           {"ShiftLeft", true, std::nullopt},
        {"MetaRight", false, std::nullopt},
    };
    for (const Case& c : keys) EXPECT_EQ(keyControl(c.name, c.shift), c.control) << c.name;
    const Case pads[] = {
        {"a", false, Control::Press},           {"start", false, Control::Pause},
        {"dpdown", false, Control::Next},       {"dpleft", false, Control::Previous},
        {"righttrigger", false, Control::Hold}, {"b", false, Control::Other},
        {"trigger", false, std::nullopt},
    };
    // padControl takes no shift, so that column is only there to reuse Case.
    for (const Case& c : pads) EXPECT_EQ(padControl(c.name), c.control) << c.name;
    EXPECT_STREQ(standardPadButton(0), "a");
    EXPECT_STREQ(standardPadButton(9), "start");
    EXPECT_STREQ(standardPadButton(15), "dpright");
    // A number without a name gives null, so callers must check before using the result as text.
    EXPECT_EQ(standardPadButton(17), nullptr);
}

} // namespace
} // namespace stage::testing
