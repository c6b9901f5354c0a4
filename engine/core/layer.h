// A full-screen container: what a screen builds in its scene. It fills the visible area
// and ignores its anchor.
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

} // namespace stage
