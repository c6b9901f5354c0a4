// The days-left screen that opens each day: the calendar with the days left, the caption
// of the task that comes next, and a next button that opens that task.
#pragma once

#include "game/shell/screen_layer.h"

namespace game {

class DayLeftScene : public Screen<DayLeftScene> {
public:
    static constexpr const char* kClassName = "DayLeftScene";
    bool init() override;

protected:
    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;

private:
    stage::Sprite* background = nullptr;
    stage::Sprite* title = nullptr;
    stage::Sprite* calendar = nullptr;
    stage::Sprite* nextButton = nullptr;
    stage::Sprite* dayPicture = nullptr;
    stage::Sprite* planBox = nullptr;
    stage::Sprite* caption = nullptr;
    stage::Sprite* taskCaption = nullptr;
};

} // namespace game
