/*
 * Records a play as script lines in the form parseLine reads. The event methods first call reach,
 * which writes the steps passed since the last event and moves written_ up to now, then write
 * their own line. Steps should come in ascending order: an earlier one adds no wait, and its event
 * lands at the point already reached.
 */
#include "hosts/headless/script_writer.h"

#include <cstdio>
#include <string>

namespace headless {

namespace {
// Nine significant digits bring every float back unchanged.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}
} // namespace

ScriptWriter::ScriptWriter(std::ostream& out, stage::Size visible) : out_(out) {
    line("# A play recorded by fourteen-days; replay it with: fourteen-days-headless FILE");
    line("size " + number(visible.width) + " " + number(visible.height));
}

void ScriptWriter::line(const std::string& text) {
    out_ << text << '\n';
    out_.flush();
}

void ScriptWriter::reach(long step) {
    // Events at steps 10, 10 and 25 give "steps 10", nothing, then "steps 15"; events of the same
    // step stay together.
    if (step <= written_) return;
    line("steps " + std::to_string(step - written_));
    written_ = step;
}

void ScriptWriter::touch(long step, stage::TouchPhase phase, int id, stage::Vec2 location) {
    reach(step);
    // Any phase but Began and Moved is written as "up".
    const char* verb = phase == stage::TouchPhase::Began   ? "down"
                       : phase == stage::TouchPhase::Moved ? "move"
                                                           : "up";
    line(std::string(verb) + " " + number(location.x) + " " + number(location.y) + " " +
         std::to_string(id));
}

void ScriptWriter::background(long step) {
    reach(step);
    line("background");
}

void ScriptWriter::foreground(long step) {
    reach(step);
    line("foreground");
}

void ScriptWriter::set(long step, const std::string& name, long value) {
    reach(step);
    line("set " + name + " " + std::to_string(value));
}

void ScriptWriter::open(long step, const std::string& screen) {
    reach(step);
    line("open " + screen);
}

void ScriptWriter::finish(long step) {
    reach(step);
}

} // namespace headless
