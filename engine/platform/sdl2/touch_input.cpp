/*
 * Sorts SDL's mouse and finger events into begins and follows for the tracker, with positions
 * converted from the window to the visible area. Only a begin can be turned down for its place;
 * later points are clamped instead, and the tracker drops those whose touch is not down.
 */
#include "engine/platform/sdl2/touch_input.h"

#include <SDL.h>

namespace stage {

void TouchInput::begin(int id, Vec2 point, const PixelRect& area, Size visible) {
    if (const auto at = toVisible(point, area, visible)) touches_.begin(id, *at); // not in the bars
}

void TouchInput::follow(TouchPhase phase, int id, Vec2 point, const PixelRect& area, Size visible) {
    touches_.follow(phase, id, toVisibleClamped(point, area, visible));
}

bool TouchInput::handle(const SDL_Event& e, const PixelRect& area, Size window, Size visible) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A real touch screen also sends mouse events for its fingers: those come as
        // finger events too, and counting both would tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        const Vec2 p{float(e.button.x), float(e.button.y)};
        if (e.type == SDL_MOUSEBUTTONDOWN)
            begin(kMouse, p, area, visible);
        else
            follow(TouchPhase::Ended, kMouse, p, area, visible);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        // Sent without asking whether the button is held: while the mouse touch is not down, the
        // tracker ignores the move.
        follow(TouchPhase::Moved, kMouse, {float(e.motion.x), float(e.motion.y)}, area, visible);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come normalised to the window.
        const Vec2 p{e.tfinger.x * window.width, e.tfinger.y * window.height};
        // Only a finger going down may take a new id; a finger unknown here, as after releaseAll,
        // gets -1 and is dropped.
        const int id = touches_.fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return true;
        if (e.type == SDL_FINGERDOWN) {
            begin(id, p, area, visible);
        } else {
            follow(e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, id, p, area,
                   visible);
            // Frees the id once the end is delivered: with 2 and 3 down, lifting 2 gives the next
            // finger 2 again.
            if (e.type == SDL_FINGERUP) touches_.forgetFinger(e.tfinger.fingerId);
        }
        return true;
    }
    default: return false;
    }
}

} // namespace stage
