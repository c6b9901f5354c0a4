// The plan board between two days: the five tasks of the plan, a blinking arrow at the
// next one and a done mark beside each finished one. Next opens the days-left screen,
// or, once all five are done, starts a new game with the newspaper story.
#pragma once

#include "game/shell/screen_layer.h"

#include <vector>

namespace game {

class ThePlanScene : public Screen<ThePlanScene> {
public:
    static constexpr const char* kClassName = "ThePlanScene";
    bool init() override;

protected:
    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;

private:
    stage::Sprite* background = nullptr;
    stage::Sprite* title = nullptr;
    stage::Sprite* arrow = nullptr;
    stage::Sprite* nextButton = nullptr;
    std::vector<stage::Sprite*> doneMarks; // one a task
};

} // namespace game
