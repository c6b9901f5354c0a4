// The sprite batcher for GL ES 2.0 / WebGL 1: one vertex buffer filled per frame, one
// draw call per batch of the draw list, pictures uploaded the first time they are drawn
// and kept for the rest of the run. Solid-colour batches sample a white texel.
//
// A texture is uploaded from its pixels, which it decodes when asked, or, for a host whose
// pictures the engine never decodes (a browser decodes them), through that host's
// uploader.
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

// Uploads textures whose pixels the engine does not hold.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // Whether the texture's contents are at hand; one that is not is left out of the frame
    // (still on its way, or not to be had).
    virtual bool ready(const Texture& texture) = 0;
    // Uploads the contents of a ready texture, in its format, into the GL texture bound to
    // TEXTURE_2D.
    virtual void upload(const Texture& texture) = 0;
};

class GlRenderer : public Renderer {
public:
    // Compiles the shaders; false (with the reason) when the context cannot serve them.
    bool init(const gl::Api& api, std::string* why);
    void render(const DrawList& list, int width, int height) override;
    // The same, but only the pixels within `box` are drawn anew: the rest of the target
    // keeps what it holds (a framebuffer that keeps its contents from frame to frame).
    void renderWithin(const DrawList& list, int width, int height, const PixelBox& box);
    // Draws the list's visible-area part over the frame just rendered, at the same place,
    // clipped to nothing but the framebuffer (and the box of a frame rendered within one):
    // what a host draws over the game's frame.
    void renderOver(const DrawList& list);
    // The play area of the frame just drawn, top row first.
    Image readPixels() const;
    // The whole framebuffer: the play area, the bars and whatever was drawn over them.
    Image readTarget() const;
    // With an uploader, every texture is uploaded through it instead of from its pixels.
    void setUploader(TextureUploader* uploader) { uploader_ = uploader; }

    const RenderStats& lastFrame() const { return stats_; }
    long totalUploads() const { return totalUploads_; }

private:
    unsigned textureFor(const Texture* texture);
    void uploadPixels(const Texture& texture);
    void useBlend(Blend blend);
    void drawPart(const std::vector<Vertex>& vertices, const std::vector<DrawBatch>& batches);
    // The whole framebuffer as the viewport, with the visible area's coordinates landing on
    // the play area: what lies beyond them lands in the bars.
    void mapOntoWholeTarget(const FrameTarget& target);
    // Pixels of the framebuffer from (x, y), counted from its bottom-left corner.
    Image read(int x, int y, int width, int height) const;

    gl::Api gl_;
    gl::GLuint program_ = 0, buffer_ = 0, white_ = 0;
    gl::GLint scaleLocation_ = -1, offsetLocation_ = -1;
    int visible_[2] = {0, 0}; // the last frame's
    int blend_ = -1;
    unsigned bound_ = 0;
    RenderStats stats_;
    long totalUploads_ = 0;
    TextureUploader* uploader_ = nullptr;
};

} // namespace stage
