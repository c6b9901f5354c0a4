/*
 * Turns parts of a picture into textured, tinted vertices. Quads and polygons are cut to the
 * content in the picture's own coordinates and only then transformed, so the cut stays simple
 * however the picture is turned. A separate path works directly in world coordinates and hands the
 * draw list only the bands that lie around the visible area.
 */
#include "engine/core/picture.h"

#include "engine/render/draw_list.h"

namespace stage {

// The content must have width and height, as both divide. For content from (10, 10) to (30, 30),
// the point (15, 25) lies a quarter across and a quarter down from the top.
Vec2 Picture::uvAt(Vec2 p) const {
    // Picture rows run top-down in the texture while picture coordinates run bottom-up.
    return {uvTopLeft.x +
                (p.x - content.minX()) / content.size.width * (uvBottomRight.x - uvTopLeft.x),
            uvTopLeft.y +
                (content.maxY() - p.y) / content.size.height * (uvBottomRight.y - uvTopLeft.y)};
}

namespace {

Vertex vertexAt(const Affine& world, const Picture& picture, Vec2 p, Tint tint) {
    const Vec2 at = world.apply(p), uv = picture.uvAt(p);
    return {at.x, at.y, uv.x, uv.y, tint.r, tint.g, tint.b, tint.a};
}

// Keeps the part of a convex polygon on the inner side of one edge of a rectangle.
template <typename Inside, typename Cross>
void clipEdge(std::vector<Vec2>& polygon, Inside inside, Cross cross) {
    std::vector<Vec2> kept;
    // Walks the edges a to b, the last one closing the ring: a corner inside is kept, and a
    // crossing is added where the edge changes sides. An empty polygon stays empty.
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) kept.push_back(a);
        if (inside(a) != inside(b)) kept.push_back(cross(a, b));
    }
    polygon.swap(kept);
}

void clipToRect(std::vector<Vec2>& polygon, Rect r) {
    auto atX = [](Vec2 a, Vec2 b, float x) {
        // Called only when a and b lie on opposite sides of the edge, so b.x - a.x is not zero.
        // From (0, 0) to (10, 20), x = 4 gives y = 8.
        return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
    auto atY = [](Vec2 a, Vec2 b, float y) {
        return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
    clipEdge(
        polygon, [&](Vec2 p) { return p.x >= r.minX(); },
        [&](Vec2 a, Vec2 b) { return atX(a, b, r.minX()); });
    clipEdge(
        polygon, [&](Vec2 p) { return p.x <= r.maxX(); },
        [&](Vec2 a, Vec2 b) { return atX(a, b, r.maxX()); });
    clipEdge(
        polygon, [&](Vec2 p) { return p.y >= r.minY(); },
        [&](Vec2 a, Vec2 b) { return atY(a, b, r.minY()); });
    clipEdge(
        polygon, [&](Vec2 p) { return p.y <= r.maxY(); },
        [&](Vec2 a, Vec2 b) { return atY(a, b, r.maxY()); });
}

} // namespace

bool pictureQuad(const Affine& world, Rect rect, const Picture& picture, Tint tint, Vertex out[4]) {
    const Rect& c = picture.content;
    const float x0 = std::max(rect.minX(), c.minX()), x1 = std::min(rect.maxX(), c.maxX());
    const float y0 = std::max(rect.minY(), c.minY()), y1 = std::min(rect.maxY(), c.maxY());
    // Nothing is left, or only a line; `out` is then not written.
    if (x0 >= x1 || y0 >= y1) return false;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) out[i] = vertexAt(world, picture, corners[i], tint);
    return true;
}

void quadBeyond(DrawList& list, Rect area, Size visible, const Texture* texture, Vec2 uvTopLeft,
                Vec2 uvBottomRight, Tint tint) {
    const float x0 = area.minX(), x1 = area.maxX(), y0 = area.minY(), y1 = area.maxY();
    if (x0 >= x1 || y0 >= y1) return;
    auto vertex = [&](float x, float y) {
        // Interpolated over the whole area, not the band, so that neighbouring bands join without
        // a seam in the texture.
        const float u = uvTopLeft.x + (x - x0) / (x1 - x0) * (uvBottomRight.x - uvTopLeft.x);
        const float v = uvTopLeft.y + (y1 - y) / (y1 - y0) * (uvBottomRight.y - uvTopLeft.y);
        return Vertex{x, y, u, v, tint.r, tint.g, tint.b, tint.a};
    };
    auto band = [&](float left, float bottom, float right, float top) {
        // Cutting each band to the area drops those it does not reach; an area wholly within the
        // visible one adds nothing.
        left = std::max(left, x0), right = std::min(right, x1);
        bottom = std::max(bottom, y0), top = std::min(top, y1);
        if (left >= right || bottom >= top) return;
        const Vertex quad[4] = {vertex(left, bottom), vertex(right, bottom), vertex(left, top),
                                vertex(right, top)};
        list.beyondQuad(texture, Blend::Alpha, quad);
    };
    const float w = visible.width, h = visible.height;
    // The bands do not overlap, so a translucent tint is not laid on twice. An area from (-50,
    // -20) to (850, 620) around 800 by 600 gives strips 20 high and 50 wide.
    band(x0, y0, x1, 0); // below, the whole width
    band(x0, h, x1, y1); // above
    band(x0, 0, 0, h);   // left, between them
    band(w, 0, x1, h);   // right
}

void pictureTriangles(const Affine& world, std::vector<Vec2> polygon, const Picture& picture,
                      Tint tint, std::vector<Vertex>& out) {
    clipToRect(polygon, picture.content);
    // A fan from the first corner, which covers the shape because it is convex: five corners give
    // three triangles. Adding to i, not subtracting from the size, keeps an empty polygon from
    // wrapping around.
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        for (Vec2 p : {polygon[0], polygon[i], polygon[i + 1]})
            out.push_back(vertexAt(world, picture, p, tint));
}

} // namespace stage
