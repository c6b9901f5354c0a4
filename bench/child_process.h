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

// A child that runs while the object lives: started with its standard input on a pipe,
// ready once `line` shows on its standard output, and ended by closing that pipe.
class BackgroundChild {
public:
    BackgroundChild(const std::vector<std::string>& command, const std::string& line);
    ~BackgroundChild();
    BackgroundChild(const BackgroundChild&) = delete;
    BackgroundChild& operator=(const BackgroundChild&) = delete;
    bool ready() const { return ready_; }

private:
    int pid_ = -1, input_ = -1;
    bool ready_ = false;
};

// Whether a desktop window can be had (a display, or a driver that needs none).
bool haveDisplay();

} // namespace bench
