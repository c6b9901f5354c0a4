// A picture as sprites show it: its size, and where its pixels are. A picture packed on a
// page at asset-build time keeps only the part inside its transparent border (its
// content), perhaps as fewer pixels stretched (a picture of one colour); a picture read
// from a file of its own is the whole of its texture.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

struct Texture;
struct Vertex;

struct Picture {
    std::string name;
    Size size;    // what it covers at scale 1
    Rect content; // the part with pixels, in the picture's coordinates (origin bottom-left)
    const Texture* texture = nullptr; // null: its pixels could not be read; it draws nothing
    Vec2 uvTopLeft, uvBottomRight;    // the content's corners in the texture

    // Texture coordinates of a point of the content.
    Vec2 uvAt(Vec2 p) const;
};

struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// The corners (bottom-left, bottom-right, top-left, top-right) of a quad covering `rect`
// of a picture (node coordinates) cut to its content; false when nothing is left.
bool pictureQuad(const Affine& world, Rect rect, const Picture& picture, Tint tint, Vertex out[4]);

// Triangles covering a convex polygon of a picture cut to its content, appended to `out`.
void pictureTriangles(const Affine& world, std::vector<Vec2> polygon, const Picture& picture,
                      Tint tint, std::vector<Vertex>& out);

} // namespace stage
