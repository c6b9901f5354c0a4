#include "engine/platform/web/web_touches.h"

#include <algorithm>

namespace stage::web {

Vec2 WebTouches::toVisible(Vec2 p) const {
    const double fx = std::clamp(double(p.x) / canvas_.width, 0.0, 1.0);
    const double fy = std::clamp(double(p.y) / canvas_.height, 0.0, 1.0);
    return {float(fx * visible_.width), float((1 - fy) * visible_.height)};
}

void WebTouches::begin(int id, Vec2 p) {
    if (canvas_.width <= 0 || canvas_.height <= 0)
        return;
    if (p.x < 0 || p.y < 0 || p.x >= canvas_.width || p.y >= canvas_.height)
        return;
    if (auto held = at_.find(id); held != at_.end())
        deliver_(TouchPhase::Ended, id, held->second);
    const Vec2 at = toVisible(p);
    at_[id] = at;
    deliver_(TouchPhase::Began, id, at);
}

void WebTouches::follow(TouchPhase phase, int id, Vec2 p) {
    auto held = at_.find(id);
    if (held == at_.end())
        return; // its begin was ignored
    const Vec2 at = toVisible(p);
    if (phase == TouchPhase::Moved) {
        if (at == held->second)
            return;
        held->second = at;
        deliver_(TouchPhase::Moved, id, at);
        return;
    }
    at_.erase(held);
    deliver_(TouchPhase::Ended, id, at);
}

void WebTouches::finger(TouchPhase phase, long identifier, Vec2 p) {
    if (phase == TouchPhase::Began) {
        if (fingers_.count(identifier))
            follow(TouchPhase::Ended, fingers_[identifier], p);
        int id = kFirstFinger;
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == id; }))
            ++id;
        fingers_[identifier] = id;
        begin(id, p);
        if (!at_.count(id))
            fingers_.erase(identifier);
        return;
    }
    auto found = fingers_.find(identifier);
    if (found == fingers_.end())
        return;
    const int id = found->second;
    if (phase != TouchPhase::Moved)
        fingers_.erase(found);
    follow(phase, id, p);
}

void WebTouches::mouse(TouchPhase phase, Vec2 p) {
    if (phase == TouchPhase::Began)
        begin(kMouse, p);
    else
        follow(phase, kMouse, p);
}

void WebTouches::key(TouchPhase phase) {
    const Vec2 middle{visible_.width / 2, visible_.height / 2};
    if (phase == TouchPhase::Began && !at_.count(kSpaceBar)) {
        at_[kSpaceBar] = middle;
        deliver_(TouchPhase::Began, kSpaceBar, middle);
    } else if (phase != TouchPhase::Began && at_.erase(kSpaceBar)) {
        deliver_(TouchPhase::Ended, kSpaceBar, middle);
    }
}

void WebTouches::releaseAll() {
    const auto held = at_;
    at_.clear();
    fingers_.clear();
    for (const auto& [id, at] : held)
        deliver_(TouchPhase::Ended, id, at);
}

} // namespace stage::web
