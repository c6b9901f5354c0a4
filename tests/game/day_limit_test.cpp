// Each way a day ends lowers Day by one, down to the lowest value an int holds, where it
// stays (only a host's script can set Day that low; the sanitizers catch an overflow).
#include "hosts/headless/runner.h"

#include <gtest/gtest.h>
#include <sstream>

namespace game::testing {
namespace {

TEST(DayLimit, EveryDayEndLowersDayByOneAndStopsAtTheLowestInt) {
    const char* const clock = "open TheMapView\nwait 100.5\nexpect scene ThePlanScene\n";
    const char* const caught =
        "open TheMapView\nwait 2\ntap 600 300\nwait 1\nexpect scene BustedScene\n";
    const char* const freedom =
        "open FinalDoneScene\nwait 4\ntap 891 49\nsteps 2\nexpect scene ThePlanScene\n";
    struct Case {
        const char* way;
        const char* script;
        long day, after;
    };
    const Case cases[] = {
        {"the day clock", clock, 1, 0},
        {"the day clock", clock, -2147483647, -2147483648},
        {"the day clock", clock, -2147483648, -2147483648},
        {"a catch", caught, 14, 13},
        {"a catch", caught, -2147483648, -2147483648},
        {"the freedom screen", freedom, 0, -1},
        {"the freedom screen", freedom, -2147483648, -2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " from " + std::to_string(c.day));
        std::string trace;
        headless::Runner runner([&](const std::string& line) { trace += line + "\n"; });
        std::istringstream script("set Day " + std::to_string(c.day) + "\n" + c.script +
                                  "expect state Day " + std::to_string(c.after) + "\n");
        EXPECT_EQ(runner.runAll(script), 0) << trace;
    }
}

} // namespace
} // namespace game::testing
