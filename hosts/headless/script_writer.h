// Writes a play as a script of the headless runner: the visible size, then every touch,
// trip to the background and back, state set and screen opened (by a played script),
// with `steps N` for the steps between them. The game is deterministic given what
// arrives at which step, so the script replays the play exactly, headless. Lines are
// flushed as they are written, so a crash keeps them.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/touch.h"

#include <ostream>
#include <string>

namespace headless {

class ScriptWriter {
public:
    ScriptWriter(std::ostream& out, stage::Size visible);
    // `step` is the stage's step count when the event reached the game: the event takes
    // effect in the step after it, as in the runner.
    void touch(long step, stage::TouchPhase phase, int id, stage::Vec2 location);
    void background(long step);
    void foreground(long step);
    void set(long step, const std::string& name, long value);
    void open(long step, const std::string& screen);
    // Writes the steps run after the last event.
    void finish(long step);
    // Whether every line so far was written.
    bool ok() const { return bool(out_); }

private:
    void reach(long step);
    void line(const std::string& text);

    std::ostream& out_;
    long written_ = 0; // steps the script has run so far
};

} // namespace headless
