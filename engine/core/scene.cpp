/*
 * Sizes a scene to the stage when it is built and names it after its first child.
 */
#include "engine/core/scene.h"

#include "engine/core/stage.h"

namespace stage {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    // Taken once: a later setVisibleSize leaves existing scenes as they are.
    setContentSize(Stage::shared().visibleSize());
}

std::string Scene::screenName() const {
    return children().empty() ? std::string() : children().front()->name();
}

} // namespace stage
