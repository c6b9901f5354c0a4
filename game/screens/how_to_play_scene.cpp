/*
 * Plays the lesson as a timeline of delays counted from the start of the screen: a step picture
 * slides in, its hint box bursts open, then the hint shows, three times over. The exit button
 * grows in last, from 6 s. isBack decides both that button's picture and the screen it opens.
 */
#include "game/screens/how_to_play_scene.h"

#include "engine/core/stage.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

namespace game {

using namespace stage;

HowToPlayScene::Entrance HowToPlayScene::sliding(float delay, Vec2 to) {
    // Scaled once with the ratios init has already read. The lambda keeps its own copy, since it
    // runs after this function has returned.
    const Vec2 target{to.x * SCALE_RATIO_X, to.y * SCALE_RATIO_Y};
    return [delay, target](Sprite* sprite) {
        sprite->runAction(Sequence::create(DelayTime::create(delay),
                                           EaseBackInOut::create(MoveTo::create(1.0f, target))));
    };
}

bool HowToPlayScene::init() {
    if (!Layer::init()) return false;
    readScaleRatios();

    // A hint box opens with a burst: thin and tall, then full size.
    auto boxAfter = [&](float delay) { return bursting(delay, 0.1, 3, 0.3f); };
    // The delays are tied to one another: the second picture starts at 1.9 s and slides for 1 s,
    // so its box opens at 2.9 s. When one delay changes, move the later ones of that step too.
    // Each picture slides along one axis: the first from x -191 to 191, the second from y 1062 to
    // 362, the third from x 1856 to 865.
    placeAll({
        {&background, "background", "howtoplay_bg.png"},
        {&title, "title", "howToplay_title.png", Vec2{489, 598}},
        {&firstStep, "firstStep", "first_button.png", Vec2{-191, 362}, 1, 0,
         sliding(0, {191, 362})},
        {&secondStep, "secondStep", "second_button.png", Vec2{527, 1062}, 1, 0,
         sliding(1.9f, {527, 362})},
        {&thirdStep, "thirdStep", "third_button.png", Vec2{1856, 362}, 1, 0,
         sliding(4.0f, {865, 362})},
        {&hintBoxes[0], "hintBox0", "blank_box.png", Vec2{185, 152}, 0, 0, boxAfter(1.0f)},
        {&hintBoxes[1], "hintBox1", "blank_box.png", Vec2{529, 152}, 0, 0, boxAfter(2.9f)},
        {&hintBoxes[2], "hintBox2", "blank_box.png", Vec2{861, 152}, 0, 0, boxAfter(4.9f)},
        {&firstHint, "firstHint", "first_hint.png", Vec2{147, 152}, 1.2, 0, revealing(1.6f)},
        {&firstHand, "firstHand", "hand.png", Vec2{291, 154}, 1.2, 0, revealing(1.6f)},
        {&secondHint, "secondHint", "second_hint.png", Vec2{529, 152}, 1.2, 0, revealing(3.4f)},
        {&secondHand, "secondHand", "hand.png", Vec2{630, 151}, 1.2, 0, revealing(3.4f)},
        {&thirdHint, "thirdHint", "third_hint.png", Vec2{861, 152}, 1.2, 0, revealing(5.5f)},
        {&exitButton, "exitButton", isBack == 1 ? "back.png" : "next.png", Vec2{891, 49}, 0, 0,
         growingIn(6.0f)},
    });

    listenForTouches();
    return true;
}

bool HowToPlayScene::onTouchBegan(Touch& touch) {
    if (hits(exitButton, touch)) {
        TapSound();
        // This is the same test that chose the picture in init, so back.png leads to the menu and
        // next.png to the plan board.
        Stage::shared().replaceScene(isBack == 1 ? mainMenuScene() : planScene());
    }
    return true;
}

} // namespace game
