// The busted screen after the guard has caught the prisoner: the days left, the way back
// to the main menu, and while days remain a try-again button for the same task.
#pragma once

#include "game/shell/screen_layer.h"

namespace game {

class BustedScene : public Screen<BustedScene> {
public:
    static constexpr const char* kClassName = "BustedScene";
    bool init() override;

protected:
    bool onTouchBegan(stage::Touch& touch) override;

private:
    void sound_busted(float);

    stage::Sprite* background = nullptr;
    stage::Sprite* title = nullptr;
    stage::Sprite* box = nullptr;
    stage::Sprite* menuButton = nullptr;
    stage::Sprite* calendar = nullptr;
    stage::Sprite* dayPicture = nullptr;
    stage::Sprite* tryAgainButton = nullptr; // only while days are left
};

} // namespace game
