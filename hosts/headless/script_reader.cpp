/*
 * Reads script lines and turns each into a checked command or an error text, without touching the
 * game. `readLine` takes bounded lines from the stream; `parseLine` cuts the comment, splits the
 * words, and checks their count, their numbers and then their ranges by command. Lines that start
 * with `expect` go on to `parseExpect`, which needs both the words and the line itself, since file
 * names and log text may hold spaces.
 */
#include "hosts/headless/script_reader.h"

#include "engine/platform/control_names.h"
#include "game/shell/game_state.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace headless {
namespace {

// The carriage return counts as blank, so scripts with Windows line ends parse the same.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        size_t j = i;
        while (j < line.size() && !blank(line[j])) ++j;
        // Trailing blanks leave an empty stretch at the end, which must not become a word: the
        // argument counts rely on it.
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The line after its first `count` words and the one blank after them, as written, so
// that file names and log lines keep their inner spaces.
std::string restAfter(std::string_view line, size_t count) {
    // Words are skipped by the same rule as in `words`, so the counts agree. After two words of
    // "expect log a  b", the rest is "a  b" with both inner spaces; a second blank before the "a"
    // would be kept too.
    size_t i = 0;
    for (size_t w = 0; w < count; ++w) {
        while (i < line.size() && blank(line[i])) ++i;
        while (i < line.size() && !blank(line[i])) ++i;
    }
    // At the end of the line there is no blank to skip, and stepping past it would make substr
    // throw.
    if (i < line.size()) ++i;
    std::string_view rest = line.substr(i);
    while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
    return std::string(rest);
}

// The whole word must be a number: "1.5x" fails on its tail, "nan" and "inf" on the finite check,
// and "1e999" on errno, which strtod sets but never clears. `out` is written even on failure.
bool number(const std::string& s, double& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == '\0' && errno == 0 && std::isfinite(out);
}

// Base 10 whatever the prefix, so "010" is ten. "2.5" is refused at the dot, and a value beyond
// long through errno.
bool integer(const std::string& s, long& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end != s.c_str() && *end == '\0' && errno == 0;
}

ParsedLine fail(std::string why) {
    return {std::nullopt, std::move(why)};
}

bool knownState(const std::string& name) {
    return game::stateNamed(name) != nullptr;
}
const char* const kStates = "(MUSIC, isBack, Day, DoneLevelArrow)";

ParsedLine parseExpect(std::string_view line, const std::vector<std::string>& w) {
    Command c{Op::Expect};
    Expectation& e = c.expect;
    size_t k = 1; // the word that names what is expected
    if (w.size() > k && (w[k] == "no" || w[k] == "never")) {
        e.no = true;
        // "never" sets `no` as well, so the checks on `no` below cover both forms.
        e.never = w[k] == "never";
        ++k;
    }
    if (w.size() <= k)
        return fail("usage: expect [no|never] scene|state|sound|log|ad|node|volume ..., "
                    "expect focus|paused ...");
    const std::string& kind = w[k];
    // Arguments after the kind. "expect sound a" has k at 1 and "expect no sound a" at 2, and both
    // give 1. The size check above keeps this unsigned subtraction from wrapping.
    const size_t args = w.size() - k - 1;
    if (e.no && kind != "sound" && kind != "log" && kind != "ad")
        return fail("only a sound, a log line or an ad can be expected not to happen");
    using Kind = Expectation::Kind;
    if (kind == "scene") {
        if (args != 1) return fail("usage: expect scene CLASS");
        e.kind = Kind::Scene;
        e.name = w[k + 1];
        return {c};
    }
    if (kind == "state") {
        long value = 0;
        if (args != 2 || !integer(w[k + 2], value)) return fail("usage: expect state NAME VALUE");
        if (!knownState(w[k + 1])) return fail("unknown state " + w[k + 1] + " " + kStates);
        e.kind = Kind::State;
        e.name = w[k + 1];
        e.x = double(value);
        return {c};
    }
    if (kind == "sound" || kind == "log") {
        e.kind = kind == "sound" ? Kind::Sound : Kind::Log;
        e.name = restAfter(line, k + 1);
        // An empty name stands for any sound, which is only accepted with "no" or "never". A log
        // line always needs its text.
        if (e.name.empty() && !(e.no && e.kind == Kind::Sound))
            return fail(kind == "sound" ? "usage: expect [no|never] sound FILE, or expect no sound"
                                        : "usage: expect [no|never] log TEXT");
        return {c};
    }
    if (kind == "ad") {
        if (args != 1 || (w[k + 1] != "banner" && w[k + 1] != "admob" && w[k + 1] != "chartboost"))
            return fail("usage: expect [no|never] ad banner|admob|chartboost");
        e.kind = Kind::Ad;
        e.name = w[k + 1];
        return {c};
    }
    if (kind == "node") {
        const char* form = "usage: expect node NAME visible|hidden|present|absent, "
                           "expect node NAME picture FILE, expect node NAME at X Y";
        if (args < 2) return fail(form);
        e.kind = Kind::Node;
        e.name = w[k + 1];
        e.property = w[k + 2];
        if (e.property == "visible" || e.property == "hidden" || e.property == "present" ||
            e.property == "absent")
            return args == 2 ? ParsedLine{c} : fail(form);
        if (e.property == "picture") {
            // The file is the rest of the line after the property, so it may hold spaces; the
            // node's name is a single word and may not.
            e.text = restAfter(line, k + 3);
            return e.text.empty() ? fail(form) : ParsedLine{c};
        }
        // The count is tested first, so the two coordinates are only read when they exist.
        if (e.property == "at" && args == 4 && number(w[k + 3], e.x) && number(w[k + 4], e.y))
            return {c};
        return fail(form);
    }
    if (kind == "focus") {
        if (args != 1) return fail("usage: expect focus BUTTON|none");
        e.kind = Kind::Focus;
        // "none" becomes the empty name, which is also what the game reports when no button has
        // the focus.
        e.name = w[k + 1] == "none" ? "" : w[k + 1];
        return {c};
    }
    if (kind == "paused") {
        if (args != 1 || (w[k + 1] != "yes" && w[k + 1] != "no"))
            return fail("usage: expect paused yes|no");
        e.kind = Kind::Paused;
        e.x = w[k + 1] == "yes" ? 1 : 0;
        return {c};
    }
    if (kind == "volume") {
        if (args != 2 || (w[k + 1] != "music" && w[k + 1] != "effects") || !number(w[k + 2], e.x))
            return fail("usage: expect volume music|effects VALUE");
        e.kind = Kind::Volume;
        e.name = w[k + 1];
        return {c};
    }
    return fail("cannot expect " + kind +
                " (scene, state, sound, log, ad, node, volume, focus, paused)");
}

} // namespace

ParsedLine parseLine(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) return fail("a NUL byte in the line");
    // There is no quoting or escape: the first '#' ends the line wherever it stands, so no name or
    // log text in a script can contain one.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    const auto w = words(line);
    // Neither a command nor an error: the caller takes this as a line with nothing to do.
    if (w.empty()) return {};
    const std::string& name = w[0];
    const size_t args = w.size() - 1;
    // Used first in each condition below, so that the short circuit keeps `w` from being indexed
    // past its end.
    auto arity = [&](size_t low, size_t high) { return args >= low && args <= high; };
    auto usage = [&](const char* form) { return fail("usage: " + std::string(form)); };

    static const std::map<std::string, Op> plain = {{"background", Op::Background},
                                                    {"foreground", Op::Foreground},
                                                    {"dump", Op::Dump},
                                                    {"pause", Op::Pause},
                                                    {"resume", Op::Resume}};
    if (auto found = plain.find(name); found != plain.end()) {
        if (args != 0) return fail(name + " takes no arguments");
        return {Command{found->second}};
    }
    if (name == "size") {
        Command c{Op::Size};
        if (!arity(2, 2) || !number(w[1], c.x) || !number(w[2], c.y)) return usage("size W H");
        if (c.x < 1 || c.y < 1 || c.x > 16384 || c.y > 16384)
            return fail("size must be between 1 and 16384");
        return {c};
    }
    if (name == "wait") {
        Command c{Op::Wait};
        if (!arity(1, 1) || !number(w[1], c.x)) return usage("wait SECONDS");
        if (c.x < 0 || c.x > 1e6) return fail("wait needs 0 to 1000000 seconds");
        return {c};
    }
    if (name == "steps") {
        Command c{Op::Steps};
        if (!arity(1, 1) || !integer(w[1], c.count)) return usage("steps N");
        if (c.count < 0 || c.count > 60'000'000) return fail("steps needs 0 to 60000000");
        return {c};
    }
    static const std::map<std::string, Op> touches = {
        {"down", Op::Down}, {"move", Op::Move}, {"up", Op::Up}, {"tap", Op::Tap}};
    if (auto found = touches.find(name); found != touches.end()) {
        Command c{found->second};
        const bool tap = c.op == Op::Tap;
        long id = 0;
        // A tap takes no ID. For the others a third argument is the ID, and without it the ID
        // stays 0.
        if (!arity(2, tap ? 2 : 3) || !number(w[1], c.x) || !number(w[2], c.y) ||
            (args == 3 && !integer(w[3], id)))
            return usage(tap ? "tap X Y" : (name + " X Y [ID]").c_str());
        if (id < 0 || id > 1000) return fail("touch ID must be 0 to 1000");
        c.id = static_cast<int>(id);
        return {c};
    }
    if (name == "set") {
        Command c{Op::Set};
        if (!arity(2, 2) || !integer(w[2], c.count)) return usage("set NAME VALUE");
        // The count is a long, but the runner passes it to the game as an int; the bounds are
        // those of a 32-bit int, so that cast keeps the value.
        if (c.count < -2147483648L || c.count > 2147483647L) return fail("value out of range");
        c.text = w[1];
        if (!knownState(c.text)) return fail("unknown state " + c.text + " " + kStates);
        return {c};
    }
    if (name == "open") {
        Command c{Op::Open};
        // Only the count is checked here; whether the class exists is known when the game tries to
        // open it.
        if (!arity(1, 1)) return usage("open CLASS");
        c.text = w[1];
        return {c};
    }
    if (name == "shot") {
        // With a screen's size: the play area placed in it as the windowed hosts place it.
        Command c{Op::Shot};
        long width = 0, height = 0;
        if (!(arity(1, 1) || (arity(3, 3) && integer(w[2], width) && integer(w[3], height))))
            return usage("shot FILE [W H]");
        // Without a size both stay 0, which the runner reads as no size given. A size that is
        // given must therefore be at least 1.
        if (args == 3 && (width < 1 || height < 1 || width > 16384 || height > 16384))
            return fail("a shot's size must be between 1 and 16384");
        c.text = w[1];
        c.x = double(width);
        c.y = double(height);
        return {c};
    }
    if (name == "key" || name == "pad") {
        Command c{name == "key" ? Op::Key : Op::Pad};
        const char* form = c.op == Op::Key ? "key [Shift+]NAME [down|up]" : "pad BUTTON [down|up]";
        if (!arity(1, 2)) return usage(form);
        if (args == 2) {
            if (w[2] != "down" && w[2] != "up") return usage(form);
            c.phase = w[2] == "down" ? KeyPhase::Down : KeyPhase::Up;
        }
        std::string_view button = w[1];
        // "Shift+Enter" becomes "Enter" with `shift` set. One prefix is taken, in this exact case,
        // and only for keys; a bare "Shift+" leaves nothing and is refused below.
        if (c.op == Op::Key && button.substr(0, 6) == "Shift+") {
            c.shift = true;
            button.remove_prefix(6);
        }
        if (button.empty()) return usage(form);
        // Pad buttons are checked against the known names here, while a key's name is passed on as
        // written.
        if (c.op == Op::Pad && !stage::padControl(button))
            return fail("no pad button " + std::string(button) +
                        " (a, b, x, y, start, back, dpup, dpdown, dpleft, dpright, "
                        "leftshoulder, rightshoulder, righttrigger, ...)");
        c.text = button;
        return {c};
    }
    if (name == "expect") return parseExpect(line, w);
    return fail("unknown command " + name);
}

LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    // The result is kept as int_type, since as a char a 0xFF byte could be mistaken for the end of
    // the stream.
    for (std::istream::int_type c; (c = in.get()) != std::istream::traits_type::eof();) {
        if (c == '\n') return LineRead::Line;
        // Tested after the newline and before the append: a line of exactly 8192 bytes passes, and
        // one more byte is refused without being stored.
        if (line.size() == kMaxLineLength) return LineRead::TooLong;
        line += char(c);
    }
    if (in.bad()) return LineRead::Failed;
    // A last line without a newline still counts as a line, and the next call reports the end. An
    // empty line that has its newline has already returned above, so empty here means nothing was
    // left.
    return line.empty() ? LineRead::End : LineRead::Line;
}

} // namespace headless
