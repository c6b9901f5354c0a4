/*
 * Fits the visible area into a window and converts points both ways between the window's top-left
 * origin and the visible area's bottom-left one.
 */
#include "engine/platform/play_area.h"

#include <algorithm>
#include <cmath>

namespace stage {

PixelRect playArea(Size window, Size visible, Fit fit) {
    const int w = int(std::lround(std::max(window.width, 0.0f)));
    const int h = int(std::lround(std::max(window.height, 0.0f)));
    if (fit == Fit::Fill || visible.width <= 0 || visible.height <= 0 || w == 0 || h == 0)
        return {0, 0, w, h};
    // The tighter side sets the scale. A 480x320 area in a 1000x600 window gets min(2.083, 1.875)
    // = 1.875, so 900x600 at x 50, y 0.
    const double scale = std::min(double(w) / visible.width, double(h) / visible.height);
    // At least one pixel, since a very thin fit could round to 0 and mapInto divides by these
    // sizes.
    const int aw = std::clamp(int(std::lround(visible.width * scale)), 1, w);
    const int ah = std::clamp(int(std::lround(visible.height * scale)), 1, h);
    return {(w - aw) / 2, (h - ah) / 2, aw, ah};
}

namespace {
// Callers rule out an empty area first. With the area {50, 0, 900, 600} and 480x320 visible, (500,
// 150) gives fractions 0.5 and 0.25, hence (240, 240) after the flip.
Vec2 mapInto(Vec2 p, const PixelRect& area, Size visible) {
    const double fx = (double(p.x) - area.x) / area.width;
    const double fy = (double(p.y) - area.y) / area.height;
    return {float(fx * visible.width), float((1 - fy) * visible.height)};
}
} // namespace

std::optional<Vec2> toVisible(Vec2 p, const PixelRect& area, Size visible) {
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    // Right and bottom edges are outside: with x 50 and width 900, 949 is in and 950 is out.
    if (p.x < float(area.x) || p.y < float(area.y) || p.x >= float(area.x + area.width) ||
        p.y >= float(area.y + area.height))
        return std::nullopt;
    return mapInto(p, area, visible);
}

Vec2 toVisibleClamped(Vec2 p, const PixelRect& area, Size visible) {
    if (area.width <= 0 || area.height <= 0) return {};
    const Vec2 v = mapInto(p, area, visible);
    return {std::clamp(v.x, 0.0f, visible.width), std::clamp(v.y, 0.0f, visible.height)};
}

Vec2 toWindow(Vec2 v, const PixelRect& area, Size visible) {
    if (visible.width <= 0 || visible.height <= 0) return {float(area.x), float(area.y)};
    return {float(area.x + double(v.x) / visible.width * area.width),
            float(area.y + (1 - double(v.y) / visible.height) * area.height)};
}

} // namespace stage
