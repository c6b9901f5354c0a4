// What keys and gamepad buttons do, on every host: they move a focus between the running
// screen's buttons, press the focused one, hold a finger down at the middle of the play
// area, and pause. All of it reaches the game as one finger of their own (touch 1) and as
// the pacer's Paused reason, so every rule about touches and the background holds as it is.
//
// The focus follows the screen from the first key or button used: a new screen gives it
// to its first button in view (to none on a screen played by holding anywhere), a button
// that comes into view takes it, and one that goes out of view hands it back. Next and
// previous go round the buttons in view in reading order (and through none, on a screen
// played by holding anywhere); while the ring is not shown, the first of them only shows it.
//
// A press is a touch that begins at the focused button's centre as its key goes down and
// ends there as it comes up. With no button focused on a screen played by holding
// anywhere, a press holds the finger at the middle instead, as a hold always does. The
// finger is down while any key or button that put it down is held.
//
// While paused, a key or button going down, or a finger or the mouse, ends the pause and
// is nothing else for the game.
#pragma once

#include "engine/core/screen_controls.h"
#include "engine/core/touch.h"
#include "engine/platform/host.h"
#include "engine/platform/touch_tracker.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace stage {

class KeyControls {
public:
    enum class Control { Next, Previous, Press, Hold, Pause, Other };
    static constexpr int kFinger = 1;

    using Deliver = TouchTracker::Deliver;
    using Query = std::function<ScreenControls()>;
    // `setPaused` starts and ends the host's pause (its pacer's Paused reason), which must
    // lift the finger with releaseAll as it starts; `paused` says whether it holds.
    KeyControls(Deliver deliver, std::function<void(bool)> setPaused, std::function<bool()> paused,
                Query query = host::screenControls);

    // Key or button `source` (whatever number the host tells its keys and buttons apart
    // by) went down or up. A host drops its keys' repeats.
    void control(Control control, bool down, int source);
    // A finger or the mouse went down: the ring goes. False when it ended the pause
    // instead, and it is then no touch for the game.
    bool pointerDown();
    // The mouse moved: the ring goes.
    void pointerMoved() { ringShown_ = false; }
    // After each step a host runs: the focus follows the screen.
    void stepped();
    // The box of the focused button now, in visible-area coordinates, while the ring is
    // shown.
    std::optional<Rect> ring() const;
    // The button with the focus; empty for none.
    const std::string& focused() const { return focused_; }
    // Lifts the finger where it is.
    void releaseAll();

private:
    // The screen as it is now; `refresh` follows it.
    ScreenControls look() const { return query_(); }
    void refresh(const ScreenControls& screen);
    void move(int by);
    void putDown(int source, bool atButton);
    void liftBy(int source);

    TouchTracker finger_;
    std::function<void(bool)> setPaused_;
    std::function<bool()> paused_;
    Query query_;
    bool following_ = false, ringShown_ = false;
    long screen_ = -1;
    std::vector<std::string> inView_; // the names of the buttons in view, at the last look
    bool holdAnywhere_ = false;
    std::string focused_;
    std::set<int> holding_; // the keys and buttons that keep the finger down
    Vec2 fingerAt_;
};

} // namespace stage
