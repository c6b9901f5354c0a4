#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace stage {
namespace {
LogSink* sink = nullptr;
// A host may log from a thread of its own (the sound device opening): one line at a time.
std::mutex lines;
} // namespace

void setLogSink(LogSink* s) {
    const std::lock_guard hold(lines);
    sink = s;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(n > 0 ? static_cast<size_t>(n) + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    std::string text(buffer.data());
    const std::lock_guard hold(lines);
    if (sink)
        sink->line(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void systemLog(const char* tag, const char* text) {
    const std::lock_guard hold(lines);
    if (sink)
        sink->system(tag, text);
    else
        std::fprintf(stderr, "%s: %s\n", tag, text);
}

} // namespace stage
