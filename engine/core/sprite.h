// A picture on stage, anchored at its centre. A picture that cannot be loaded leaves
// the sprite without texture and with zero size, so everything done with it stays safe.
#pragma once

#include "engine/core/node.h"

namespace stage {

struct Texture;

class Sprite : public Node {
public:
    static Sprite* create(const std::string& picture);
    const char* typeName() const override { return "Sprite"; }

    // Changes the picture and takes its size.
    void setPicture(const std::string& picture);
    const std::string& picture() const { return picture_; }
    const Texture* texture() const { return texture_; }

    void draw(DrawList& list, const Affine& world) override;

protected:
    Sprite() { setAnchor({0.5f, 0.5f}); }

private:
    std::string picture_;
    const Texture* texture_ = nullptr;
};

// Fills the corners of a quad covering `rect` (node coordinates) of a picture.
void pictureQuad(const Affine& world, Rect rect, const Texture* texture, uint8_t opacity,
                 struct Vertex out[4]);

} // namespace stage
