// The browser's fingers and mouse as the game's touches (the keys' finger, touch 1, is
// KeyControls'). Points come in CSS pixels from the canvas's top-left corner and go out in
// visible-area coordinates, origin bottom-left, from the play area the canvas shows the
// game in. The mouse is touch 0 while its button is held; each finger gets the smallest
// free id from 2 for as long as it is down, whatever number the browser gives it. A touch
// that begins off the play area (in the bars around it) is ignored; one that began on it
// follows its finger, held to the play area's edge. A cancelled touch (the system took the
// finger) ends where it was, as a lifted finger would, so the game never waits for a
// finger that is gone.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/touch.h"
#include "engine/platform/touch_tracker.h"

#include <functional>

namespace stage::web {

class WebTouches {
public:
    using Deliver = std::function<void(TouchPhase, int id, Vec2 location)>;
    explicit WebTouches(Deliver deliver) : touches_(std::move(deliver), kFirstFinger) {}

    static constexpr int kMouse = 0, kFirstFinger = 2;

    // The play area in CSS pixels, origin the canvas's top-left corner.
    void setPlayArea(Rect cssArea, Size visible) {
        area_ = cssArea;
        visible_ = visible;
    }
    void finger(TouchPhase phase, long identifier, Vec2 cssPoint);
    // Began on the button's press, Ended on its release; moves count only while held.
    void mouse(TouchPhase phase, Vec2 cssPoint);
    // Ends every touch that is down, where it last was.
    void releaseAll() { touches_.releaseAll(); }
    size_t down() const { return touches_.down(); }

private:
    bool onPlayArea(Vec2 cssPoint) const;
    Vec2 toVisible(Vec2 cssPoint) const;

    TouchTracker touches_;
    Rect area_;
    Size visible_{0, 0};
};

} // namespace stage::web
