// Turns SDL's mouse and finger events into the game's touches: the left mouse button is
// one finger, each screen finger its own (the keys' finger, touch 1, is KeyControls').
// A touch that begins in the bars is ignored whole; one that began inside follows its
// finger to the edge of the play area.
#pragma once

#include "engine/core/touch.h"
#include "engine/platform/play_area.h"
#include "engine/platform/touch_tracker.h"

#include <functional>

union SDL_Event;

namespace stage {

class TouchInput {
public:
    using Deliver = std::function<void(TouchPhase, int id, Vec2 location)>;
    explicit TouchInput(Deliver deliver) : touches_(std::move(deliver), kFirstFinger) {}

    static constexpr int kMouse = 0, kFirstFinger = 2;

    // `area` is the play area in window points; `window` the window's size in points.
    // Returns whether the event was input it handled.
    bool handle(const SDL_Event& event, const PixelRect& area, Size window, Size visible);
    // Ends every touch that is down, where it last was, as a lifted finger would.
    void releaseAll() { touches_.releaseAll(); }
    size_t down() const { return touches_.down(); }

private:
    void begin(int id, Vec2 point, const PixelRect& area, Size visible);
    void follow(TouchPhase phase, int id, Vec2 point, const PixelRect& area, Size visible);

    TouchTracker touches_;
};

} // namespace stage
