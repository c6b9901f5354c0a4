// The scene factories of the screens a screen moves on to, along the game's road, so that
// screens open each other without knowing each other's classes. The game's composition
// root (game/fourteen_days.cpp) makes them; the task of a DoneLevelArrow value is
// taskScene (definition.h).
#pragma once

#include "game/shell/definition.h"

namespace stage {
class Scene;
}

namespace game {

stage::Scene* mainMenuScene();
stage::Scene* newsPaperScene();
stage::Scene* howToPlayScene();
stage::Scene* planScene();
stage::Scene* dayLeftScene();
stage::Scene* bustedScene();
stage::Scene* finalDoneScene();

} // namespace game
