/*
 * Keeps two maps, the touches down by game id and the host's fingers by their own number, and
 * reports changes through one callback. The maps are independent: ending a touch does not free its
 * finger's id, which takes forgetFinger or releaseAll.
 */
#include "engine/platform/touch_tracker.h"

#include <algorithm>

namespace stage {

void TouchTracker::begin(int id, Vec2 at) {
    if (auto held = at_.find(id); held != at_.end()) deliver_(TouchPhase::Ended, id, held->second);
    at_[id] = at;
    deliver_(TouchPhase::Began, id, at);
}

void TouchTracker::follow(TouchPhase phase, int id, Vec2 at) {
    auto held = at_.find(id);
    if (held == at_.end()) return; // its begin was ignored, or it has ended
    if (phase == TouchPhase::Moved) {
        if (at == held->second) return;
        held->second = at;
        deliver_(TouchPhase::Moved, id, at);
        return;
    }
    // Erased before delivery, so a callback that asks finds the touch already up.
    at_.erase(held);
    deliver_(TouchPhase::Ended, id, at);
}

void TouchTracker::releaseAll() {
    // Works from a copy, so a callback that begins or ends touches cannot disturb the loop.
    const auto held = at_;
    at_.clear();
    fingers_.clear();
    for (const auto& [id, at] : held) deliver_(TouchPhase::Ended, id, at);
}

int TouchTracker::fingerId(int64_t hostFinger, bool assign) {
    if (auto found = fingers_.find(hostFinger); found != fingers_.end()) return found->second;
    if (!assign) return -1;
    // With a first id of 2 and ids 2 and 4 taken, this tries 2, then returns 3.
    int id = firstFinger_;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; }))
        ++id;
    fingers_[hostFinger] = id;
    return id;
}

} // namespace stage
