/*
 * Writes a play as lines of text, where a steps line before an event tells how many steps passed
 * since the previous one.
 */
#include "engine/platform/play_recorder.h"

#include <cstdio>
#include <string>

namespace stage {

namespace {
// Nine significant digits bring every float back unchanged.
std::string number(float value) {
    // The longest finite result, such as -1.23456789e-38, takes 15 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}
} // namespace

PlayRecorder::PlayRecorder(std::ostream& out, Size visible) : out_(out) {
    line("# A play recorded by fourteen-days; replay it with: fourteen-days-headless FILE");
    line("size " + number(visible.width) + " " + number(visible.height));
}

void PlayRecorder::line(const std::string& text) {
    out_ << text << '\n';
    // Flushed line by line, so a play that is cut short keeps what came before.
    out_.flush();
}

void PlayRecorder::reach(long step) {
    // Events at one step share a steps line: with written_ at 10, a touch at 25 writes "steps 15"
    // and a second touch at 25 adds none.
    if (step <= written_) return;
    line("steps " + std::to_string(step - written_));
    written_ = step;
}

void PlayRecorder::touch(long step, TouchPhase phase, int id, Vec2 location) {
    reach(step);
    const char* verb = phase == TouchPhase::Began   ? "down"
                       : phase == TouchPhase::Moved ? "move"
                                                    : "up";
    line(std::string(verb) + " " + number(location.x) + " " + number(location.y) + " " +
         std::to_string(id));
}

void PlayRecorder::background(long step) {
    reach(step);
    line("background");
}

void PlayRecorder::foreground(long step) {
    reach(step);
    line("foreground");
}

// Records the steps that ran after the last event, which no other call would write.
void PlayRecorder::finish(long step) {
    reach(step);
}

} // namespace stage
