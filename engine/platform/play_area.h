// Where the visible area goes in a window of another shape, and where a point of the
// window lands in it. Letterboxing keeps the visible area's shape, centred, with bars
// on two sides; filling stretches it over the whole window, as the phones did.
#pragma once

#include "engine/core/geometry.h"

#include <optional>

namespace stage {

enum class Fit { Letterbox, Fill };

// A rectangle of whole pixels, origin top-left (as windows count).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The play area inside a window of `window` pixels, for a visible area of `visible`.
PixelRect playArea(Size window, Size visible, Fit fit);

// A window point (origin top-left) in visible-area coordinates (origin bottom-left);
// empty for points in the bars or outside the window.
std::optional<Vec2> toVisible(Vec2 windowPoint, const PixelRect& area, Size visible);

// The same, but a point outside the play area is pulled to its nearest edge: for the
// moves and the end of a touch that began inside.
Vec2 toVisibleClamped(Vec2 windowPoint, const PixelRect& area, Size visible);

// The way back: a visible-area point in window points, for a driver that plays the game
// through the window's own events.
Vec2 toWindow(Vec2 visiblePoint, const PixelRect& area, Size visible);

} // namespace stage
