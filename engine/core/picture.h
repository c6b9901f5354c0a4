// A picture as sprites show it: its size, and where its pixels are. A picture packed on a
// page at asset-build time keeps only the part inside its transparent border (its
// content), perhaps as fewer pixels stretched (a picture of one colour); a picture read
// from a file of its own is the whole of its texture.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class DrawList;
struct Texture;
struct Vertex;

// A picture's setting carried on beyond its edges: drawn only outside the visible area,
// in the bars a host leaves around its play area.
struct Bleed {
    Rect area; // in the picture's coordinates (origin bottom-left), around the picture
    const Texture* texture = nullptr;
    Vec2 uvTopLeft, uvBottomRight;
};

struct Picture {
    std::string name;
    Size size;    // what it covers at scale 1
    Rect content; // the part with pixels, in the picture's coordinates (origin bottom-left)
    const Texture* texture = nullptr; // null: its pixels could not be read; it draws nothing
    Vec2 uvTopLeft, uvBottomRight;    // the content's corners in the texture
    std::optional<Bleed> bleed;

    // Texture coordinates of a point of the content.
    Vec2 uvAt(Vec2 p) const;
};

struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// The corners (bottom-left, bottom-right, top-left, top-right) of a quad covering `rect`
// of a picture (node coordinates) cut to its content; false when nothing is left.
bool pictureQuad(const Affine& world, Rect rect, const Picture& picture, Tint tint, Vertex out[4]);

// A quad covering `area` (world coordinates, axis-aligned) with the texture's part from
// `uvTopLeft` to `uvBottomRight`, drawn only where it lies outside the visible area: the
// bands of it around the visible rectangle, into the list's beyond part.
void quadBeyond(DrawList& list, Rect area, Size visible, const Texture* texture, Vec2 uvTopLeft,
                Vec2 uvBottomRight, Tint tint);

// Triangles covering a convex polygon of a picture cut to its content, appended to `out`.
void pictureTriangles(const Affine& world, std::vector<Vec2> polygon, const Picture& picture,
                      Tint tint, std::vector<Vertex>& out);

} // namespace stage
