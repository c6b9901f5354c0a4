/*
 * Builds the host's own drawing as quads appended to the caller's draw list, so later quads are
 * meant to lie over earlier ones. Both the ring and the cover are made of plain coloured
 * rectangles from solid, and the cover adds one textured quad.
 */
#include "engine/platform/host_overlay.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <cstdint>

namespace stage {

namespace {

struct Colour {
    uint8_t r, g, b, a;
};

void solid(DrawList& list, const Rect& r, Colour c) {
    const Vertex corners[4] = {
        {r.minX(), r.minY(), 0, 0, c.r, c.g, c.b, c.a},
        {r.maxX(), r.minY(), 0, 0, c.r, c.g, c.b, c.a},
        {r.minX(), r.maxY(), 0, 0, c.r, c.g, c.b, c.a},
        {r.maxX(), r.maxY(), 0, 0, c.r, c.g, c.b, c.a},
    };
    list.quad(nullptr, Blend::Alpha, corners);
}

// A negative `by` shrinks the rectangle, which focusRing relies on.
Rect grown(const Rect& r, float by) {
    return {{r.minX() - by, r.minY() - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

// The band between `inner` and `inner` grown by `width`, as four quads.
void frame(DrawList& list, const Rect& inner, float width, Colour c) {
    // The bottom and top bands take the corners and the side bands only the inner height, so no
    // two quads overlap and a translucent colour would not double up.
    const Rect o = grown(inner, width);
    solid(list, {{o.minX(), o.minY()}, {o.size.width, width}}, c);
    solid(list, {{o.minX(), inner.maxY()}, {o.size.width, width}}, c);
    solid(list, {{o.minX(), inner.minY()}, {width, inner.size.height}}, c);
    solid(list, {{inner.maxX(), inner.minY()}, {width, inner.size.height}}, c);
}

constexpr Colour kRing{255, 210, 63, 255}, kEdge{42, 28, 21, 255}, kShade{0, 0, 0, 150};
constexpr float kGap = 6, kEdgeWidth = 2, kRingWidth = 6; // visible-area points

} // namespace

void focusRing(DrawList& list, const Rect& box) {
    const Rect inside = grown(box, kGap);
    // The dark band runs from 4 to 14 points outside the box, and the bright one then covers 6 to
    // 12, leaving 2 points of edge on either side of it.
    frame(list, grown(inside, -kEdgeWidth), kRingWidth + 2 * kEdgeWidth, kEdge);
    frame(list, inside, kRingWidth, kRing);
}

void pauseCover(DrawList& list, Size visible, const Texture& picture) {
    // Beyond the visible area on every side, to shade whatever bars there are.
    solid(list, {{-visible.width, -visible.height}, {3 * visible.width, 3 * visible.height}},
          kShade);
    // An empty picture would divide by zero below; the shade is already in the list and stays.
    if (picture.width <= 0 || picture.height <= 0) return;
    // The tighter side decides. A 400 by 200 picture in a 480 by 320 area has ratios 1.2 and 1.6,
    // so the scale is 0.96 and it lands at (48, 64), 384 by 192.
    const float scale = 0.8f * std::min(visible.width / float(picture.width),
                                        visible.height / float(picture.height));
    const float w = float(picture.width) * scale, h = float(picture.height) * scale;
    const float x = (visible.width - w) / 2, y = (visible.height - h) / 2;
    // y grows upwards here while v is 1 at the lower corners, which puts the v = 0 edge of the
    // picture on top.
    const Vertex corners[4] = {
        {x, y, 0, 1, 255, 255, 255, 255},
        {x + w, y, 1, 1, 255, 255, 255, 255},
        {x, y + h, 0, 0, 255, 255, 255, 255},
        {x + w, y + h, 1, 0, 255, 255, 255, 255},
    };
    list.quad(&picture, Blend::Alpha, corners);
}

} // namespace stage
