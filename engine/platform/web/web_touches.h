// The browser's fingers, mouse and space bar as the game's touches. The canvas is the play
// area: points come in CSS pixels from its top-left corner and go out in visible-area
// coordinates, origin bottom-left. The mouse is touch 0 while its button is held, the
// space bar touch 1 at the middle of the play area while it is held; each finger gets the
// smallest free id from 2 for as long as it is down, whatever number the browser gives it. A touch
// that begins off the canvas is ignored; one that began on it follows its finger, held to the
// canvas's edge. A cancelled touch (the system took the finger) ends where it was, as a lifted
// finger would, so the game never waits for a finger that is gone.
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

    static constexpr int kMouse = 0, kSpaceBar = 1, kFirstFinger = 2;

    void setCanvas(Size cssSize, Size visible) {
        canvas_ = cssSize;
        visible_ = visible;
    }
    void finger(TouchPhase phase, long identifier, Vec2 cssPoint);
    // Began on the button's press, Ended on its release; moves count only while held.
    void mouse(TouchPhase phase, Vec2 cssPoint);
    // Began on the key's press, Ended on its release.
    void key(TouchPhase phase);
    // Ends every touch that is down, where it last was.
    void releaseAll() { touches_.releaseAll(); }
    size_t down() const { return touches_.down(); }

private:
    bool onCanvas(Vec2 cssPoint) const;
    Vec2 toVisible(Vec2 cssPoint) const;

    TouchTracker touches_;
    Size canvas_{0, 0};
    Size visible_{0, 0};
};

} // namespace stage::web
