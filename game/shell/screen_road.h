// The scene factories of the screens a screen moves on to, along the game's road, so that
// screens open each other without knowing each other's classes. The game's composition
// root (game/screen_table.cpp) makes them.
#pragma once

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
// The task scene for DoneLevelArrow values 0 to 4; null for any other value.
stage::Scene* taskScene(int index);

} // namespace game
