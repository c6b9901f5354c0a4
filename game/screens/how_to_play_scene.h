// How to play: three step pictures slide in, each with a hint box bursting open under
// it. Reached from the main menu it ends with a back button to the menu; reached from
// the newspaper story, with a next button to the plan board.
#pragma once

#include "game/shell/screen_layer.h"

namespace game {

class HowToPlayScene : public Screen<HowToPlayScene> {
public:
    static constexpr const char* kClassName = "HowToPlayScene";
    bool init() override;

protected:
    bool onTouchBegan(stage::Touch& touch) override;

private:
    // Wait `delay`, then slide to design `to` in 1 s, pulling back and overshooting a little.
    Entrance sliding(float delay, stage::Vec2 to);

    stage::Sprite* background = nullptr;
    stage::Sprite* title = nullptr;
    stage::Sprite* firstStep = nullptr;
    stage::Sprite* secondStep = nullptr;
    stage::Sprite* thirdStep = nullptr;
    stage::Sprite* hintBoxes[3] = {};
    stage::Sprite* firstHint = nullptr;
    stage::Sprite* secondHint = nullptr;
    stage::Sprite* thirdHint = nullptr;
    stage::Sprite* firstHand = nullptr;
    stage::Sprite* secondHand = nullptr;
    stage::Sprite* exitButton = nullptr;
};

} // namespace game
