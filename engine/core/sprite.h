// A picture on stage, anchored at its centre. A picture that cannot be loaded leaves
// the sprite without it and with zero size, so everything done with it stays safe.
#pragma once

#include "engine/core/node.h"

namespace stage {

struct Picture;

class Sprite : public Node {
public:
    static Sprite* create(const std::string& picture);
    const char* typeName() const override { return "Sprite"; }

    // Changes the picture and takes its size.
    void setPicture(const std::string& picture);
    const std::string& picture() const { return picture_; }
    // Null when the picture could not be loaded.
    const Picture* loadedPicture() const { return loaded_; }

    void draw(DrawList& list, const Affine& world) override;

protected:
    Sprite() { setAnchor({0.5f, 0.5f}); }

private:
    std::string picture_;
    const Picture* loaded_ = nullptr;
};

} // namespace stage
