// Full-screen containers: a scene is what the runner puts on stage, a layer is what
// a screen builds in it. Both fill the visible area and ignore their anchor.
#pragma once

#include "engine/core/node.h"

namespace stage {

class Layer : public Node {
public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }
    // Sizes the layer to the visible area; false when the layer cannot be started.
    virtual bool init();

protected:
    Layer() = default;
};

class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }
    // The screen it shows: the name of its first child, if it has one.
    virtual std::string screenName() const;

protected:
    Scene();
};

} // namespace stage
