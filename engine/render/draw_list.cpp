#include "engine/render/draw_list.h"

namespace stage {

void DrawList::triangles(const Texture* texture, Blend blend, const Vertex* v, uint32_t count) {
    if (count == 0) return;
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend)
        batches_.push_back({texture, blend, static_cast<uint32_t>(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), v, v + count);
    batches_.back().count += count;
}

void DrawList::quad(const Texture* texture, Blend blend, const Vertex c[4]) {
    // corners: bottom-left, bottom-right, top-left, top-right
    const Vertex tri[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
    triangles(texture, blend, tri, 6);
}

} // namespace stage
