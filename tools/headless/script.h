// The headless runner's script language: one command a line, '#' starts a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

enum class Op { Size, Wait, Steps, Down, Move, Up, Tap, Background, Foreground, Set, Open, Dump, Shot };

struct Command {
    Op op;
    double x = 0, y = 0; // size: width, height; wait: seconds (x)
    long count = 0;      // steps: N; set: the value
    int id = 0;          // touch id
    std::string text;    // set: the name; open: the class; shot: the file
};

struct ParsedLine {
    std::optional<Command> command; // empty for blank and comment lines
    std::string error;              // set when the line cannot be run
};

ParsedLine parseLine(std::string_view line);

} // namespace headless
