// SDL's mouse and finger events as the game's touches, through the letterboxed
// play area; no window needed, the events are made by hand.
#include "engine/platform/sdl2/touch_input.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

using namespace stage;

namespace {

// One call of the TouchInput callback, kept so that a whole run of calls can be compared in order
// with the expected list.
struct Delivered {
    TouchPhase phase;
    int id;
    Vec2 at;
    // Compares positions exactly, with no tolerance. The cases use points that map to whole game
    // units, such as 900 / 1.40625 = 640.
    bool operator==(const Delivered&) const = default;
};

// GoogleTest prints a Delivered through this when a comparison fails; the phase shows as its enum
// number.
std::ostream& operator<<(std::ostream& out, const Delivered& d) {
    return out << int(d.phase) << "#" << d.id << "@" << d.at.x << "," << d.at.y;
}

// A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; 0 stands for an
// ordinary mouse.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The motion's button state stays 0, so a drag is known only from the press handled before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window, from 0 to 1, not pixels as for the mouse: 0.59375 of 1920
// is pixel 1140.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the keycode is filled in; the scancode and modifiers stay 0.
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// A 1920x1080 window letterboxing the 1024x768 game: bars 240 points wide left and right.
const Size kWindow{1920, 1080}, kVisible{1024, 768};
// The scale is the smaller of 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, so the area is
// 1440x1080 and starts at x = 240.
const PixelRect kArea = playArea(kWindow, kVisible, Fit::Letterbox);

// An empty `expected` means that the events must deliver nothing at all.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Delivered> expected;
};

} // namespace

TEST(TouchInput, TurnsWindowEventsIntoTouches) {
    using P = TouchPhase;
    // Game y runs upwards from the bottom of the play area, window y downwards. Pixel (960, 540)
    // gives x = (960 - 240) / 1.40625 = 512 and y = (1080 - 540) / 1.40625 = 384; a finger at
    // (0.125, 0) is pixel (240, 0), the top left corner, so (0, 768).
    const Case cases[] = {
        {"a mouse press is finger 0, mapped into the play area",
         {mouseButton(true, 960, 540), mouseMotion(1140, 540), mouseButton(false, 1140, 540)},
         {{P::Began, 0, {512, 384}}, {P::Moved, 0, {640, 384}}, {P::Ended, 0, {640, 384}}}},
        {"motion without a press is no touch", {mouseMotion(960, 540)}, {}},
        {"a press in the bars is ignored with its moves and release",
         {mouseButton(true, 100, 540), mouseMotion(960, 540), mouseButton(false, 960, 540)},
         {}},
        {"a drag into the bars stops at the play area's edge",
         {mouseButton(true, 960, 540), mouseMotion(10, 540), mouseButton(false, -50, 2000)},
         {{P::Began, 0, {512, 384}}, {P::Moved, 0, {0, 384}}, {P::Ended, 0, {0, 0}}}},
        {"other buttons are no finger",
         {mouseButton(true, 960, 540, SDL_BUTTON_RIGHT),
          mouseButton(false, 960, 540, SDL_BUTTON_RIGHT)},
         {}},
        {"mouse events that a touch screen makes up are dropped",
         {mouseButton(true, 960, 540, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(970, 540, SDL_TOUCH_MOUSEID),
          mouseButton(false, 960, 540, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"fingers are touches of their own, from id 2, normalised to the window",
         {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 91, 0.125f, 0.0f),
          finger(SDL_FINGERMOTION, 77, 0.59375f, 0.5f), finger(SDL_FINGERUP, 91, 0.125f, 0.0f),
          finger(SDL_FINGERUP, 77, 0.59375f, 0.5f)},
         {{P::Began, 2, {512, 384}},
          {P::Began, 3, {0, 768}},
          {P::Moved, 2, {640, 384}},
          {P::Ended, 3, {0, 768}},
          {P::Ended, 2, {640, 384}}}},
        {"a lifted finger's id is given again",
         {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
          finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f), finger(SDL_FINGERUP, 6, 0.5f, 0.5f)},
         {{P::Began, 2, {512, 384}},
          {P::Ended, 2, {512, 384}},
          {P::Began, 2, {512, 384}},
          {P::Ended, 2, {512, 384}}}},
        {"a finger in the bars is ignored",
         {finger(SDL_FINGERDOWN, 5, 0.05f, 0.5f), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         {}},
        {"keys are no touch (they are KeyInput's)",
         {key(true, SDLK_a), key(false, SDLK_a), key(true, SDLK_SPACE), key(false, SDLK_SPACE)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Delivered> got;
        // A new TouchInput for each case, so that no held finger or given id carries over and the
        // first finger is 2 again.
        TouchInput input([&](TouchPhase p, int id, Vec2 at) { got.push_back({p, id, at}); });
        for (const SDL_Event& e : c.events) input.handle(e, kArea, kWindow, kVisible);
        EXPECT_EQ(got, c.expected);
        // Holds because each case releases whatever it presses; a press that was ignored must not
        // be counted as down either.
        EXPECT_EQ(input.down(), 0u);
    }
}

TEST(TouchInput, ReleasingAllLiftsEveryFingerWhereItWas) {
    std::vector<Delivered> got;
    TouchInput input([&](TouchPhase p, int id, Vec2 at) { got.push_back({p, id, at}); });
    input.handle(mouseButton(true, 960, 540), kArea, kWindow, kVisible);
    input.handle(mouseMotion(1140, 540), kArea, kWindow, kVisible);
    // Pixel (960, 270) is 810 above the bottom, and 810 / 1.40625 = 576.
    input.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.25f), kArea, kWindow, kVisible);
    EXPECT_EQ(input.down(), 2u);
    // Drops the two presses and the move, leaving only what releaseAll delivers.
    got.clear();
    input.releaseAll();
    const std::vector<Delivered> expected = {{TouchPhase::Ended, 0, {640, 384}},
                                             {TouchPhase::Ended, 2, {512, 576}}};
    // The mouse ends at 640, where it last moved, not at 512, where it was pressed.
    EXPECT_EQ(got, expected);
    // Their later releases are nothing new.
    input.handle(mouseButton(false, 1140, 540), kArea, kWindow, kVisible);
    input.handle(finger(SDL_FINGERUP, 9, 0.5f, 0.25f), kArea, kWindow, kVisible);
    // Still the two from releaseAll: a second Ended for the same finger would make it more.
    EXPECT_EQ(got.size(), 2u);
}

// The result of handle tells the caller whether the event was a pointer's; keys and quitting are
// left for others to handle.
TEST(TouchInput, ClaimsInputEventsAndLeavesTheRest) {
    TouchInput input([](TouchPhase, int, Vec2) {});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.handle(quit, kArea, kWindow, kVisible));
    EXPECT_FALSE(input.handle(key(true, SDLK_F11), kArea, kWindow, kVisible));
    EXPECT_FALSE(input.handle(key(true, SDLK_SPACE), kArea, kWindow, kVisible));
    // Claimed although no button is down and the point lies in the left bar, so a true result does
    // not mean that a touch was delivered.
    EXPECT_TRUE(input.handle(mouseMotion(1, 1), kArea, kWindow, kVisible));
}
