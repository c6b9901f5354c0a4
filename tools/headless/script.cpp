/*
 * Turns one line of script text into a Command or an error message, without running anything. The
 * line loses its comment, is split into words, and the first word picks the branch that checks the
 * number of arguments, then their form, then their range. A blank line gives neither command nor
 * error, so a caller has to test for both.
 */
#include "tools/headless/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace headless {
namespace {

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts s only if all of it is one finite number: "12abc" leaves text behind, "nan" fails
// isfinite, and 1e999 sets errno. The reset is needed because strtod leaves an older errno in
// place when it succeeds.
bool number(const std::string& s, double& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == '\0' && errno == 0 && std::isfinite(out);
}

// Base 10 only, so "010" is 10, and "1.5" is refused because parsing stops at the point.
bool integer(const std::string& s, long& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end != s.c_str() && *end == '\0' && errno == 0;
}

ParsedLine fail(std::string why) { return {std::nullopt, std::move(why)}; }

} // namespace

ParsedLine parseLine(std::string_view line) {
    // There is no quoting, so "shot a#b.png" asks for the file "a".
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    const auto w = words(line);
    if (w.empty()) return {};
    const std::string& name = w[0];
    const size_t args = w.size() - 1;
    // Has to be tested first in each condition below, since it guards the reads of w[1] and
    // beyond.
    auto arity = [&](size_t low, size_t high) { return args >= low && args <= high; };
    auto usage = [&](const char* form) { return fail("usage: " + std::string(form)); };

    static const std::map<std::string, Op> plain = {{"background", Op::Background},
                                                    {"foreground", Op::Foreground},
                                                    {"dump", Op::Dump}};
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
        // At steps of 1/60 s, a million seconds is 60,000,000 steps, the same ceiling that the
        // steps command has.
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
        // Only a three-argument form reads w[3]; otherwise the ID stays 0. A tap takes no ID.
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
        // Keeps the value within 32 bits even where long is wider: 2147483648 parses there but is
        // refused here.
        if (c.count < -2147483648L || c.count > 2147483647L) return fail("value out of range");
        c.text = w[1];
        // Names are matched with their exact case, so "music" is unknown.
        if (c.text != "MUSIC" && c.text != "isBack" && c.text != "Day" && c.text != "DoneLevelArrow")
            return fail("unknown state " + c.text + " (MUSIC, isBack, Day, DoneLevelArrow)");
        return {c};
    }
    if (name == "open" || name == "shot") {
        Command c{name == "open" ? Op::Open : Op::Shot};
        if (!arity(1, 1)) return usage(name == "open" ? "open CLASS" : "shot FILE");
        c.text = w[1];
        return {c};
    }
    return fail("unknown command " + name);
}

} // namespace headless
