/*
 * Value types for 2-D points, sizes, rectangles and affine transforms, with the arithmetic to
 * combine them. A rectangle is kept as its minimum corner plus a size, and its maximum edges are
 * computed from these.
 */
#pragma once

#include <algorithm>

namespace stage {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // An empty rectangle contains nothing, not even its own corner.
    bool contains(Vec2 p) const {
        // Points on any of the four edges count as inside.
        return size.width > 0 && size.height > 0 && p.x >= minX() && p.x <= maxX() &&
               p.y >= minY() && p.y <= maxY();
    }
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`.
    Affine operator*(const Affine& inner) const {
        // The order of the factors matters. With an outer scale of 2 and tx 5 and an inner tx of
        // 3, the product has tx 2 * 3 + 5 = 11; swapped, it would be 5 + 3 = 8.
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Rect applyRect(const Rect& r) const {
        // All four corners are needed, because a negative scale or a rotation can make any of them
        // the smallest or largest. An x scale of -2 sends 0..10 to 0..-20, and the result starts
        // at -20 with width 20. For a rotated rectangle this is the upright box around it.
        const Vec2 p[4] = {apply(r.origin), apply(Vec2{r.maxX(), r.minY()}),
                           apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {{x0, y0}, {x1 - x0, y1 - y0}};
    }
};

} // namespace stage
