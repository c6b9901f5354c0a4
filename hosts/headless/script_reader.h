// The headless runner's script language: one command a line, '#' starts a comment.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

enum class Op {
    Size,
    Wait,
    Steps,
    Down,
    Move,
    Up,
    Tap,
    Background,
    Foreground,
    Set,
    Open,
    Dump,
    Shot,
    Expect,
    Key,
    Pad,
    Pause,
    Resume
};

// A key or a gamepad button: pressed and, one step later, released; or only one of them.
enum class KeyPhase { PressAndRelease, Down, Up };

// What an `expect` line asks of the game. Sounds, logs and ads are looked for among the
// records since the previous run of expect lines, or since launch for "never".
struct Expectation {
    enum class Kind { Scene, State, Sound, Log, Ad, Node, Volume, Focus, Paused };
    Kind kind = Kind::Scene;
    bool no = false;      // sound, log, ad: "expect no ...", none of them since then
    bool never = false;   // "expect never ...": none of them since launch
    std::string name;     // scene, state, node; sound: the file (empty: any); log: the line;
                          // ad: its kind; volume: music or effects; focus: the button
                          // (empty: none)
    std::string property; // node: visible, hidden, present, absent, picture or at
    std::string text;     // node picture: the file
    double x = 0, y = 0;  // state value; node at: the position; volume: the value;
                          // paused: 1 for yes, 0 for no
};

struct Command {
    Op op;
    double x = 0, y = 0; // size: width, height; wait: seconds (x); shot: the screen, or 0
    long count = 0;      // steps: N; set: the value
    int id = 0;          // touch id
    std::string text;    // set: the name; open: the class; shot: the file; key, pad: the
                         // key's or button's name
    Expectation expect;  // expect
    KeyPhase phase = KeyPhase::PressAndRelease; // key, pad
    bool shift = false;                         // key: with Shift held
};

struct ParsedLine {
    std::optional<Command> command; // empty for blank and comment lines
    std::string error;              // set when the line cannot be run
};

// A line with a NUL byte is refused: a name cut short at it would not be the name.
ParsedLine parseLine(std::string_view line);

// No script line is longer than this (without its newline): a stream that never ends a
// line (say /dev/zero) is refused instead of read into memory.
inline constexpr size_t kMaxLineLength = 8192;

enum class LineRead {
    Line,    // a line, without its newline
    End,     // the end of the stream
    TooLong, // longer than kMaxLineLength
    Failed,  // the stream cannot be read (a folder, an I/O error)
};
LineRead readLine(std::istream& in, std::string& line);

} // namespace headless
