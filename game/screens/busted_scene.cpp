/*
 * Builds the screen that follows a catch and routes its two buttons. init places the pictures with
 * staggered entrances and sets a timer for the sound; touches then lead to the menu or back into a
 * task. The shared Day picks the calendar picture and decides whether try again exists, and
 * DoneLevelArrow picks the task it reopens. Neither is changed here.
 */
#include "game/screens/busted_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/stage.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/day_picture.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

namespace game {

using namespace stage;

bool BustedScene::init() {
    if (!Layer::init()) return false;
    showAdmobInterstitial();
    readScaleRatios();

    // Pictures that belong together share a point, so the title stays on its box and the day
    // picture on the calendar when one of these is moved.
    const Vec2 bannerAt{458, 598}, calendarAt{486, 360};
    placeAll({
        {&background, "background", "busted_bg.png"},
        {&title, "title", "busted_title.png", bannerAt, 1.2, 2, revealing(1.4f)},
        {&box, "box", "busted_box.png", bannerAt, 0, 0, bursting(0.5f, 0.1, 3, 0.4f)},
        // Deliberate: the game's own spelling (kept_names_test: PicturesKeepTheGamesOwnSpelling).
        {&calendar, "calendar", "calander.png", calendarAt, 1.2, 0, revealing(0.2f, 0.7)},
        {&dayPicture, "dayPicture", dayPictureFile("cal_%d.png", Day), calendarAt, 1.2, 2,
         revealing(0.2f, 0.7)},
        {&menuButton, "menuButton", "menu.png", Vec2{650, 55}, 1.2, 2, revealing(2.4f)},
    });
    // With Day at 0 tryAgainButton stays null, and the menu button is the only one placed.
    if (Day > 0)
        place({&tryAgainButton, "tryAgainButton", "tryagain.png", Vec2{899, 55}, 1.2, 2,
               revealing(3.0f)});

    listenForTouches();
    scheduleOnce(&BustedScene::sound_busted, 1.0f);
    return true;
}

void BustedScene::sound_busted(float) {
    // MUSIC is read when the timer fires, a second after init, so the setting at that moment
    // decides.
    if (MUSIC == 1) Stage::shared().audio().playEffect("Busted.mp3", false, 1.0f, 0.0f, 1.0f);
}

bool BustedScene::onTouchBegan(Touch& touch) {
    if (hits(menuButton, touch)) {
        TapSound();
        Stage::shared().replaceScene(mainMenuScene());
    }
    if (hits(tryAgainButton, touch)) {
        TapSound();
        // Deliberate: past the last task there is no task to try again, only the tap is heard
        // (busted_scene_test: TryAgainReopensTheCaughtTask).
        Stage::shared().replaceScene(taskScene(DoneLevelArrow));
    }
    return true;
}

} // namespace game
