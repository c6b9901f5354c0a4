// Draws a frame's draw list into memory, with no GPU: bilinear sampling clamped at the
// picture's edges and the same blending as the GL renderer, so that a screenshot looks
// like the window and comes out the same on every machine.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace stage {

class SoftwareRenderer : public Renderer {
public:
    // Clears to opaque black, then draws every batch in order.
    void render(const DrawList& list, int width, int height) override;
    const Image& image() const { return image_; }

private:
    struct Corner {
        double x, y;   // pixel space, origin top-left
        float u, v;    // texture coordinates
        float rgba[4]; // 0..1
    };
    void triangle(const Corner& a, const Corner& b, const Corner& c, const Texture* texture,
                  Blend blend);

    Image image_;
};

} // namespace stage
