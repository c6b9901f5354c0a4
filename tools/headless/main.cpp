// fourteen-days-headless: runs the game without a display, driven by a script.
//
//   fourteen-days-headless [--assets DIR] [SCRIPT]
//
// Reads the script from SCRIPT, or from standard input, and writes the trace to standard
// output, one JSON object a line, flushed after every command. The commands are in
// kUsage below and in tools/headless/README.md.
#include "tools/headless/runner.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {
// The limits on values are not listed here but enforced in parseLine, which also holds its own
// copies of the command forms for its error messages, so a changed form has to be edited in both
// places.
const char* const kUsage = R"(usage: fourteen-days-headless [--assets DIR] [SCRIPT]
Runs the game headless; reads commands from SCRIPT or standard input
and writes one JSON event a line to standard output.

Commands, one a line; '#' starts a comment. The game launches at the first
command that needs it. Touch coordinates are screen points, origin bottom-left.
  size W H              visible size, before anything else (default 1024 768)
  wait SECONDS          run steps of 1/60 s for that long
  steps N               run N steps
  down X Y [ID]         a touch begins (delivered with the next step)
  move X Y [ID]         it moves
  up X Y [ID]           it ends
  tap X Y               down, one step, up
  background            the host sends the game to the background
  foreground            and brings it back
  set NAME VALUE        MUSIC, isBack, Day or DoneLevelArrow
  open CLASS            replace the screen by a new one of that class
  dump                  the node tree of the screen on stage
  shot FILE             a PNG of the frame
  expect scene CLASS                  that screen is on stage
  expect state NAME VALUE             a game state value
  expect [no|never] sound [FILE]      FILE (or, with no, any sound) played
  expect [no|never] log TEXT          that debug line written
  expect [no|never] ad banner|admob|chartboost
  expect node NAME visible|hidden|present|absent
  expect node NAME picture FILE       a sprite of the screen on stage shows FILE
  expect node NAME at X Y             its position, within half a point
  expect volume music|effects VALUE
Sounds, log lines and ads count since the previous run of expect lines;
with never, since launch. FILE and TEXT are the rest of the line after one
blank, spaces and all. An unmet expectation writes an error event and the
runner exits with status 1.

Events: state, scene, transition, music, sound, ad, log, dump, shot, expect,
error; each with "step" and "t" (seconds).
)";
} // namespace

// Exits with 2 when the command line is wrong or the script cannot be opened, with 0 after
// printing the help, and otherwise with whatever runAll returns.
int main(int argc, char** argv) {
    std::string assets, script;
    for (int i = 1; i < argc; ++i) {
        // As the last argument, --assets has no value to take, so it falls through to the unknown
        // option branch instead of reading past the end of argv.
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            assets = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            // Arguments are handled from left to right, so a bad option before --help still ends
            // with 2.
            std::fputs(kUsage, stdout);
            // Returns before a runner exists, so asking for help starts nothing.
            return 0;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            // A lone "-" does not come here: it is taken as the script name and means standard
            // input below.
            std::fprintf(stderr, "fourteen-days-headless: unknown option %s\n", argv[i]);
            return 2;
        } else if (script.empty()) {
            script = argv[i];
        } else {
            std::fprintf(stderr, "fourteen-days-headless: only one script, please\n");
            return 2;
        }
    }
    // The sink adds the newline itself, so each line must come without one. Flushing here lets a
    // program reading through a pipe see an event at once, where stdout would otherwise hold it
    // back in its buffer.
    headless::Runner runner(
        [](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        },
        assets);
    // Without a script the runner reads commands from standard input, so it can be driven
    // interactively.
    if (script.empty() || script == "-") return runner.runAll(std::cin);
    std::ifstream file(script);
    if (!file) {
        std::fprintf(stderr, "fourteen-days-headless: cannot read %s\n", script.c_str());
        return 2;
    }
    return runner.runAll(file);
}
