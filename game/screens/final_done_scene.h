// The freedom screen after the fifth task: the free prisoner bobbing, two banners, a
// laugh, and a next button that ends the day and returns to the plan board.
#pragma once

#include "game/shell/screen_layer.h"

namespace game {

class FinalDoneScene : public Screen<FinalDoneScene> {
public:
    static constexpr const char* kClassName = "FinalDoneScene";
    bool init() override;

protected:
    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;

private:
    void task_complete(float);
    // Up and down by 28 design units, 1 s each way, for as long as the screen lives.
    Entrance bobbing();

    stage::Sprite* background = nullptr;
    stage::Sprite* finalBox = nullptr;
    stage::Sprite* finalTitle = nullptr;
    stage::Sprite* freedomBox = nullptr;
    stage::Sprite* freedomTitle = nullptr;
    stage::Sprite* prisoner = nullptr;
    stage::Sprite* nextButton = nullptr;
};

} // namespace game
