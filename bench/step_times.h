// Per-iteration times kept one by one, so that a benchmark can report the median and
// the tail beside Google Benchmark's mean.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace bench {

class StepTimes {
public:
    using Clock = std::chrono::steady_clock;

    // Times `work` and hands its time to the benchmark as the iteration's time.
    template <class F> void time(benchmark::State& state, F&& work) {
        const auto start = Clock::now();
        work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        seconds_.push_back(seconds);
    }

    // Median, 99th percentile and slowest, in microseconds.
    void report(benchmark::State& state) {
        if (seconds_.empty()) return;
        std::sort(seconds_.begin(), seconds_.end());
        auto at = [&](double q) { return seconds_[size_t(q * double(seconds_.size() - 1))] * 1e6; };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = seconds_.back() * 1e6;
    }

private:
    std::vector<double> seconds_;
};

} // namespace bench
