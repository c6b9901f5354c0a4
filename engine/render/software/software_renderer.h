// Draws a frame's draw list into memory, with no GPU: bilinear sampling clamped at the
// picture's edges and the same blending as the GL renderer, so that a screenshot looks
// like the window and comes out the same on every machine.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace stage {

class SoftwareRenderer : public Renderer {
public:
    // Clears to opaque black, then draws the beyond part (where the target leaves room for
    // it) and the visible area's part, each batch in order.
    void render(const DrawList& list, int width, int height) override;
    const Image& image() const { return image_; }

private:
    struct Corner {
        double x, y;   // pixel space, origin top-left
        float u, v;    // texture coordinates
        float rgba[4]; // 0..1
    };
    // Where the visible area's coordinates land in the image.
    struct Place {
        int x, y;
        double scaleX, scaleY, height;
    };
    // The pixels a part may touch, inclusive.
    struct Clip {
        int x0, y0, x1, y1;
    };
    void drawPart(const std::vector<Vertex>& vertices, const std::vector<DrawBatch>& batches,
                  const Place& place, const Clip& clip);
    void triangle(const Corner& a, const Corner& b, const Corner& c, const Texture* texture,
                  Blend blend, const Clip& clip);

    Image image_;
};

} // namespace stage
