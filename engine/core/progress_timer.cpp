/*
 * Draws the part of a sprite's picture that a percentage uncovers, as a bar or as a clockwise
 * sweep. Both ways work in a unit square with y pointing up, where the midpoint is given too, and
 * scale by the content size before the picture is clipped to the shape. draw() picks the way and
 * skips the work when nothing would show.
 */
#include "engine/core/progress_timer.h"

#include "engine/core/texture_cache.h"
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    // reset() retains the sprite, so it lives at least as long as the timer. The size is copied
    // here once and does not follow a later change of picture.
    timer->sprite_.reset(sprite);
    if (sprite) timer->setContentSize(sprite->contentSize());
    timer->autorelease();
    return timer;
}

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::draw(DrawList& list, const Affine& world) {
    const Picture* picture = sprite_ ? sprite_->loadedPicture() : nullptr;
    if (!picture || !picture->texture || percentage_ <= 0 || opacity() == 0) return;
    if (kind_ == Kind::Bar)
        drawBar(list, world, *picture);
    else
        drawRadial(list, world, *picture);
}

void ProgressTimer::drawBar(DrawList& list, const Affine& world, const Picture& picture) {
    // On each axis, rate 1 grows the bar with the percentage and rate 0 keeps it at full length.
    // At 25% with rate {1, 0} and midpoint 0.5, fx is 0.25 and x0 is 0.5 * 0.75 = 0.375, so the
    // bar covers 0.375 to 0.625 of the width and the full height.
    const float alpha = percentage_ / 100.0f;
    const Size size = contentSize();
    const float fx = (1 - rate_.x) + rate_.x * alpha, fy = (1 - rate_.y) + rate_.y * alpha;
    const float x0 = midpoint_.x * (1 - fx), y0 = midpoint_.y * (1 - fy);
    Vertex quad[4];
    if (pictureQuad(world,
                    {{x0 * size.width, y0 * size.height}, {fx * size.width, fy * size.height}},
                    picture, {.a = opacity()}, quad))
        list.quad(picture.texture, Blend::Alpha, quad);
}

namespace {
// Where a ray from `c` at `angle` (clockwise from up) leaves the unit square.
Vec2 edgePoint(Vec2 c, double angle) {
    const double dx = std::sin(angle), dy = std::cos(angle);
    // The smallest distance to a side is where the ray leaves. Directions within 1e-9 of zero skip
    // their sides, which avoids dividing by almost nothing.
    double t = 1e9;
    if (dx > 1e-9) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-9) t = std::min(t, -c.x / dx);
    if (dy > 1e-9) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-9) t = std::min(t, -c.y / dy);
    return {float(c.x + dx * t), float(c.y + dy * t)};
}
double angleTo(Vec2 c, Vec2 p) {
    // Swapping the usual y, x arguments measures clockwise from up. From the centre, corner {0, 0}
    // gives -135 degrees, moved to 225 so that corners sort in sweep order.
    double a = std::atan2(p.x - c.x, p.y - c.y);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}
} // namespace

void ProgressTimer::drawRadial(DrawList& list, const Affine& world, const Picture& picture) {
    const double end = percentage_ / 100.0 * 2 * std::numbers::pi;
    const Vec2 c = midpoint_;
    std::vector<double> angles{0};
    for (Vec2 corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        const double a = angleTo(c, corner);
        // The sweep is split at each corner it passes; one triangle across a corner would cut it
        // off. At 50% from the centre the angles are 0, 45, 135 and 180 degrees, making three
        // triangles. A corner at exactly 0 is already in the list.
        if (a > 0 && a < end) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    angles.push_back(end);

    const Size size = contentSize();
    auto at = [&](Vec2 unit) { return Vec2{unit.x * size.width, unit.y * size.height}; };
    std::vector<Vertex> fan;
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        pictureTriangles(world,
                         {at(c), at(edgePoint(c, angles[i])), at(edgePoint(c, angles[i + 1]))},
                         picture, {.a = opacity()}, fan);
    list.triangles(picture.texture, Blend::Alpha, fan.data(), static_cast<uint32_t>(fan.size()));
}

} // namespace stage
