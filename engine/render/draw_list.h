// What a frame draws, as textured triangles grouped in batches: built by the scene graph,
// consumed by whichever renderer the host has (GL, software, or none).
#pragma once

#include <cstdint>
#include <vector>

namespace stage {

struct Texture;

struct Vertex {
    float x, y; // visible-area coordinates, origin bottom-left
    float u, v; // texture coordinates, origin top-left of the picture
    uint8_t r, g, b, a;
};

enum class Blend : uint8_t { Alpha, Additive };

struct DrawBatch {
    const Texture* texture; // null: solid colour
    Blend blend;
    uint32_t first; // first vertex
    uint32_t count; // vertices, a multiple of 3
};

class DrawList {
public:
    void clear() {
        vertices_.clear();
        batches_.clear();
    }
    // Appends triangles, joining the previous batch when texture and blend match.
    void triangles(const Texture* texture, Blend blend, const Vertex* v, uint32_t count);
    void quad(const Texture* texture, Blend blend, const Vertex corners[4]);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<DrawBatch> batches_;
};

// A renderer turns a draw list into pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list, int width, int height) = 0;
};

} // namespace stage
