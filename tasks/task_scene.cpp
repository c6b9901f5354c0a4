// The cell, built row by row: pictures of equal z draw in the order they are added, so
// the order of the rows is part of the layout.
#include "tasks/task_scene.h"

#include "app/game_state.h"
#include "engine/core/progress_timer.h"

#include <span>
#include <string>

namespace game {

using namespace stage;

// Order matters here: the ratios are read before anything is sized by them, the first table must
// fill watch before the day clock is made from it, and the second must fill nextButton before it
// is told to hide. If the base layer fails, nothing is placed.
bool TaskScene::init() {
    if (!Layer::init()) return false;
    readScaleRatios();

    struct Picture {
        // placeAll stores the new sprite through this pointer to member, so a row with one gives
        // the rest of the class a handle on its picture.
        Sprite* TaskScene::*member; // null for pictures that never change
        const char* name;
        const char* picture;
        float scale; // times the ratios
        float x, y;
        int z;
        bool hidden = false;
    };
    auto placeAll = [this](std::span<const Picture> pictures) {
        for (const Picture& p : pictures) {
            Sprite* sprite = place(p.name, p.picture, p.x, p.y, p.scale, p.z);
            if (p.hidden) sprite->setVisible(false);
            if (p.member) this->*p.member = sprite;
        }
    };

    // The rows keep only a pointer to this text, so the string has to outlive the placeAll call.
    // Day 3 gives "play_cal3.png".
    const std::string calendar = "play_cal" + std::to_string(Day) + ".png";
    // The calendar follows its frame, and the clock's face, colour and hands are stacked in that
    // order at one spot. The task picks the prisoner's depth: z 1 would be behind the bars at 2, z
    // 3 in front of all the rows above.
    const Picture cell[] = {
        {nullptr, "frontWall", "wall1.png", 1, 512, 384, 3},
        {nullptr, "backWall", "back_wall.png", 1, 512, 384, 0},
        {nullptr, "panel", "panel.png", 1, 526, 405, 0},
        {nullptr, "floor", "floor3.png", 1, 512, 392, 3},
        {nullptr, "bars", "jail.png", 1, 536, 397, 2},
        {nullptr, "light", "light.png", 1, 520, 688, 3},
        {nullptr, "secondLight", "light_2.png", 1, 508, 440, 3},
        {nullptr, "calendarFrame", "play_calender.png", 1, 796, 635, 3},
        {&TaskScene::calendarSprite, "calendarSprite", calendar.c_str(), 1, 796, 630, 3},
        {nullptr, "progressBox", "progress_box.png", 1, 528, 626, 3},
        {&TaskScene::posterSprite, "posterSprite", "poster.png", 1, 934, 415, 3},
        {nullptr, "table", "table.png", 1, 876, 150, 3},
        {&TaskScene::watch, "watch", "watch.png", 1.3f, 278, 628, 3},
        {nullptr, "clockColour", "color.png", 1.3f, 278, 628, 3},
        {nullptr, "minuteHand", "minute.png", 1.3f, 278, 628, 3},
        {nullptr, "secondHand", "second.png", 1.3f, 278, 628, 3},
        {&TaskScene::prisoner, "prisoner", "normal1.png", 1, 751, 296, task.prisonerZ},
    };
    placeAll(cell);

    // The day clock sweeps over the very clock face it is made from.
    dayClock = ProgressTimer::create(watch);
    dayClock->setName("dayClock");
    dayClock->setKind(ProgressTimer::Kind::Radial);
    dayClock->setAnchor({0.5f, 0.5f});
    dayClock->setMidpoint({0.5f, 0.5f});
    // Scale and position repeat the watch row's, so the sweep covers the face; change them
    // together.
    scaleByRatios(dayClock, 1.3f);
    dayClock->setPosition(design({278, 628}));
    addChild(dayClock, 5);
    dayClock->setPercentage(0);

    // The work bar keeps its picture's own size on every screen.
    workBar = ProgressTimer::create(Sprite::create("progress.png"));
    workBar->setName("workBar");
    workBar->setKind(ProgressTimer::Kind::Bar);
    // Anchored at its left edge, the bar starts at x 355 whatever its picture's width.
    workBar->setAnchor({0, 0.5f});
    workBar->setBarChangeRate({1, 0});
    workBar->setMidpoint({0, 1});
    workBar->setPosition(design({355, 626}));
    addChild(workBar, 5);
    workBar->setPercentage(0);

    scheduleOnce(&TaskScene::normal_character_animation, 1.5f);

    // The overlay at z 6 covers the clock and the bar at 5, and the marks at 7 stay above it. Rows
    // with scale 0 take up no area until something scales them.
    const Picture marks[] = {
        {&TaskScene::darkOverlay, "darkOverlay", "black.png", 1, 512, 384, 6, true},
        {&TaskScene::doneBadge, "doneBadge", "done.png", 0, 518, 527, 7},
        {&TaskScene::taskLabel, "taskLabel", task.taskLabel, 1, 512, 384, 7, true},
        {&TaskScene::tickMark, "tickMark", "right_sign.png", 0, 603, 292, 7},
        {&TaskScene::nextButton, "nextButton", "next.png", 0, 891, 49, 7},
    };
    placeAll(marks);
    // Besides its scale of 0 the button is hidden, so it needs a Show as well as a scale to
    // appear.
    nextButton->runAction(Hide::create());

    buildGuard();
    toolShadow = place("toolShadow", task.toolShadow, 498, 450, 0, 100);
    buildCrack();

    listenForTouches();
    schedule(&TaskScene::running_clock, 0.5f);

    moreGamesButton = place("moreGamesButton", "moregames.png", 50, 650, 1, 100);
    // Each round takes 2.2 seconds and ends at the scale the button was placed with, so the pulse
    // does not drift.
    moreGamesButton->runAction(Repeat::forever(Sequence::create(
        DelayTime::create(2), ScaleTo::create(0.1f, SCALE_RATIO_X * 1.1f, SCALE_RATIO_Y * 1.1f),
        ScaleTo::create(0.1f, SCALE_RATIO_X, SCALE_RATIO_Y))));
    return true;
}

void TaskScene::buildGuard() {
    // At z 1 the guard stands between the back wall at 0 and the bars at 2. The shadow and the
    // sign are its children, so they move with it.
    guard = place("guard", "inside_police_1.png", 117, 410, 1, 1);

    guardShadow = Sprite::create("shadow.png");
    guardShadow->setName("guardShadow");
    scaleByRatios(guardShadow, 1);
    guardShadow->setPosition(design({119, 9}));
    guard->addChild(guardShadow, 100);

    // The sign keeps its own size and sits at a fixed offset inside the guard.
    alertSign = Sprite::create("sign.png");
    alertSign->setName("alertSign");
    alertSign->setPosition(98, 226);
    alertSign->setVisible(false);
    guard->addChild(alertSign, 100);
}

void TaskScene::buildCrack() {
    // A task without a crack picture leaves crackSprite unassigned here, so code using it must
    // allow for that.
    if (!task.crack) return;
    crackSprite = place("crackSprite", task.crack, 991, 323, task.crackScale, 3);
    crackSprite->setVisible(task.crackShown);
}

} // namespace game
