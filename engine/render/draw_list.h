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
    uint32_t first; // first vertex, in its part's vertices
    uint32_t count; // vertices, a multiple of 3
    bool operator==(const DrawBatch&) const = default;
};

// A frame has two parts. The visible area's, clipped to it. And what lies beyond it, for
// a host that shows more than the visible area (the bars around a letterboxed play area):
// pictures' bleeds and a fade's shade, never inside the visible area, drawn first.
class DrawList {
public:
    // Keeps the memory, for the next frame.
    void clear() {
        for (Part* part : {&main_, &beyond_}) {
            part->vertices.clear();
            part->batches.clear();
        }
    }
    // Appends triangles, joining the previous batch when texture and blend match.
    void triangles(const Texture* texture, Blend blend, const Vertex* v, uint32_t count);
    void quad(const Texture* texture, Blend blend, const Vertex corners[4]);
    // The same, beyond the visible area.
    void beyondQuad(const Texture* texture, Blend blend, const Vertex corners[4]);

    const std::vector<Vertex>& vertices() const { return main_.vertices; }
    const std::vector<DrawBatch>& batches() const { return main_.batches; }
    const std::vector<Vertex>& beyondVertices() const { return beyond_.vertices; }
    const std::vector<DrawBatch>& beyondBatches() const { return beyond_.batches; }

private:
    struct Part {
        std::vector<Vertex> vertices;
        std::vector<DrawBatch> batches;
        void append(const Texture* texture, Blend blend, const Vertex* v, uint32_t count);
    };
    Part main_, beyond_;
    friend bool operator==(const DrawList& a, const DrawList& b);
};

// Two lists draw the same picture when both their parts hold the same batches, of the same
// pictures and blends, over the same vertices bit for bit.
bool operator==(const DrawList& a, const DrawList& b);

// Where a frame goes: a framebuffer of `width` by `height` pixels, and the part of it the
// visible area fills (origin top-left). Outside that part only the list's beyond part is
// drawn, over black.
struct FrameTarget {
    int width = 0, height = 0;
    int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;

    static FrameTarget whole(int width, int height) { return {width, height, 0, 0, width, height}; }
    bool operator==(const FrameTarget&) const = default;
    bool isWhole() const {
        return areaX == 0 && areaY == 0 && areaWidth == width && areaHeight == height;
    }
};

// A rectangle of a target's pixels, origin top-left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelBox&) const = default;
};

// The smallest box holding both; an empty one adds nothing.
PixelBox unite(const PixelBox& a, const PixelBox& b);

// Where in `target` the picture drawn from `after` can differ from the one drawn from
// `before`, lists of visible-area coordinates spanning `width` by `height`: around the
// triangles that differ, where each was and where it is (and two pixels more, for the
// pictures' filtering), or around every triangle of both when the lists differ in their
// batches (a picture, a blend, a triangle more or fewer). Empty when they draw the same.
PixelBox changedBox(const DrawList& before, const DrawList& after, const FrameTarget& target,
                    int width, int height);

// A renderer turns a draw list into pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the list, whose coordinates span width by height (the visible area), into the
    // target; with no target set, into a framebuffer of the visible area's own size.
    virtual void render(const DrawList& list, int width, int height) = 0;
    void setTarget(const FrameTarget& target) { target_ = target; }

protected:
    // The target, or the whole of a width by height framebuffer when none is set.
    FrameTarget targetFor(int width, int height) const {
        return target_.width > 0 ? target_ : FrameTarget::whole(width, height);
    }

private:
    FrameTarget target_;
};

} // namespace stage
