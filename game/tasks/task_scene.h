// The prison cell in which every task is played: the prisoner works while a finger is
// down, the day clock runs the guard's timetable, and working while he watches is a
// catch. The five task scenes differ only by their TaskProfile.
//
//   task_scene.cpp   the cell, built when the layer starts
//   task_work.cpp    touches, the work, completion, the prisoner's animations
//   task_clock.cpp   the day clock, the patrol timetable, the end of the day
//   task_patrol.cpp  the guard's walks, the halt, the catch
#pragma once

#include "game/shell/definition.h"
#include "game/shell/screen_layer.h"
#include "game/tasks/task_profile.h"

namespace stage {
class ParticleSystem;
class ProgressTimer;
} // namespace stage

namespace game {

class TaskScene : public ScreenLayer {
public:
    bool init() override;

protected:
    explicit TaskScene(const TaskEntry& entry)
        : task(*entry.profile), taskIndex(taskIndexOf(entry)) {}

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

private:
    enum class CatchVariant { Touch, Work };

    // task_scene.cpp
    void buildGuardsSigns();

    // task_work.cpp
    static unsigned playEffect(const char* file, bool loop);
    bool stopWorkSound(); // true if it was on
    void startWork();
    void completeTask();
    void endWorkAndPoliceSounds();
    void progress_incree(float);
    void normal_character_animation(float);
    void stop_animation(float);
    void map_animation(float);
    void stop_map_animation(float);
    void write_Sound(float);
    void crackOpacity(float);
    void final_Done(float);

    // task_clock.cpp
    void running_clock(float);
    void runPatrolRow(const PatrolRow& row);
    void stroll(StrollKind variant);
    void endOfDay();

    // task_patrol.cpp
    void walkGuard(float designX, const char* firstFrame, const char* secondFrame);
    void comeActionFlag(float);
    void inside_police_animation(float);
    void stop_police_animation(float);
    void outside_police_animation(float);
    void inside_criminal_animation(float);
    void stop_criminal_animation(float);
    void outside_criminal_animation(float);
    void police_action_stop(float);
    void catchPrisoner(CatchVariant variant);
    void replaceScreen(float);

    stage::Vec2 design(stage::Vec2 p) const { return {p.x * SCALE_RATIO_X, p.y * SCALE_RATIO_Y}; }

    // The last task has no next button: the freedom screen follows it by itself.
    bool hasNextButton() const { return taskIndex + 1 < taskCount(); }

    const TaskProfile& task;
    const int taskIndex; // the DoneLevelArrow value that opens the task

    bool caught = false;
    stage::Sprite* moreGamesButton = nullptr;
    stage::Sprite* frontWall = nullptr;
    stage::Sprite* cellFloor = nullptr;
    stage::Sprite* backWall = nullptr;
    stage::Sprite* panel = nullptr;
    stage::Sprite* bars = nullptr;
    stage::Sprite* watch = nullptr; // the clock face, also the picture of `dayClock`
    stage::Sprite* clockColour = nullptr;
    stage::Sprite* minuteHand = nullptr;
    stage::Sprite* secondHand = nullptr;
    stage::Sprite* calendarFrame = nullptr;
    stage::Sprite* calendarSprite = nullptr;
    stage::Sprite* posterSprite = nullptr;
    stage::Sprite* prisoner = nullptr;
    stage::Sprite* light = nullptr;
    stage::Sprite* progressBox = nullptr;
    stage::Sprite* table = nullptr;
    stage::Sprite* nextButton = nullptr;
    stage::Sprite* guard = nullptr;
    stage::Sprite* guardShadow = nullptr;
    stage::Sprite* toolShadow = nullptr;
    float clockProgress = 0;
    // Deliberate: a float used as 0 or 1, compared exactly; `comeActionFlag` raises it
    // (task_catch_test: ATouchIsACatchExactlyWhileTheGuardWatchesAfterALook).
    float guardWatching = 0.0f;
    float workProgress = 0;
    stage::ProgressTimer* dayClock = nullptr;
    stage::ProgressTimer* workBar = nullptr;
    stage::Sprite* darkOverlay = nullptr;
    stage::Sprite* doneBadge = nullptr;
    stage::Sprite* tickMark = nullptr;
    stage::Sprite* taskLabel = nullptr;
    stage::Sprite* alertSign = nullptr;
    stage::Sprite* secondLight = nullptr;
    unsigned workSoundId = 0;
    int workSoundOn = 0;
    unsigned guardSoundId = 0;
    int guardSoundState = 0; // 0 no footsteps owed, 1 the walk back owes one run, 2 silenced
    unsigned policeSoundId = 0;
    int policeSoundOn = 0;
    float previousWorkProgress = 0;
    stage::Sprite* crackSprite = nullptr;
    float crackGrowth = 0;
    stage::ParticleSystem* stoneParticles = nullptr; // the newest; earlier ones stay parked
};

} // namespace game
