// The log from several threads at once (the desktop host opens its sound device on a
// thread of its own): every line reaches the sink whole, one at a time.
#include "engine/core/log.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace stage;

namespace {
// Not safe to call from two threads at once, as a test's sink usually is not.
struct Lines : LogSink {
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
};
} // namespace

TEST(Log, LinesFromSeveralThreadsArriveWholeAndOneAtATime) {
    constexpr int kThreads = 4, kLines = 500;
    Lines sink;
    setLogSink(&sink);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) log("thread %d line %d", t, i);
        });
    for (std::thread& t : threads) t.join();
    setLogSink(nullptr);
    ASSERT_EQ(sink.lines.size(), size_t(kThreads * kLines));
    std::vector<int> next(kThreads, 0); // each thread's lines in its own order
    for (const std::string& line : sink.lines) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(i, next[size_t(t)]++) << line;
    }
}
