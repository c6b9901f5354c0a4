// The day clock: every call adds one step and plays the row of the timetable whose
// trigger the clock's percentage equals exactly. The last row, at 100, ends the day.
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/progress_timer.h"
#include "engine/core/stage.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"
#include "game/tasks/task_scene.h"

#include <optional>
#include <span>
#include <vector>

namespace game {

using namespace stage;

namespace {
// One leg of a stroll: a wait, or a move to `to` in `seconds`.
struct Leg {
    float seconds;
    std::optional<Vec2> to = {};
};
constexpr Vec2 kOut{190, 410}, kHome{117, 410};
constexpr Leg kThereAndBack[] = {{1}, {2, kOut}, {1}, {2, kHome}};
constexpr Leg kThereAndQuicklyBack[] = {{1}, {2, kOut}, {1}, {1, kHome}};
constexpr Leg kOutOnly[] = {{1}, {2, kOut}};
constexpr Leg kOutThenWait[] = {{2, kOut}, {1}};
constexpr Leg kBriskThereAndBack[] = {{1, kOut}, {1}, {1, kHome}};

std::span<const Leg> legsOf(StrollKind variant) {
    switch (variant) {
    case StrollKind::S1: return kThereAndBack;
    case StrollKind::S2: return kThereAndQuicklyBack;
    case StrollKind::S3: return kOutOnly;
    case StrollKind::S4: return kOutThenWait;
    case StrollKind::S5: return kBriskThereAndBack;
    }
    return {};
}
} // namespace

// Deliberate: the grill and the more-drilling clocks add in double precision
// (task_clock_test: DoublePrecisionClocksReachTheTimetablesBitPatterns).
float clockAfterCall(const TaskProfile& task, float clock) {
    if (task.clockArithmetic == ClockArithmetic::Float)
        return clock + static_cast<float>(task.clockStep);
    return static_cast<float>(static_cast<double>(clock) + task.clockStep);
}

void TaskScene::running_clock(float) {
    clockProgress = clockAfterCall(task, clockProgress);
    dayClock->setPercentage(clockProgress);
    // Deliberate: "%f" for the map, "no :%f" for three tasks, none for drilling the wall
    // (task_clock_test: AdvancesByItsStepOnEveryCallAndEndsTheDayOnTheCallThatReaches100).
    if (task.clockLogPrefix)
        log("%s%f", task.clockLogPrefix, static_cast<double>(dayClock->percentage()));
    // Deliberate: exact float equality (timetable_test: EveryRowOfEveryTaskRunsWithinItsDay).
    // The timer clamps at 100, so the last row matches on the call that reaches it.
    for (const PatrolRow& row : task.script)
        if (dayClock->percentage() == row.trigger) runPatrolRow(row);
}

void TaskScene::runPatrolRow(const PatrolRow& row) {
    switch (row.action) {
    case Patrol::Look:
        scheduleOnce(&TaskScene::comeActionFlag, 1.2f);
        unschedule(&TaskScene::outside_police_animation);
        scheduleOnce(&TaskScene::inside_police_animation, 0.1f);
        break;
    case Patrol::Watch: scheduleOnce(&TaskScene::comeActionFlag, 1.2f); break;
    case Patrol::Stroll: break;
    case Patrol::CriminalVisit: scheduleOnce(&TaskScene::inside_criminal_animation, 0); break;
    case Patrol::EndOfDay: endOfDay(); break;
    }
    if (row.stroll) stroll(*row.stroll);
}

// Deliberate: started on top of whatever the guard is doing, so moves that overlap add up
// (task_patrol_test: StrollsAndOverlappingWalksAddUp).
void TaskScene::stroll(StrollKind variant) {
    std::vector<ActionPtr> legs;
    for (const Leg& leg : legsOf(variant))
        legs.push_back(leg.to ? MoveTo::create(leg.seconds, design(*leg.to))
                              : DelayTime::create(leg.seconds));
    guard->runAction(Sequence::create(std::move(legs)));
}

void TaskScene::endOfDay() {
    lowerDay();
    // Deliberate: the map task leaves DoneLevelArrow as it is
    // (task_clock_test: TheEndOfTheDayKeepsTheTaskToDo).
    if (task.endOfDayStoresIndex) DoneLevelArrow = taskIndex;
    switch (task.dayEndSounds) {
    case DayEndSounds::FootstepsAndWorkStopped:
        Stage::shared().audio().stopEffect(guardSoundId);
        stopWorkSound();
        break;
    case DayEndSounds::Untouched: break;
    case DayEndSounds::PoliceCalled:
        if (MUSIC == 1) playEffect("Police.mp3", false);
        endWorkAndPoliceSounds();
        break;
    }
    Stage::shared().replaceScene(planScene());
}

} // namespace game
