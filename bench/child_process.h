// Runs a program of ours as a child process and takes its figures from outside: when a
// line first shows on its standard output, and the peak memory it held.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    double secondsToLine = -1; // from just before the start; negative: the line never came
    double peakMegabytes = 0;  // resident, at its peak
    int status = -1;           // exit status
};

// Starts `command` (a path and its arguments), its standard error thrown away, and
// waits for its end. `line`: the text to time the first line holding it; empty: none.
ChildRun runChild(const std::vector<std::string>& command, const std::string& line = {});

// Whether a desktop window can be had (a display, or a driver that needs none).
bool haveDisplay();

} // namespace bench
