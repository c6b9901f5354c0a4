// Every row of every task's timetable runs within the day. A row runs on the clock call
// whose percentage equals its trigger exactly, so a trigger the clock's arithmetic never
// reaches (a changed clock step, a mistyped bit pattern) would silently never run.
#include "game/shell/definition.h"
#include "game/tasks/task_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace game::testing {
namespace {

// The percentage each call shows, as the day clock's timer holds it (clamped to 100),
// from the first call to the one that reaches 100.
std::map<float, int> callsOfTheDay(const TaskProfile& task) {
    std::map<float, int> calls;
    float clock = 0;
    for (int call = 1; call <= 10000; ++call) {
        clock = clockAfterCall(task, clock);
        const float shown = std::clamp(clock, 0.0f, 100.0f);
        calls.try_emplace(shown, call);
        if (shown == 100) break;
    }
    return calls;
}

TEST(Timetable, EveryRowOfEveryTaskRunsWithinItsDay) {
    ASSERT_FALSE(definition().tasks.empty());
    for (const TaskEntry& entry : definition().tasks) {
        SCOPED_TRACE(entry.screen.className);
        const TaskProfile& task = *entry.profile;
        const auto calls = callsOfTheDay(task);
        ASSERT_TRUE(calls.contains(100.0f)) << "the clock never reaches 100";
        int previous = 0;
        for (const PatrolRow& row : task.script) {
            const auto found = calls.find(row.trigger);
            ASSERT_NE(found, calls.end()) << "no call shows " << row.trigger;
            EXPECT_GT(found->second, previous)
                << "rows out of the clock's order at " << row.trigger;
            previous = found->second;
        }
        EXPECT_EQ(task.script.back().action, Patrol::EndOfDay);
        EXPECT_EQ(task.script.back().trigger, 100.0f);
    }
}

} // namespace
} // namespace game::testing
