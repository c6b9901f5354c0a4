/*
 * Shows the days left and the coming task, then opens that task. init reads Day and DoneLevelArrow
 * once to choose the pictures, so a later change to either does not alter a screen already built.
 * The next button reads DoneLevelArrow again on the tap and hands it to taskScene.
 */
#include "game/screens/day_left_scene.h"

#include "engine/core/stage.h"
#include "game/shell/day_picture.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

#include <string>

namespace game {

using namespace stage;

bool DayLeftScene::init() {
    if (!Layer::init()) return false;
    readScaleRatios();

    const Vec2 calendarAt{486, 401};
    // The entrances run in turn: calendar at 0.2 s, plan box at 0.5 s, both captions at 1.4 s,
    // next button at 2 s. The task's caption is named by the task's index, so DoneLevelArrow 2
    // asks for subtitle_2.png.
    placeAll({
        {&background, "background", "howtoplay_bg.png"},
        {&title, "title", "day_left_title.png", Vec2{489, 598}},
        // Deliberate: the game's own spelling (kept_names_test: PicturesKeepTheGamesOwnSpelling).
        {&calendar, "calendar", "calander.png", calendarAt, 1.2, 0, revealing(0.2f)},
        {&dayPicture, "dayPicture", dayPictureFile("cal_%d.png", Day), calendarAt, 1.2, 0,
         revealing(0.2f)},
        {&planBox, "planBox", "plan_box.png", Vec2{499, 167}, 0, 0, bursting(0.5f, 0.1, 3, 0.4f)},
        {&caption, "caption", "subtitle.png", Vec2{379, 167}, 1.2, 0, revealing(1.4f)},
        {&taskCaption, "taskCaption", "subtitle_" + std::to_string(DoneLevelArrow) + ".png",
         Vec2{700, 164}, 1.2, 0, revealing(1.4f)},
        {&nextButton, "nextButton", "next.png", Vec2{891, 49}, 0, 0, growingIn(2.0f)},
    });

    listenForTouches();
    return true;
}

bool DayLeftScene::onTouchBegan(Touch& touch) {
    if (hits(nextButton, touch)) {
        TapSound();
        Stage::shared().replaceScene(taskScene(DoneLevelArrow));
    }
    return true;
}

void DayLeftScene::onTouchMoved(Touch& touch) {
    logTouchPoint(touch);
}

} // namespace game
