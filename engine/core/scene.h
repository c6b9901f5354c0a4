// What the scene runner puts on stage: a full-screen container that holds a screen's
// layer. It fills the visible area and ignores its anchor.
#pragma once

#include "engine/core/node.h"

#include <string>

namespace stage {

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
