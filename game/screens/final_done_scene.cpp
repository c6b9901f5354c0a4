/*
 * Plays the closing scene and sends the player back to the plan board. init places the pictures,
 * whose delays make the two banners open one after the other, and starts the laugh's timer. The
 * next button lowers the day and then replaces the scene.
 */
#include "game/screens/final_done_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

namespace game {

using namespace stage;

// The ratios are read here, when the entrance is made, so readScaleRatios must have run first. The
// lower point is where init places the prisoner, so the loop starts from rest there.
FinalDoneScene::Entrance FinalDoneScene::bobbing() {
    const Vec2 up{182 * SCALE_RATIO_X, 350 * SCALE_RATIO_Y};
    const Vec2 down{182 * SCALE_RATIO_X, 322 * SCALE_RATIO_Y};
    // Both points are captured by value because the entrance is used after this method has
    // returned.
    return [up, down](Sprite* sprite) {
        sprite->runAction(Repeat::forever(
            Sequence::create(MoveTo::create(1.0f, up), MoveTo::create(1.0f, down))));
    };
}

bool FinalDoneScene::init() {
    if (!Layer::init()) return false;
    readScaleRatios();

    // Each banner's box opens with a burst: thin and tall, then full size.
    auto boxAfter = [&](float delay) { return bursting(delay, 0.1, 4, 0.4f); };
    // Each title shares its box's point and follows it: box at 0.5 s and title at 1.4 s, then box
    // at 1.5 s and title at 2.3 s.
    const Vec2 finalAt{660, 480}, freedomAt{660, 300};
    placeAll({
        {&background, "background", "final_bg.png"},
        {&prisoner, "prisoner", "final_char.png", Vec2{182, 322}, 1, 0, bobbing()},
        {&finalBox, "finalBox", "final_box.png", finalAt, 0, 0, boxAfter(0.5f)},
        {&finalTitle, "finalTitle", "final_title.png", finalAt, 1.2, 0, revealing(1.4f)},
        {&freedomBox, "freedomBox", "freedom_box.png", freedomAt, 0, 0, boxAfter(1.5f)},
        {&freedomTitle, "freedomTitle", "freedom_title.png", freedomAt, 1.2, 0, revealing(2.3f)},
        {&nextButton, "nextButton", "next.png", Vec2{891, 49}, 0, 0, growingIn(2.8f)},
    });

    listenForTouches();
    // The laugh is timed to the moment the second banner's box starts to open.
    scheduleOnce(&FinalDoneScene::task_complete, 1.5f);
    return true;
}

void FinalDoneScene::task_complete(float) {
    if (MUSIC == 1)
        Stage::shared().audio().playEffect("Laugh after task completing.mp3", false, 1.0f, 0.0f,
                                           1.0f);
}

bool FinalDoneScene::onTouchBegan(Touch& touch) {
    if (hits(nextButton, touch)) {
        TapSound();
        // Deliberate: this ends a day too (final_done_scene_test:
        // NextEndsTheDayAndOpensThePlanBoard).
        lowerDay();
        // If DoneLevelArrow equals the number of tasks, the board's own next button starts a new
        // game.
        Stage::shared().replaceScene(planScene());
    }
    return true;
}

// Deliberate: a shorter line than the other screens' (final_done_scene_test:
// MovingAFingerLogsTheShortLine).
void FinalDoneScene::onTouchMoved(Touch& touch) {
    // Each coordinate is rounded to a whole number and padded to at least three characters, so 7.4
    // is logged as two spaces and a 7.
    log("%3.0f %3.0f", touch.location.x, touch.location.y);
}

} // namespace game
