// The main menu: title art, the prisoner dropping in, a drifting overlay, and the play,
// how-to-play, sound and more-games buttons. Building it starts a fresh game.
#pragma once

#include "game/shell/screen_layer.h"

namespace game {

class HelloWorld : public Screen<HelloWorld> {
public:
    static constexpr const char* kClassName = "HelloWorld";
    bool init() override;

protected:
    bool onTouchBegan(stage::Touch& touch) override;

private:
    stage::Sprite* background = nullptr;
    stage::Sprite* overlay = nullptr;
    stage::Sprite* playButton = nullptr;
    stage::Sprite* howToPlayButton = nullptr;
    stage::Sprite* moreGamesButton = nullptr;
    stage::Sprite* soundButton = nullptr;
    stage::Sprite* prisoner = nullptr;
    stage::Sprite* title = nullptr;
};

} // namespace game
