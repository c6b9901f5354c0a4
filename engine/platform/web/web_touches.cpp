/*
 * Browser touch events are turned here into calls on the touch tracker. Only a begin is tested
 * against the play area; later phases are clamped to it instead, so a drag may leave it. The test
 * and the conversion both read the area last given to setPlayArea.
 */
#include "engine/platform/web/web_touches.h"

#include <algorithm>

namespace stage::web {

bool WebTouches::onPlayArea(Vec2 p) const {
    // The far edges are exclusive: with the area from 100 to 500, x = 500 is outside.
    return p.x >= area_.minX() && p.y >= area_.minY() && p.x < area_.maxX() && p.y < area_.maxY();
}

Vec2 WebTouches::toVisible(Vec2 p) const {
    // With minX 100 and width 400, x = 300 gives 0.5, and x = 600 is held to 1.
    const double fx = std::clamp((double(p.x) - area_.minX()) / area_.size.width, 0.0, 1.0);
    const double fy = std::clamp((double(p.y) - area_.minY()) / area_.size.height, 0.0, 1.0);
    // CSS y grows downwards and visible y upwards, hence 1 - fy.
    return {float(fx * visible_.width), float((1 - fy) * visible_.height)};
}

void WebTouches::finger(TouchPhase phase, long identifier, Vec2 p) {
    if (phase == TouchPhase::Began) {
        if (!onPlayArea(p)) return;
        touches_.begin(touches_.fingerId(identifier, true), toVisible(p));
        return;
    }
    // A negative id means no touch began for this finger, as when it landed in the bars, so its
    // moves and its end are dropped.
    const int id = touches_.fingerId(identifier, false);
    if (id < 0) return;
    // The id was looked up before this, so the last follow still has it after the finger's entry
    // is gone.
    if (phase != TouchPhase::Moved) touches_.forgetFinger(identifier);
    touches_.follow(phase, id, toVisible(p));
}

void WebTouches::mouse(TouchPhase phase, Vec2 p) {
    if (phase != TouchPhase::Began)
        touches_.follow(phase, kMouse, toVisible(p));
    else if (onPlayArea(p))
        touches_.begin(kMouse, toVisible(p));
}

} // namespace stage::web
