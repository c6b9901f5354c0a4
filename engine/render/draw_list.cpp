#include "engine/render/draw_list.h"

#include <cstring>

namespace stage {

void DrawList::Part::append(const Texture* texture, Blend blend, const Vertex* v, uint32_t count) {
    if (count == 0) return;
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

} // namespace stage
