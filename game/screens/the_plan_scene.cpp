#include "game/screens/the_plan_scene.h"

#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

#include <algorithm>
#include <string>

namespace game {

using namespace stage;

namespace {
constexpr int kTasks = 5;
// Each task's row on the board, for DoneLevelArrow 0 to 4; past the last task the arrow
// stands beyond the right edge. The arrow and the marks have rows of their own heights.
constexpr Vec2 kArrowAt[kTasks + 1] = {{253, 465}, {253, 405}, {253, 340},
                                       {253, 265}, {253, 210}, {1253, 210}};
constexpr Vec2 kDoneMarkAt[kTasks] = {{460, 462}, {460, 399}, {460, 328}, {460, 261}, {460, 192}};
// Where the marks wait, beyond the right edge, until their task is done.
constexpr Vec2 kMarkParked{1460, 462};
} // namespace

bool ThePlanScene::init() {
    if (!Layer::init()) return false;
    showAdmobInterstitial();
    log("%s", std::string(53, '=').c_str());
    readScaleRatios();

    placeAll({
        {&background, "background", "plan_bg.png"},
        {&title, "title", "thePlan_title.png", Vec2{489, 598}},
    });
    arrow = place("arrow", "arrow.png", 0, 0);
    for (int i = 0; i < kTasks; ++i)
        doneMarks[i] = place(("doneMark" + std::to_string(i)).c_str(), "right_sign_plan.png",
                             kMarkParked.x, kMarkParked.y);

    // The game keeps DoneLevelArrow within 0 to 5; held there, a stray value stays safe.
    const int done = std::clamp(DoneLevelArrow, 0, kTasks);
    arrow->setPosition(kArrowAt[done].x * SCALE_RATIO_X, kArrowAt[done].y * SCALE_RATIO_Y);
    for (int i = 0; i < done; ++i)
        doneMarks[i]->setPosition(kDoneMarkAt[i].x * SCALE_RATIO_X,
                                  kDoneMarkAt[i].y * SCALE_RATIO_Y);
    arrow->runAction(Repeat::forever(Blink::create(0.7f, 1)));

    nextButton = place("nextButton", "next.png", 891, 49, 0);
    nextButton->runAction(Hide::create());
    growIn(nextButton, 1.0f);

    listenForTouches();
    return true;
}

bool ThePlanScene::onTouchBegan(Touch& touch) {
    if (!hits(nextButton, touch)) return true;
    TapSound();
    if (DoneLevelArrow <= 4) Stage::shared().replaceScene(dayLeftScene());
    if (DoneLevelArrow == 5) {
        DoneLevelArrow = 0;
        Day = 14;
        Stage::shared().replaceScene(newsPaperScene());
    }
    return true;
}

void ThePlanScene::onTouchMoved(Touch& touch) {
    logTouchPoint(touch);
}

} // namespace game
