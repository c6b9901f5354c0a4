// Every screen's scene factory, by name and by the game's own road, so that screens
// open each other without knowing each other's classes.
#pragma once

#include <string>
#include <vector>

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

// By class name (HelloWorld, TheMapView, ...); null for a name that is not a screen.
stage::Scene* sceneNamed(const std::string& className);
const std::vector<std::string>& screenClassNames();

} // namespace game
