// The sprite batcher for GL ES 2.0 / WebGL 1: one vertex buffer filled per frame, one
// draw call per batch of the draw list, pictures uploaded the first time they are drawn
// and kept for the rest of the run. Solid-colour batches sample a white texel.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/image.h"

#include <string>

namespace stage {

struct RenderStats {
    int drawCalls = 0;
    int textureUploads = 0; // this frame
    size_t vertices = 0;
};

class GlRenderer : public Renderer {
public:
    // Compiles the shaders; false (with the reason) when the context cannot serve them.
    bool init(const gl::Api& api, std::string* why);
    void render(const DrawList& list, int width, int height) override;
    // The play area of the frame just drawn, top row first.
    Image readPixels() const;

    const RenderStats& lastFrame() const { return stats_; }
    long totalUploads() const { return totalUploads_; }

private:
    unsigned textureFor(const Texture* texture);
    void useBlend(Blend blend);
    void drawPart(const std::vector<Vertex>& vertices, const std::vector<DrawBatch>& batches);

    gl::Api gl_;
    gl::GLuint program_ = 0, buffer_ = 0, white_ = 0;
    gl::GLint scaleLocation_ = -1, offsetLocation_ = -1;
    int visible_[2] = {0, 0}; // the last frame's
    int blend_ = -1;
    unsigned bound_ = 0;
    RenderStats stats_;
    long totalUploads_ = 0;
};

} // namespace stage
