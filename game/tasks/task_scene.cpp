// The cell, built row by row: pictures of equal z draw in the order they are added, so
// the order of the rows is part of the layout.
#include "game/tasks/task_scene.h"

#include "engine/core/progress_timer.h"
#include "game/shell/day_picture.h"
#include "game/shell/game_state.h"

namespace game {

using namespace stage;

namespace {
constexpr Vec2 kClock{278, 628};

ProgressTimer* makeTimer(const char* name, Sprite* picture, ProgressTimer::Kind kind) {
    ProgressTimer* timer = ProgressTimer::create(picture);
    timer->setName(name);
    timer->setKind(kind);
    timer->setPercentage(0);
    return timer;
}
} // namespace

bool TaskScene::init() {
    if (!Layer::init()) return false;
    readScaleRatios();

    const Entrance hidden = [](Sprite* sprite) { sprite->setVisible(false); };
    placeAll({
        {&frontWall, "frontWall", "wall1.png", {}, 1, 3},
        {&backWall, "backWall", "back_wall.png", Vec2{512, 384}},
        {&panel, "panel", "panel.png", Vec2{526, 405}},
        {&cellFloor, "cellFloor", "floor3.png", Vec2{512, 392}, 1, 3},
        {&bars, "bars", "jail.png", Vec2{536, 397}, 1, 2},
        {&light, "light", "light.png", Vec2{520, 688}, 1, 3},
        {&secondLight, "secondLight", "light_2.png", Vec2{508, 440}, 1, 3},
        // Deliberate: the game's own spelling (kept_names_test: PicturesKeepTheGamesOwnSpelling).
        {&calendarFrame, "calendarFrame", "play_calender.png", Vec2{796, 635}, 1, 3},
        {&calendarSprite, "calendarSprite", dayPictureFile("play_cal%d.png", Day), Vec2{796, 630},
         1, 3},
        {&progressBox, "progressBox", "progress_box.png", Vec2{528, 626}, 1, 3},
        {&posterSprite, "posterSprite", "poster.png", Vec2{934, 415}, 1, 3},
        {&table, "table", "table.png", Vec2{876, 150}, 1, 3},
        {&watch, "watch", "watch.png", kClock, 1.3, 3},
        {&clockColour, "clockColour", "color.png", kClock, 1.3, 3},
        {&minuteHand, "minuteHand", "minute.png", kClock, 1.3, 3},
        {&secondHand, "secondHand", "second.png", kClock, 1.3, 3},
        {&prisoner, "prisoner", "normal1.png", Vec2{751, 296}, 1, task.prisonerZ},
    });

    // The day clock sweeps over the very clock face it is made from.
    dayClock = makeTimer("dayClock", watch, ProgressTimer::Kind::Radial);
    dayClock->setAnchor({0.5f, 0.5f});
    dayClock->setMidpoint({0.5f, 0.5f});
    dayClock->setScale(watch->scaleX(), watch->scaleY());
    dayClock->setPosition(design(kClock));
    addChild(dayClock, 5);

    // The work bar keeps its picture's own size on every screen.
    workBar = makeTimer("workBar", Sprite::create("progress.png"), ProgressTimer::Kind::Bar);
    workBar->setAnchor({0, 0.5f});
    workBar->setBarChangeRate({1, 0});
    workBar->setMidpoint({0, 1});
    workBar->setPosition(design({355, 626}));
    addChild(workBar, 5);

    scheduleOnce(&TaskScene::normal_character_animation, 1.5f);

    placeAll({
        {&darkOverlay, "darkOverlay", "black.png", {}, 1, 6, hidden},
        {&doneBadge, "doneBadge", "done.png", Vec2{518, 527}, 0, 7},
        {&taskLabel, "taskLabel", task.taskLabel, {}, 1, 7, hidden},
        {&tickMark, "tickMark", "right_sign.png", Vec2{603, 292}, 0, 7},
        {&nextButton, "nextButton", "next.png", Vec2{891, 49}, 0, 7, hiding()},
        {&guard, "guard", "inside_police_1.png", Vec2{117, 410}, 1, 1},
    });
    buildGuardsSigns();
    place({&toolShadow, "toolShadow", task.toolShadow, Vec2{498, 450}, 0, 100});
    if (task.crack) {
        place({&crackSprite, "crackSprite", task.crack, Vec2{991, 323}, task.crackScale, 3});
        crackSprite->setVisible(task.crackShown);
    }

    listenForTouches();
    schedule(&TaskScene::running_clock, 0.5f);

    place({&moreGamesButton, "moreGamesButton", "moregames.png", Vec2{50, 650}, 1, 100,
           [this](Sprite* button) {
               button->runAction(Repeat::forever(
                   Sequence::create(DelayTime::create(2), scaleTo(0.1f, 1.1), scaleTo(0.1f, 1))));
           }});
    return true;
}

// The guard's shadow and his alert sign are his own children.
void TaskScene::buildGuardsSigns() {
    guardShadow = Sprite::create("shadow.png");
    guardShadow->setName("guardShadow");
    guardShadow->setScale(SCALE_RATIO_X, SCALE_RATIO_Y);
    guardShadow->setPosition(design({119, 9}));
    guard->addChild(guardShadow, 100);

    // The sign keeps its own size and sits at a fixed offset inside the guard.
    alertSign = Sprite::create("sign.png");
    alertSign->setName("alertSign");
    alertSign->setPosition(98, 226);
    alertSign->setVisible(false);
    guard->addChild(alertSign, 100);
}

} // namespace game
