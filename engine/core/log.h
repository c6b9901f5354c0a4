// The debug log: one line per call, handed to the host's log sink, one line at a time
// whatever thread it comes from.
#pragma once

#include <string>

namespace stage {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void line(const std::string& text) = 0;
    // The host's system log, with a tag (used once, at start-up).
    virtual void system(const std::string& tag, const std::string& text) {
        line(tag + ": " + text);
    }
};

void setLogSink(LogSink* sink); // null: lines go to standard error
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void systemLog(const char* tag, const char* text);

} // namespace stage
