/*
 * Turns key and button events into a focus and a single finger. control sends a press to move,
 * putDown or the pause callback and a release to liftBy, unless a pause is on. The focus is held
 * as a name, because every query returns a new set of buttons, and refresh fits it to the latest
 * one. putDown and liftBy share holding_: the finger begins with the first source in it and ends
 * with the last one out.
 */
#include "engine/platform/key_controls.h"

#include "engine/core/stage.h"

#include <algorithm>

namespace stage {

namespace {
// The result points into `screen`, so the caller must keep that object alive while using it.
const ScreenButton* named(const ScreenControls& screen, const std::string& name) {
    for (const ScreenButton& b : screen.buttons)
        if (b.shown && b.name == name) return &b;
    return nullptr;
}
} // namespace

KeyControls::KeyControls(Deliver deliver, std::function<void(bool)> setPaused,
                         std::function<bool()> paused, Query query)
    : finger_(std::move(deliver), kFinger), setPaused_(std::move(setPaused)),
      paused_(std::move(paused)), query_(std::move(query)) {}

void KeyControls::refresh(const ScreenControls& screen) {
    std::vector<std::string> inView;
    for (const ScreenButton& b : screen.buttons)
        if (b.shown) inView.push_back(b.name);
    holdAnywhere_ = screen.holdAnywhere;
    // An empty name stands for no focus.
    const std::string first = holdAnywhere_ || inView.empty() ? "" : inView.front();
    auto seen = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // The order matters: on a new screen every button could count as newly come, and one would
    // take the focus even where holding anywhere should leave none. On the same screen, if "ok"
    // joins "play" and "shop" it takes the focus, and when it goes the focus falls to "play".
    if (screen.screen != screen_) {
        screen_ = screen.screen;
        focused_ = first;
    } else if (auto come = std::find_if(inView.begin(), inView.end(),
                                        [&](const std::string& n) { return !seen(inView_, n); });
               come != inView.end()) {
        focused_ = *come;
    } else if (!seen(inView, focused_)) {
        focused_ = first;
    }
    // Replaced last, since the search for newcomers compares against the previous list.
    inView_ = std::move(inView);
}

void KeyControls::stepped() {
    if (following_) refresh(look());
}

void KeyControls::move(int by) {
    refresh(look());
    if (!ringShown_ && !focused_.empty()) {
        ringShown_ = true;
        return;
    }
    ringShown_ = true;
    std::vector<std::string> round = inView_;
    // The empty name becomes one more stop, after the last button.
    if (holdAnywhere_) round.emplace_back();
    const auto n = static_cast<long>(round.size());
    if (n == 0) return;
    const auto at = std::find(round.begin(), round.end(), focused_);
    // With the focus not in the list, forward starts at -1 to reach the first entry and backward
    // at 0 to reach the last: with three entries, -1 wraps to 2.
    const long from = at != round.end() ? at - round.begin() : (by > 0 ? -1 : 0);
    focused_ = round[static_cast<size_t>(((from + by) % n + n) % n)];
}

void KeyControls::putDown(int source, bool atButton) {
    ringShown_ = true;
    if (!holding_.empty()) {
        holding_.insert(source); // the finger is down already, where it went first
        return;
    }
    // One copy serves both the refresh and the lookup, so the focus and the button's box come from
    // the same moment.
    const ScreenControls screen = look();
    refresh(screen);
    const Size visible = Stage::shared().visibleSize();
    Vec2 at{visible.width / 2, visible.height / 2};
    if (const ScreenButton* button = atButton ? named(screen, focused_) : nullptr)
        at = {button->box.minX() + button->box.size.width / 2,
              button->box.minY() + button->box.size.height / 2};
    else if (atButton && !holdAnywhere_)
        return; // nothing to press
    // Recorded only once there is somewhere to press; otherwise the key's release would end a
    // touch that never began.
    holding_.insert(source);
    fingerAt_ = at;
    finger_.begin(kFinger, at);
}

void KeyControls::liftBy(int source) {
    // A source that never put the finger down erases nothing and so cannot lift it.
    if (!holding_.erase(source) || !holding_.empty()) return;
    finger_.follow(TouchPhase::Ended, kFinger, fingerAt_); // where it began
}

void KeyControls::control(Control control, bool down, int source) {
    // Releases are dropped too: releaseAll emptied holding_ as the pause began, so no lift is
    // owed.
    if (paused_()) {
        if (down) setPaused_(false);
        return;
    }
    if (!down) {
        liftBy(source);
        return;
    }
    following_ = true;
    switch (control) {
    case Control::Next: move(1); break;
    case Control::Previous: move(-1); break;
    case Control::Press: putDown(source, true); break;
    case Control::Hold: putDown(source, false); break;
    case Control::Pause: setPaused_(true); break;
    case Control::Other: break;
    }
}

bool KeyControls::pointerDown() {
    if (paused_()) {
        setPaused_(false);
        return false;
    }
    ringShown_ = false;
    return true;
}

std::optional<Rect> KeyControls::ring() const {
    if (!ringShown_ || focused_.empty()) return std::nullopt;
    const ScreenControls screen = look();
    if (const ScreenButton* button = named(screen, focused_)) return button->box;
    return std::nullopt;
}

void KeyControls::releaseAll() {
    holding_.clear();
    finger_.releaseAll();
}

} // namespace stage
