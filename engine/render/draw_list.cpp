#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {

void DrawList::Part::append(const Texture* texture, Blend blend, const Vertex* v, uint32_t count) {
    if (count == 0) return;
    // The new batch's first is taken before the insert: after two quads of one texture, another
    // texture's batch starts at 12.
    if (batches.empty() || batches.back().texture != texture || batches.back().blend != blend)
        batches.push_back({texture, blend, static_cast<uint32_t>(vertices.size()), 0});
    vertices.insert(vertices.end(), v, v + count);
    batches.back().count += count;
}

void DrawList::triangles(const Texture* texture, Blend blend, const Vertex* v, uint32_t count) {
    main_.append(texture, blend, v, count);
}

// Corners: bottom-left, bottom-right, top-left, top-right.
void DrawList::quad(const Texture* texture, Blend blend, const Vertex c[4]) {
    const Vertex tri[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
    main_.append(texture, blend, tri, 6);
}

void DrawList::beyondQuad(const Texture* texture, Blend blend, const Vertex c[4]) {
    const Vertex tri[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
    beyond_.append(texture, blend, tri, 6);
}

// The vertices are compared as bytes: a frame's are thousands, and a plain memory compare
// takes a fraction of what building them did.
static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4, "vertices without padding");

bool operator==(const DrawList& a, const DrawList& b) {
    auto same = [](const DrawList::Part& x, const DrawList::Part& y) {
        return x.batches == y.batches && x.vertices.size() == y.vertices.size() &&
               (x.vertices.empty() || std::memcmp(x.vertices.data(), y.vertices.data(),
                                                  x.vertices.size() * sizeof(Vertex)) == 0);
    };
    return same(a.main_, b.main_) && same(a.beyond_, b.beyond_);
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
            std::max(a.y + a.height, b.y + b.height) - y};
}

PixelBox changedBox(const DrawList& before, const DrawList& after, const FrameTarget& target,
                    int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, target.width, target.height};
    // Both parts' coordinates land on the play area: the visible area's part clipped to it,
    // the one beyond carried on past its edges.
    const float sx = float(target.areaWidth) / float(width);
    const float sy = float(target.areaHeight) / float(height);
    float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    auto cover = [&](const Vertex* triangle) {
        for (int i = 0; i < 3; ++i) {
            const float x = float(target.areaX) + triangle[i].x * sx;
            const float y = float(target.areaY) + (float(height) - triangle[i].y) * sy;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    };
    const std::pair<const std::vector<Vertex>*, const std::vector<Vertex>*> parts[] = {
        {&before.vertices(), &after.vertices()},
        {&before.beyondVertices(), &after.beyondVertices()}};
    const bool sameBatches =
        before.batches() == after.batches() && before.beyondBatches() == after.beyondBatches();
    for (const auto& [was, is] : parts) {
        if (sameBatches && was->size() == is->size()) {
            for (size_t i = 0; i + 3 <= is->size(); i += 3)
                if (std::memcmp(&(*was)[i], &(*is)[i], 3 * sizeof(Vertex)) != 0) {
                    cover(&(*was)[i]);
                    cover(&(*is)[i]);
                }
        } else {
            // Batched otherwise, every triangle of each may draw elsewhere.
            for (const auto* list : {was, is})
                for (size_t i = 0; i + 3 <= list->size(); i += 3) cover(&(*list)[i]);
        }
    }
    if (!(left <= right && top <= bottom)) return {};
    // Two pixels more on each side, a picture's filtering reaching a pixel past its edge;
    // within the target (a sprite parked far off the screen included).
    auto within = [](float value, int side) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(side)));
    };
    const int x0 = within(std::floor(left) - 2, target.width);
    const int y0 = within(std::floor(top) - 2, target.height);
    const int x1 = within(std::ceil(right) + 2, target.width);
    const int y1 = within(std::ceil(bottom) + 2, target.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace stage
