// Working the task: a finger down starts the work, every frame of work raises the bar,
// a full bar completes the task.
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/particle_system.h"
#include "engine/core/progress_timer.h"
#include "engine/core/stage.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"
#include "game/tasks/task_scene.h"
#include "game/tasks/window_zone.h"

namespace game {

using namespace stage;

namespace {
// Deliberate: per-frame counters are added in double precision and kept as float
// (task_work_test: TheWorkAndTheCrackAreAddedInDoublePrecisionAndKeptAsFloat).
float addInDouble(float counter, double amount) {
    // The counter widens to double for the sum, so a small amount such as 0.005 is not rounded to
    // float before it is added.
    return static_cast<float>(counter + amount);
}

// The returned action has no end of its own. Whoever runs it relies on stop_animation or
// stop_map_animation to clear it before the other pair of frames starts.
ActionPtr twoFramesForever(const char* first, const char* second) {
    return Repeat::forever(FrameAnimation::create({first, second}, 0.5f));
}

constexpr Vec2 kRestingPrisoner{751, 296};
constexpr Vec2 kStones{991, 323};
// Deliberate: off the right edge, and the system stays alive
// (task_work_test: DrillingMovesThePrisonerSwapsThePosterAndParksTheStones).
constexpr Vec2 kStonesParked{1991, 323};
} // namespace

bool TaskScene::onTouchBegan(Touch& touch) {
    // Deliberate: a touch on more games still works or is caught
    // (task_work_test: TheMoreGamesButtonAsksForAnAdAndTheTouchStillCounts).
    if (hits(moreGamesButton, touch)) showChartboostInterstitial();
    if (!caught && guardWatching == 0.0f) startWork();
    if (!caught && guardWatching == 1.0f) catchPrisoner(CatchVariant::Touch);
    if (hasNextButton() && hits(nextButton, touch)) {
        TapSound();
        lowerDay();
        Stage::shared().replaceScene(planScene());
    }
    return true;
}

// Deliberate: no line while drilling the wall
// (task_work_test: MovesWriteTheirPointToTheLogExceptWhileDrilling).
void TaskScene::onTouchMoved(Touch& touch) {
    if (task.logsTouchMoves) logTouchPoint(touch);
}

void TaskScene::startWork() {
    // workSoundOn keeps a second loop from starting. Its id would overwrite workSoundId, and the
    // first loop could no longer be stopped.
    if (MUSIC == 1 && workSoundOn == 0) {
        workSoundOn = 1;
        if (task.workSoundLoops) {
            AudioEngine& audio = Stage::shared().audio();
            // Deliberate: nothing raises the effects volume again for the rest of the run
            // (task_work_test: DrillingQuietensEffectsForTheRestOfTheRun).
            if (task.quietEffects == QuietEffects::BeforeWorkSound) audio.setEffectsVolume(0.1f);
            workSoundId = playEffect(task.workSound, true);
            if (task.quietEffects == QuietEffects::AfterWorkSound) audio.setEffectsVolume(0.1f);
        } else {
            schedule(&TaskScene::write_Sound, 1.0f);
        }
    }
    if (task.drilling) {
        // Each start of work makes a new system and moves the pointer on to it, so the later
        // parking and hiding reach this one alone.
        stoneParticles = ParticleSystem::create("stone_particle.plist");
        stoneParticles->setName("stoneParticles");
        stoneParticles->setPosition(design(kStones));
        addChild(stoneParticles, 100);
    }
    // Deliberate: again for a second finger, which restarts the work without doubling it
    // (task_work_test: ASecondFingerRestartsTheWorkWithoutDoublingIt).
    if (task.tapSoundAtWorkStart) TapSound();
    if (task.drilling) {
        posterSprite->setPicture("poster1.png");
        crackSprite->setVisible(true);
    }
    // The tool picture grows from nothing while it blinks.
    toolShadow->runAction(Spawn::create(Blink::create(20, 40),
                                        ScaleTo::create(20, SCALE_RATIO_X * 3, SCALE_RATIO_Y * 3)));
    if (task.crackGrows) schedule(&TaskScene::crackOpacity, 0);
    schedule(&TaskScene::progress_incree, 0);
    // The idle animation stops before the work animation starts.
    scheduleOnce(&TaskScene::stop_animation, 0);
    // stop_animation clears every action on the prisoner, so in the opposite order it would take
    // the work animation with it.
    scheduleOnce(&TaskScene::map_animation, 0);
}

void TaskScene::onTouchEnded(Touch&) {
    if (caught) return;
    if (MUSIC == 1 && workSoundOn == 1) {
        workSoundOn = 0;
        // Deliberate: the hammer's strike that is playing runs out
        // (task_work_test: WorkSoundsStartWithTheFingerAndStopWhenItLifts).
        if (task.workSoundLoops)
            Stage::shared().audio().stopEffect(workSoundId);
        else
            unschedule(&TaskScene::write_Sound);
    }
    if (task.drilling) {
        stoneParticles->setPosition(design(kStonesParked));
        unschedule(&TaskScene::crackOpacity);
        crackSprite->setVisible(false);
        posterSprite->setPicture("poster.png");
        prisoner->setPosition(design(kRestingPrisoner));
    }
    toolShadow->stopAllActions();
    toolShadow->setScale(0);
    scheduleOnce(&TaskScene::stop_map_animation, 0);
    scheduleOnce(&TaskScene::normal_character_animation, 0);
    unschedule(&TaskScene::progress_incree);
}

// Deliberate: a rise per call, every frame, whatever time has passed
// (task_work_test: TheBarFillsByTheTasksRiseEveryFrameUntilTheTaskIsDone).
void TaskScene::progress_incree(float) {
    if (task.elasticBar) {
        // Deliberate: a new bar action every frame, from the new value back to the old one;
        // the newest sets the bar last, so the bar shows about the current work
        // (task_work_test: TheMapBarSettlesJustBelowTheWorkAfterTheFingerLifts).
        previousWorkProgress = workProgress;
        workProgress = addInDouble(workProgress, task.workRise);
        workBar->runAction(EaseElasticIn::create(
            ProgressFromTo::create(1, workProgress, previousWorkProgress), 1.0f));
    } else {
        workProgress = addInDouble(workProgress, task.workRise);
        workBar->setPercentage(workProgress);
    }
    // A new touch is a catch wherever the watching guard stands, but work already under way also
    // needs him inside the zone: at x 330 nothing happens, at 331 he catches.
    if (inWindowZone(guard->position().x) && guardWatching == 1.0f)
        catchPrisoner(CatchVariant::Work);
    // The bar itself is asked, not workProgress: with the elastic bar an action sets the
    // percentage, and the two can differ.
    if (workBar->percentage() >= 100) completeTask();
}

void TaskScene::completeTask() {
    unschedule(&TaskScene::running_clock); // the day clock stays where it stands
    // Deliberate: a finished task counts as caught, so a lifted finger changes nothing
    // (task_work_test: TheBarFillsByTheTasksRiseEveryFrameUntilTheTaskIsDone).
    caught = true;
    prisoner->stopAllActions();
    guard->stopAllActions();
    scheduleOnce(&TaskScene::stop_animation, 0);
    scheduleOnce(&TaskScene::stop_map_animation, 0);
    scheduleOnce(&TaskScene::police_action_stop, 0);
    toolShadow->stopAllActions();
    if (task.completionHidesTool) toolShadow->setVisible(false);
    if (task.policeSoundEnd != PoliceSoundEnd::Untouched) endWorkAndPoliceSounds();
    if (task.drilling) stoneParticles->setVisible(false); // the newest only
    if (task.completionCancelsCriminalVisit) unschedule(&TaskScene::inside_criminal_animation);

    darkOverlay->setVisible(true);
    doneBadge->runAction(
        Sequence::create(DelayTime::create(1), ScaleTo::create(1, SCALE_RATIO_X, SCALE_RATIO_Y)));
    taskLabel->setVisible(true);
    tickMark->runAction(
        Sequence::create(DelayTime::create(2), ScaleTo::create(1, SCALE_RATIO_X, SCALE_RATIO_Y)));
    if (hasNextButton())
        nextButton->runAction(
            Sequence::create(DelayTime::create(3), Show::create(),
                             ScaleTo::create(0.5f, SCALE_RATIO_X, SCALE_RATIO_Y)));
    else
        scheduleOnce(&TaskScene::final_Done, 3);
    unschedule(&TaskScene::progress_incree);
    // Deliberate: also after a work catch, whose busted screen then finds the next task
    // (task_catch_test: ATaskCompletedAfterAWorkCatchStillEndsOnTheBustedScreen).
    DoneLevelArrow = taskIndex + 1;
}

// Deliberate: the callers play only while MUSIC is 1
// (task_catch_test: WithSoundOffNothingIsHeardAndTheCatchStillCounts).
unsigned TaskScene::playEffect(const char* file, bool loop) {
    return Stage::shared().audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

// The flag is cleared along with the sound, so a second call returns false and does not stop an
// old id again.
bool TaskScene::stopWorkSound() {
    if (workSoundOn != 1) return false;
    workSoundOn = 0;
    Stage::shared().audio().stopEffect(workSoundId);
    return true;
}

// Every ending except Paused stops the police sound, so a caller has to sort out Untouched
// beforehand, as completeTask does.
void TaskScene::endWorkAndPoliceSounds() {
    AudioEngine& audio = Stage::shared().audio();
    stopWorkSound();
    if (policeSoundOn == 1) {
        policeSoundOn = 0;
        // Deliberate: the drilling tasks pause it, the grill stops it
        // (task_catch_test: ACompletionAfterACatchStopsOrPausesThePoliceAsTheTaskSays).
        if (task.policeSoundEnd == PoliceSoundEnd::Paused)
            audio.pauseEffect(policeSoundId);
        else
            audio.stopEffect(policeSoundId);
    }
}

void TaskScene::normal_character_animation(float) {
    prisoner->runAction(twoFramesForever("normal2.png", "normal1.png"));
}

// A task without a work position leaves the prisoner where he is and changes only his frames.
void TaskScene::map_animation(float) {
    if (task.workPosition) prisoner->setPosition(design(*task.workPosition));
    prisoner->runAction(twoFramesForever(task.workFrames[0], task.workFrames[1]));
}

// Unscheduling matters as well as clearing: an idle start still waiting in the schedule would
// otherwise run after the stop.
void TaskScene::stop_animation(float) {
    prisoner->stopAllActions();
    unschedule(&TaskScene::normal_character_animation);
}

void TaskScene::stop_map_animation(float) {
    prisoner->stopAllActions();
    unschedule(&TaskScene::map_animation);
}

void TaskScene::write_Sound(float) {
    // MUSIC is read again at each strike, so switching it off during the work silences the strikes
    // that follow.
    if (MUSIC == 1) workSoundId = playEffect(task.workSound, false);
}

// The growth rises twice a frame, so the height stays 0.005 ahead of the width before the ratios
// are applied. Starting from 0, the first frame gives 0.005 and 0.010, the second 0.015 and 0.020;
// with ratios of 1 the scales are about 0.995 and 1.0 after 100 frames.
void TaskScene::crackOpacity(float) {
    // Deliberate: the limits are compared with the node's scales, which already hold the
    // ratios (task_work_test: TheDrillingCrackGrowsUntilItsScalePassesTheLimit).
    if (crackSprite->scaleX() > 1.004999 || crackSprite->scaleY() > 1.009999) {
        unschedule(&TaskScene::crackOpacity);
        return;
    }
    crackGrowth = addInDouble(crackGrowth, 0.005);
    crackSprite->setScaleX(SCALE_RATIO_X * crackGrowth);
    crackGrowth = addInDouble(crackGrowth, 0.005);
    crackSprite->setScaleY(SCALE_RATIO_Y * crackGrowth);
    log("opacity : %f : %f", crackSprite->scaleX(), crackSprite->scaleY());
}

void TaskScene::final_Done(float) {
    Stage::shared().replaceScene(finalDoneScene());
}

} // namespace game
