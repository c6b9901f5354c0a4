/*
 * Creates layers and sizes them to the stage's visible area at the time of init().
 */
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
    setContentSize(Stage::shared().visibleSize());
    return true;
}

} // namespace stage
