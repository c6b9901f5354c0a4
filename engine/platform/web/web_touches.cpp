#include "engine/platform/web/web_touches.h"

#include <algorithm>

namespace stage::web {

bool WebTouches::onCanvas(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < canvas_.width && p.y < canvas_.height;
}

Vec2 WebTouches::toVisible(Vec2 p) const {
    const double fx = std::clamp(double(p.x) / canvas_.width, 0.0, 1.0);
    const double fy = std::clamp(double(p.y) / canvas_.height, 0.0, 1.0);
    return {float(fx * visible_.width), float((1 - fy) * visible_.height)};
}

void WebTouches::finger(TouchPhase phase, long identifier, Vec2 p) {
    if (phase == TouchPhase::Began) {
        if (!onCanvas(p)) return;
        touches_.begin(touches_.fingerId(identifier, true), toVisible(p));
        return;
    }
    const int id = touches_.fingerId(identifier, false);
    if (id < 0) return;
    if (phase != TouchPhase::Moved) touches_.forgetFinger(identifier);
    touches_.follow(phase, id, toVisible(p));
}

void WebTouches::mouse(TouchPhase phase, Vec2 p) {
    if (phase != TouchPhase::Began)
        touches_.follow(phase, kMouse, toVisible(p));
    else if (onCanvas(p))
        touches_.begin(kMouse, toVisible(p));
}

void WebTouches::key(TouchPhase phase) {
    const Vec2 middle{visible_.width / 2, visible_.height / 2};
    if (phase != TouchPhase::Began)
        touches_.follow(TouchPhase::Ended, kSpaceBar, middle);
    else if (!touches_.isDown(kSpaceBar))
        touches_.begin(kSpaceBar, middle);
}

} // namespace stage::web
