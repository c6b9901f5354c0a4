#include "game/screens/hello_world.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/stage.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/game_state.h"
#include "game/shell/screen_road.h"

namespace game {

using namespace stage;

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    showBannerAd(1);
    isBack = 1;
    startNewGame();
    readScaleRatios();

    background = placeCentred("background", "mainscreen_bg.png");

    // Deliberate: the overlay drifts by fixed screen points around the centre, whatever the
    // ratios (main_menu_test: OverlayDriftsByFixedScreenPointsInATwoAndAHalfSecondLoop).
    overlay = placeCentred("overlay", "transparent_bg.png", 2);
    const Vec2 c = overlay->position();
    overlay->runAction(Repeat::forever(Sequence::create(
        MoveTo::create(0.5f, c + Vec2{0, 50}), MoveTo::create(0.5f, c + Vec2{-20, 50}),
        MoveTo::create(1.0f, c + Vec2{30, -5}), MoveTo::create(0.5f, c))));

    playButton = place("playButton", "play.png", 300, 248);
    howToPlayButton = place("howToPlayButton", "how2play.png", 300, 130);

    prisoner = place("prisoner", "criminal.png", 340, 1044);
    prisoner->runAction(
        EaseBackInOut::create(MoveTo::create(1.5f, {340 * SCALE_RATIO_X, 552 * SCALE_RATIO_Y})));
    title = place("title", "jail_title.png", 326, 1424);
    title->runAction(
        EaseBackInOut::create(MoveTo::create(1.5f, {326 * SCALE_RATIO_X, 424 * SCALE_RATIO_Y})));

    soundButton = place("soundButton", MUSIC == 0 ? "mute.png" : "sound.png", 877, 69);
    moreGamesButton = place("moreGamesButton", "moregames.png", 50, 50);

    listenForTouches();
    return true;
}

bool HelloWorld::onTouchBegan(Touch& touch) {
    Stage& stage = Stage::shared();
    if (hits(moreGamesButton, touch)) {
        TapSound();
        showChartboostInterstitial();
    }
    if (hits(playButton, touch)) {
        TapSound();
        pressBounce(playButton);
        TapSound(); // Deliberate: two tap sounds at once (main_menu_test: ButtonsDoWhatTheySay).
        stage.replaceScene(newsPaperScene());
    }
    if (hits(howToPlayButton, touch)) {
        TapSound();
        pressBounce(howToPlayButton);
        TapSound(); // Deliberate: as on play (main_menu_test: ButtonsDoWhatTheySay).
        stage.replaceScene(howToPlayScene());
    }
    if (hits(soundButton, touch)) {
        // Deliberate: the tap comes before the switch, so turning sound off is heard and
        // turning it on is not; the music plays on at volume 0, and MUSIC gates every effect
        // (main_menu_test: SoundButtonSwitchesTheMusicVolumeAndTheGate).
        TapSound();
        pressBounce(soundButton);
        if (MUSIC == 1) {
            stage.audio().setMusicVolume(0);
            soundButton->setPicture("mute.png");
            MUSIC = 0;
        } else {
            stage.audio().setMusicVolume(1.0f);
            soundButton->setPicture("sound.png");
            MUSIC = 1;
        }
    }
    return true;
}

} // namespace game
