// Writes a play as a script of the headless runner: the visible size, then every touch
// and trip to the background and back, with `steps N` for the steps between them. The
// game is deterministic given what arrives at which step, so the script replays the
// play exactly, headless. Lines are flushed as they are written, so a crash keeps them.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/touch.h"

#include <ostream>

namespace headless {

class ScriptWriter {
public:
    ScriptWriter(std::ostream& out, stage::Size visible);
    // `step` is the stage's step count when the event reached the game: the event takes
    // effect in the step after it, as in the runner.
    void touch(long step, stage::TouchPhase phase, int id, stage::Vec2 location);
    void background(long step);
    void foreground(long step);
    // Writes the steps run after the last event.
    void finish(long step);

private:
    void reach(long step);
    void line(const std::string& text);

    std::ostream& out_;
    long written_ = 0; // steps the script has run so far
};

} // namespace headless
