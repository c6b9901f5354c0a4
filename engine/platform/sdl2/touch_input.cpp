#include "engine/platform/sdl2/touch_input.h"

#include <SDL.h>
#include <algorithm>

namespace stage {

void TouchInput::begin(int id, Vec2 point, const PixelRect& area, Size visible) {
    const auto at = toVisible(point, area, visible);
    if (!at)
        return; // in the bars
    if (active_.count(id))
        deliver_(TouchPhase::Ended, id, active_[id]);
    active_[id] = *at;
    deliver_(TouchPhase::Began, id, *at);
}

void TouchInput::follow(TouchPhase phase, int id, Vec2 point, const PixelRect& area, Size visible) {
    auto found = active_.find(id);
    if (found == active_.end())
        return; // its begin was ignored
    const Vec2 at = toVisibleClamped(point, area, visible);
    if (phase == TouchPhase::Moved) {
        if (at == found->second)
            return;
        found->second = at;
    } else {
        active_.erase(found);
    }
    deliver_(phase, id, at);
}

int TouchInput::fingerId(int64_t sdlFinger, bool assign) {
    if (auto found = fingers_.find(sdlFinger); found != fingers_.end())
        return found->second;
    if (!assign)
        return -1;
    // The smallest free id, so that ids stay small however many fingers come and go.
    int id = kFirstFinger;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; }))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

bool TouchInput::handle(const SDL_Event& e, const PixelRect& area, Size window, Size visible) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A real touch screen also sends mouse events for its fingers: those come as
        // finger events too, and counting both would tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return true;
        const Vec2 p{float(e.button.x), float(e.button.y)};
        if (e.type == SDL_MOUSEBUTTONDOWN)
            begin(kMouse, p, area, visible);
        else
            follow(TouchPhase::Ended, kMouse, p, area, visible);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        follow(TouchPhase::Moved, kMouse, {float(e.motion.x), float(e.motion.y)}, area, visible);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come normalised to the window.
        const Vec2 p{e.tfinger.x * window.width, e.tfinger.y * window.height};
        const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0)
            return true;
        if (e.type == SDL_FINGERDOWN) {
            begin(id, p, area, visible);
        } else {
            follow(e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, id, p, area,
                   visible);
            if (e.type == SDL_FINGERUP)
                fingers_.erase(e.tfinger.fingerId);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.keysym.sym != SDLK_SPACE)
            return false;
        if (e.key.repeat)
            return true;
        const Vec2 middle{visible.width / 2, visible.height / 2};
        if (e.type == SDL_KEYDOWN && !active_.count(kSpaceBar)) {
            active_[kSpaceBar] = middle;
            deliver_(TouchPhase::Began, kSpaceBar, middle);
        } else if (e.type == SDL_KEYUP && active_.erase(kSpaceBar)) {
            deliver_(TouchPhase::Ended, kSpaceBar, middle);
        }
        return true;
    }
    default:
        return false;
    }
}

void TouchInput::releaseAll() {
    const auto held = active_;
    active_.clear();
    fingers_.clear();
    for (const auto& [id, at] : held)
        deliver_(TouchPhase::Ended, id, at);
}

} // namespace stage
