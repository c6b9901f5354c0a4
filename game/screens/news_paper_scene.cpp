/*
 * Tells the story in two pages held by one scene. init places the pictures of both pages at once,
 * with the plan's kept out of sight, and action opens the first next button after 6 s. A tap on it
 * clears the news and schedules planAction, which reveals the plan; its own next button leaves for
 * how to play. Two lock flags keep these steps in order and let each button work once.
 */
#include "game/screens/news_paper_scene.h"

#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

namespace game {

using namespace stage;

namespace {
// A news box or the plan box opens with a burst: thin and tall, then full size.
constexpr double kBurstWide = 0.1, kBurstTall = 4;
constexpr float kBurstSeconds = 0.4f;
} // namespace

bool NewsPaperScene::init() {
    if (!Layer::init()) return false;
    // Both locks start closed: action opens the first and planAction the second.
    newsNextLocked = true;
    planNextLocked = true;
    readScaleRatios();

    // Both next buttons stand on the same point, so the locks, not the layout, tell their taps
    // apart.
    const Vec2 first{660, 605}, second{383, 483}, third{607, 325}, fourth{381, 150};
    const Vec2 plan{537, 587}, next{891, 89};
    auto boxAfter = [&](float delay) {
        return bursting(delay, kBurstWide, kBurstTall, kBurstSeconds);
    };
    // Each news item follows its box by 0.8 or 0.9 s, from the first box at 0.5 s to the fourth
    // item at 4.8 s.
    placeAll({
        {&background, "background", "newspaper_bg.png"},
        {&firstNewsBox, "firstNewsBox", "first_news_box.png", first, 0, 0, boxAfter(0.5f)},
        {&firstNews, "firstNews", "first_news.png", first, 1.2, 0, revealing(1.4f)},
        {&secondNewsBox, "secondNewsBox", "second_news_box.png", second, 0, 0, boxAfter(2.0f)},
        {&secondNews, "secondNews", "second_news.png", second, 1.2, 0, revealing(2.8f)},
        {&thirdNewsBox, "thirdNewsBox", "third_news_box.png", third, 0, 0, boxAfter(3.0f)},
        {&thirdNews, "thirdNews", "third_news.png", third, 1.2, 0, revealing(3.8f)},
        {&fourthNewsBox, "fourthNewsBox", "fourth_news_box.png", fourth, 0, 0, boxAfter(4.0f)},
        {&fourthNews, "fourthNews", "fourth_news.png", fourth, 1.2, 0, revealing(4.8f)},
        {&planBox, "planBox", "got_plan_box.png", plan, 0},
        {&planMessage, "planMessage", "got_plan_msg.png", plan, 1.2, 0, hiding()},
        {&newsNextButton, "newsNextButton", "next.png", next, 1.2, 0, revealing(5.2f)},
        {&planNextButton, "planNextButton", "next.png", next, 0, 0, hiding()},
    });

    // Deliberate: the news next button shows at 5.2 s and takes taps from 6 s
    // (news_paper_scene_test: NewsNextTakesTapsOnlyOnceUnlocked).
    scheduleOnce(&NewsPaperScene::action, 6.0f);
    listenForTouches();
    return true;
}

void NewsPaperScene::action(float) {
    newsNextLocked = false;
    // One pulse lasts 1.5 s: half a second down to 0.95, then a second back to full size.
    newsNextButton->runAction(
        Repeat::forever(Sequence::create(scaleTo(0.5f, 0.95), scaleTo(1.0f, 1))));
}

void NewsPaperScene::planAction(float) {
    // The tap that turned the page hid the background with the news, so it has to be shown again
    // before it carries the plan's picture.
    background->setVisible(true);
    background->setPicture("gotPlan_bg.png");
    burst(planBox, 0.8f, kBurstWide, kBurstTall, kBurstSeconds);
    showAfter(planMessage, 1.7f, 1, 0.5f);
    growIn(planNextButton, 2.0f);
    // The lock opens at once, while the box, message and button are still waiting for their delays
    // of 0.8, 1.7 and 2 s.
    planNextLocked = false;
}

bool NewsPaperScene::onTouchBegan(Touch& touch) {
    if (hits(newsNextButton, touch) && !newsNextLocked) {
        TapSound();
        // Locking again at once keeps a second tap during the 0.2 s wait from scheduling the plan
        // page twice.
        newsNextLocked = true;
        for (Sprite* page : {firstNewsBox, firstNews, secondNewsBox, secondNews, thirdNewsBox,
                             thirdNews, fourthNewsBox, fourthNews, background})
            page->setVisible(false);
        newsNextButton->setScale(0);
        // The pulse repeats forever and would scale the button up again if it were left running.
        newsNextButton->stopAllActions();
        scheduleOnce(&NewsPaperScene::planAction, 0.2f);
    }
    // The tap that turns the page cannot also pass this check, since planNextLocked stays true
    // until planAction runs.
    if (hits(planNextButton, touch) && !planNextLocked) {
        TapSound();
        planNextLocked = true;
        // Cleared before howToPlayScene() is called, so that the screen is built with this value
        // and not with the 1 the main menu set.
        isBack = 0;
        Stage::shared().replaceScene(howToPlayScene());
        log("Done");
    }
    return true;
}

} // namespace game
