// The newspaper story that opens every new game: four news items burst open one after
// the other, then the page turns to the plan the prisoner has got, whose next button
// leads to the how-to-play screen.
#pragma once

#include "game/shell/screen_layer.h"

namespace game {

class NewsPaperScene : public Screen<NewsPaperScene> {
public:
    static constexpr const char* kClassName = "NewsPaperScene";
    bool init() override;

protected:
    bool onTouchBegan(stage::Touch& touch) override;

private:
    // Unlocks the news next button once the page has settled, and starts its pulse.
    void action(float);
    // The second page: the plan.
    void planAction(float);

    stage::Sprite* background = nullptr;
    stage::Sprite* firstNewsBox = nullptr;
    stage::Sprite* firstNews = nullptr;
    stage::Sprite* secondNewsBox = nullptr;
    stage::Sprite* secondNews = nullptr;
    stage::Sprite* thirdNewsBox = nullptr;
    stage::Sprite* thirdNews = nullptr;
    stage::Sprite* fourthNewsBox = nullptr;
    stage::Sprite* fourthNews = nullptr;
    stage::Sprite* planBox = nullptr;
    stage::Sprite* planMessage = nullptr;
    stage::Sprite* newsNextButton = nullptr;
    stage::Sprite* planNextButton = nullptr;
    bool newsNextLocked = false;
    bool planNextLocked = false;
};

} // namespace game
