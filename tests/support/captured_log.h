// The engine's log lines, kept for a test to read.
#pragma once

#include "engine/core/log.h"

#include <string>
#include <vector>

namespace stage::testing {

struct CapturedLog : LogSink {
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
    long count(const std::string& text) const {
        long n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }
};

} // namespace stage::testing
