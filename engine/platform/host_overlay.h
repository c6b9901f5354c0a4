// What a host draws over the game's frame, never in it, so that no shot or dump of the
// game shows it: the focus ring around a button, and the cover over a paused game. Both
// are drawn in visible-area coordinates, so they scale with the play area, and may reach
// into the bars around it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"

namespace stage {

struct Texture;

// A ring around `box`, bright with a dark edge, so that it shows on any backdrop.
void focusRing(DrawList& list, const Rect& box);
// A shade over the play area and the bars, and `picture` (what it says: how to go on)
// in the middle of the play area, as large as fits in most of it.
void pauseCover(DrawList& list, Size visible, const Texture& picture);

} // namespace stage
