// The touches a host has down, for hosts whose input comes from a window system or a
// browser: each touch begins at a visible-area point, may move, and ends. Hosts number
// their fingers freely; each finger gets the smallest free game id from `firstFinger` for
// as long as it is down, so ids stay small however many fingers come and go.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/touch.h"

#include <cstdint>
#include <functional>
#include <map>

namespace stage {

class TouchTracker {
public:
    using Deliver = std::function<void(TouchPhase, int id, Vec2 location)>;
    TouchTracker(Deliver deliver, int firstFinger)
        : deliver_(std::move(deliver)), firstFinger_(firstFinger) {}

    // Touch `id` begins at `at`; one of that id still down ends first, where it was.
    void begin(int id, Vec2 at);
    // A move or the end of touch `id`, if it is down. A move to where it already is goes
    // unsaid; any other phase than a move ends the touch, delivered as Ended.
    void follow(TouchPhase phase, int id, Vec2 at);
    // Ends every touch that is down, where it last was, and forgets every finger.
    void releaseAll();
    bool isDown(int id) const { return at_.count(id) > 0; }
    size_t down() const { return at_.size(); }

    // The game id of the host's finger; a new one when `assign`, else -1 if it has none.
    int fingerId(int64_t hostFinger, bool assign);
    void forgetFinger(int64_t hostFinger) { fingers_.erase(hostFinger); }

private:
    Deliver deliver_;
    int firstFinger_;
    std::map<int, Vec2> at_;         // game id: last location
    std::map<int64_t, int> fingers_; // host finger: game id
};

} // namespace stage
