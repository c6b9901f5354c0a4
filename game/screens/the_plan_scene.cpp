#include "game/screens/the_plan_scene.h"

#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

#include <algorithm>
#include <array>
#include <string>

namespace game {

using namespace stage;

namespace {
// The board's rows, one a task of the game's table, top to bottom (the board's picture
// draws them): a new task needs its row here and on the picture. Past the last task the
// arrow stands beyond the right edge. Deliberate: the arrow and the marks have rows of
// their own heights (the_plan_scene_test: ArrowAndMarksFollowTheTasksDone).
constexpr std::array<Vec2, 6> kArrowAt = {
    {{253, 465}, {253, 405}, {253, 340}, {253, 265}, {253, 210}, {1253, 210}}};
constexpr std::array<Vec2, 5> kDoneMarkAt = {
    {{460, 462}, {460, 399}, {460, 328}, {460, 261}, {460, 192}}};
// Where the marks wait, beyond the right edge, until their task is done.
constexpr Vec2 kMarkParked{1460, 462};
} // namespace

bool ThePlanScene::init() {
    if (!Layer::init()) return false;
    showAdmobInterstitial();
    // Deliberate: a line of 53 equals signs
    // (the_plan_scene_test: EveryVisitAsksForOneInterstitialAndDrawsTheLine).
    log("%s", std::string(53, '=').c_str());
    readScaleRatios();

    placeAll({
        {&background, "background", "plan_bg.png"},
        {&title, "title", "thePlan_title.png", Vec2{489, 598}},
    });
    arrow = place("arrow", "arrow.png", 0, 0);
    // A task without a row would have no place on the board (ThePlanTest keeps the rows and
    // the game's tasks in step).
    const int tasks = std::min(taskCount(), static_cast<int>(kDoneMarkAt.size()));
    for (int i = 0; i < tasks; ++i)
        doneMarks.push_back(place(("doneMark" + std::to_string(i)).c_str(), "right_sign_plan.png",
                                  kMarkParked.x, kMarkParked.y));

    // The game keeps DoneLevelArrow within 0 to the number of tasks; held there, a stray
    // value stays safe.
    const auto done = static_cast<size_t>(std::clamp(DoneLevelArrow, 0, tasks));
    arrow->setPosition(kArrowAt[done].x * SCALE_RATIO_X, kArrowAt[done].y * SCALE_RATIO_Y);
    for (size_t i = 0; i < done; ++i)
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
    // Deliberate: Day is not looked at (the_plan_scene_test: TheScreenDoesNotLookAtDay).
    if (DoneLevelArrow < taskCount()) Stage::shared().replaceScene(dayLeftScene());
    if (DoneLevelArrow == taskCount()) {
        startNewGame();
        Stage::shared().replaceScene(newsPaperScene());
    }
    return true;
}

void ThePlanScene::onTouchMoved(Touch& touch) {
    logTouchPoint(touch);
}

} // namespace game
