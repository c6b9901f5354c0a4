// Runs a script of the headless runner against the game and writes the trace.
#pragma once

#include "hosts/headless/expectation.h"
#include "hosts/headless/headless_game.h"
#include "hosts/headless/json.h"

#include <functional>
#include <istream>
#include <string>

namespace headless {

class Runner {
public:
    // Each trace line goes to `out`, without its newline.
    explicit Runner(std::function<void(const std::string&)> out, std::string assets = {});
    // Runs one script line (1-based number for messages); false after an error.
    bool runLine(const std::string& line, long number);
    // Runs the whole stream; returns the process exit code: 0 at its end, 1 at a bad or
    // unmet line, 2 when the stream cannot be read.
    int runAll(std::istream& in);
    HeadlessGame& game() { return game_; }

private:
    void launchIfNeeded();
    void emit(JsonObject& event);
    void error(long line, const std::string& message);
    // What a screen of width by height shows, or with no size the visible area alone.
    std::string shot(const std::string& file, int width, int height);

    HeadlessGame game_;
    std::function<void(const std::string&)> out_;
    std::string assets_;
    stage::Size size_ = game::definition().designSize;
    // Sounds, logs and ads are expected among the records since the previous run of
    // expect lines (consecutive expect lines share one span), or since launch.
    RecordIndex sinceLastRun_, sinceLaunch_;
    bool inExpectRun_ = false;
};

} // namespace headless
