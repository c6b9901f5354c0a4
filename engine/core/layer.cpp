#include "engine/core/layer.h"

#include "engine/core/stage.h"

namespace stage {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(Stage::get().visibleSize());
    return true;
}

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    setContentSize(Stage::get().visibleSize());
}

std::string Scene::screenName() const {
    return children().empty() ? std::string() : children().front()->name();
}

} // namespace stage
