// fourteen-days-headless: runs the game without a display, driven by a script.
//
//   fourteen-days-headless [--assets DIR] [SCRIPT]
//
// Reads the script from SCRIPT, or from standard input, and writes the trace to standard
// output, one JSON object a line, flushed after every command. The commands and events are
// in hosts/headless/README.md, which --help prints.
#include "hosts/headless/runner.h"
#include "runner_usage.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    std::string assets, script;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            assets = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "fourteen-days-headless: unknown option %s\n", argv[i]);
            return 2;
        } else if (script.empty()) {
            script = argv[i];
        } else {
            std::fprintf(stderr, "fourteen-days-headless: only one script, please\n");
            return 2;
        }
    }
    headless::Runner runner(
        [](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        },
        assets);
    runner.game().keepRecords(false); // the trace has them
    if (script.empty() || script == "-") return runner.runAll(std::cin);
    std::ifstream file(script);
    if (!file) {
        std::fprintf(stderr, "fourteen-days-headless: cannot read %s\n", script.c_str());
        return 2;
    }
    return runner.runAll(file);
}
