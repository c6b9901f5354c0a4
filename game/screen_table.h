// Every screen by its class name, for hosts and tools that open a screen directly.
#pragma once

#include <string>
#include <vector>

namespace stage {
class Scene;
}

namespace game {

// By class name (HelloWorld, TheMapView, ...); null for a name that is not a screen.
stage::Scene* sceneNamed(const std::string& className);
const std::vector<std::string>& screenClassNames();

} // namespace game
