// The guard on his own: the look (walk to the cell, stand, walk back), the criminal's
// visit along the same path, the halt when the task is done, and the catch.
#include "engine/audio/audio_engine.h"
#include "engine/core/stage.h"
#include "engine/core/transition.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"
#include "game/tasks/task_scene.h"

namespace game {

using namespace stage;

namespace {
constexpr float kAtTheCell = 526, kNearEnd = 117, kCorridorY = 410;
constexpr const char* kFootsteps = "Footstep of police.mp3";
} // namespace

// One walk of N seconds: a move, and the two-frame walk repeated N times.
void TaskScene::walkGuard(float designX, const char* firstFrame, const char* secondFrame) {
    const auto seconds = static_cast<float>(task.walkSeconds);
    guard->runAction(Sequence::create(MoveTo::create(seconds, design({designX, kCorridorY}))));
    guard->runAction(
        Repeat::create(FrameAnimation::create({firstFrame, secondFrame}, 0.5f), task.walkSeconds));
}

void TaskScene::comeActionFlag(float) {
    guardWatching = 1.0f;
}

void TaskScene::inside_police_animation(float) {
    if (MUSIC == 1 && guardSoundState == 0) {
        guardSoundState = 1;
        guardSoundId = playEffect(kFootsteps, true);
    }
    walkGuard(kAtTheCell, "inside_police_2.png", "inside_police_1.png");
    scheduleOnce(&TaskScene::stop_police_animation, static_cast<float>(task.walkSeconds));
}

void TaskScene::stop_police_animation(float) {
    Stage::shared().audio().stopEffect(guardSoundId);
    guard->setPicture("stop_police_1.png");
    scheduleOnce(&TaskScene::outside_police_animation, 1);
}

void TaskScene::outside_police_animation(float) {
    guardWatching = 0.0f;
    if (MUSIC == 1 && guardSoundState == 1) {
        guardSoundState = 0;
        guardSoundId = playEffect(kFootsteps, false);
    }
    walkGuard(kNearEnd, "outside_police_2.png", "outside_police_1.png");
}

// The criminal plays no sound and leaves the watching flag as it is.
void TaskScene::inside_criminal_animation(float) {
    walkGuard(kAtTheCell, "inside_criminal_2.png", "inside_criminal_1.png");
    scheduleOnce(&TaskScene::stop_criminal_animation, static_cast<float>(task.walkSeconds));
}

void TaskScene::stop_criminal_animation(float) {
    guard->setPicture("stop_criminal_2.png");
    scheduleOnce(&TaskScene::outside_criminal_animation, 1);
}

void TaskScene::outside_criminal_animation(float) {
    walkGuard(kNearEnd, "outside_criminal_2.png", "outside_criminal_1.png");
}

// Deliberate: a stand or walk back already due still comes, silent once the state is 2
// (task_patrol_test: CompletionHaltsTheGuard).
void TaskScene::police_action_stop(float) {
    guard->stopAllActions();
    if (workSoundOn == 1) {
        guardSoundState = 2;
        stopWorkSound();
        Stage::shared().audio().stopEffect(guardSoundId);
        if (!task.workSoundLoops) unschedule(&TaskScene::write_Sound);
    }
    unschedule(&TaskScene::comeActionFlag);
    unschedule(&TaskScene::outside_police_animation);
    unschedule(&TaskScene::inside_police_animation);
}

// Deliberate: the work variant sets neither `caught` nor the flag, and runs again on every
// frame it holds; every step is then a no-op or leaves things as they are, and the pending
// `replaceScreen` keeps its due time (task_catch_test:
// LiftingTheFingerAfterAWorkCatchReturnsThePrisonerToIdle). The day clock and a pending
// stand go on (task_catch_test: AStandThatIsDueStillComesAfterACatch).
void TaskScene::catchPrisoner(CatchVariant variant) {
    const bool atTouch = variant == CatchVariant::Touch;
    // Deliberate: the drilling tasks click first
    // (task_catch_test: BothVariantsSoundTheAlarmAndFadeToTheBustedScreen).
    if (atTouch && task.tapSoundWhenCaught) TapSound();
    if (atTouch) {
        guardWatching = 0.0f;
        caught = true;
    }
    unschedule(&TaskScene::outside_police_animation);
    guard->setPicture("stop_police_2.png");
    alertSign->setVisible(true);
    if (MUSIC == 1) {
        AudioEngine& audio = Stage::shared().audio();
        if (policeSoundOn == 0) {
            policeSoundOn = 1;
            policeSoundId = playEffect("Police.mp3", false);
        }
        if (stopWorkSound() && !atTouch) audio.stopEffect(guardSoundId);
        if (atTouch) audio.stopEffect(guardSoundId);
        if (!task.workSoundLoops) unschedule(&TaskScene::write_Sound);
    }
    prisoner->stopAllActions();
    guard->stopAllActions();
    toolShadow->stopAllActions();
    DoneLevelArrow = taskIndex;
    scheduleOnce(&TaskScene::replaceScreen, atTouch ? 0.8f : 1.0f);
}

void TaskScene::replaceScreen(float) {
    lowerDay();
    Stage::shared().replaceScene(FadeTransition::create(1, bustedScene()));
}

} // namespace game
