/*
 * Draws a DrawList through GL with one shader program, one vertex buffer and one white texel, all
 * made by init, which has to succeed before anything is drawn. A frame goes through renderWithin:
 * it clears, puts the GL state in order, sets the coordinate mapping and hands each vertex list to
 * drawPart, which fills the buffer and resolves textures as their batches come up. blend_ and
 * bound_ mirror GL state to skip redundant calls and are reset for each frame. renderOver and the
 * read-backs reuse the size stored by the last frame, so they belong after one.
 */
#include "engine/render/gl/gl_renderer.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <cstddef>

namespace stage {

using namespace gl;

namespace {

// GLSL 100: valid for GL ES 2.0 and WebGL 1 alike, and for a desktop compatibility context.
const char* const kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_scale;
uniform vec2 u_offset;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position * u_scale + u_offset, 0.0, 1.0);
}
)";

// Desktop GL contexts know no precision qualifiers before GLSL 1.30.
const char* const kFragmentSource = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_uv);
}
)";

// These numbers are bound to the shader's attribute names in init and used again for the pointers
// in drawPart, so both places must keep using this enum.
enum Attribute : GLuint { kPosition, kUv, kColor };

// Returns 0 on failure, and only then writes to `why`, which must not be null. A shader that
// compiles belongs to the caller, who deletes it.
GLuint compile(const Api& gl, GLenum type, const char* source, std::string* why) {
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, kCompileStatus, &ok);
    if (ok) return shader;
    // The zeroed buffer and the size passed one short keep the text terminated even if the driver
    // writes nothing.
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    *why = std::string("shader does not compile: ") + log;
    gl.DeleteShader(shader);
    return 0;
}

// Acts on whichever texture is bound to the 2D target, so the caller binds first.
void setSampling(const Api& gl) {
    // Pictures of any size (no mipmaps, clamped) are what GL ES 2.0 allows without
    // power-of-two sides.
    gl.TexParameteri(kTexture2D, kTextureMinFilter, kLinear);
    gl.TexParameteri(kTexture2D, kTextureMagFilter, kLinear);
    gl.TexParameteri(kTexture2D, kTextureWrapS, kClampToEdge);
    gl.TexParameteri(kTexture2D, kTextureWrapT, kClampToEdge);
}

// Keeps the top 5, 6 and 5 bits of red, green and blue and drops alpha. For example (255, 128, 0)
// gives 31, 32 and 0, packed as 0xFC00.
std::vector<uint16_t> packRgb565(const std::vector<uint8_t>& rgba) {
    std::vector<uint16_t> packed(rgba.size() / 4);
    for (size_t i = 0; i < packed.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        packed[i] = uint16_t((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3);
    }
    return packed;
}

// GL counts rows from the bottom.
int bottomOfArea(const FrameTarget& t) {
    // With a target 720 high and an area 600 high starting 20 rows from the top, the area starts
    // 100 rows from the bottom.
    return t.height - t.areaY - t.areaHeight;
}

} // namespace

bool GlRenderer::init(const Api& api, std::string* why) {
    gl_ = api;
    const GLuint vs = compile(gl_, kVertexShader, kVertexSource, why);
    if (!vs) return false;
    const GLuint fs = compile(gl_, kFragmentShader, kFragmentSource, why);
    if (!fs) {
        gl_.DeleteShader(vs);
        return false;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vs);
    gl_.AttachShader(program_, fs);
    // Attribute locations take effect at the next link, so they are bound before LinkProgram.
    gl_.BindAttribLocation(program_, kPosition, "a_position");
    gl_.BindAttribLocation(program_, kUv, "a_uv");
    gl_.BindAttribLocation(program_, kColor, "a_color");
    gl_.LinkProgram(program_);
    // GL keeps a deleted shader alive while it is attached to a program, so the handles can go
    // now, whether or not the link worked.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(program_, kLinkStatus, &linked);
    if (!linked) {
        char log[1024] = {};
        gl_.GetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
        *why = std::string("shaders do not link: ") + log;
        return false;
    }
    // Uniform1i writes to the program in use, so this comes before the sampler is pointed at
    // texture unit 0.
    gl_.UseProgram(program_);
    scaleLocation_ = gl_.GetUniformLocation(program_, "u_scale");
    offsetLocation_ = gl_.GetUniformLocation(program_, "u_offset");
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "u_texture"), 0);
    gl_.GenBuffers(1, &buffer_);

    // Sampling white multiplies the vertex colour by one, which lets the same shader draw batches
    // with and without a picture.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.ActiveTexture(kTexture0);
    gl_.BindTexture(kTexture2D, white_);
    // Rows are uploaded without padding. A 16-bit picture 3 pixels wide has 6-byte rows, where
    // GL's default alignment of 4 would step by 8. The setting stays in force for the later
    // uploads in uploadPixels.
    gl_.PixelStorei(kUnpackAlignment, 1);
    gl_.TexImage2D(kTexture2D, 0, kRgba, 1, 1, 0, kRgba, kUnsignedByte, white);
    setSampling(gl_);
    return true;
}

// Gives the GL texture to draw with, uploading it on first use. The handle is kept in the texture
// itself, so later calls return early; 0 means there is nothing to draw yet.
unsigned GlRenderer::textureFor(const Texture* texture) {
    if (!texture) return white_;
    if (texture->gpuHandle) return texture->gpuHandle;
    if (texture->width <= 0 || texture->height <= 0) return 0;
    // A texture that fails here keeps a zero handle, so it is asked for again the next time a
    // batch uses it.
    if (uploader_ ? !uploader_->ready(*texture) : texture->loadPixels().empty()) return 0;
    gl_.GenTextures(1, &texture->gpuHandle);
    // bound_ follows the bind made for the upload, so drawPart does not bind the same texture
    // twice.
    gl_.BindTexture(kTexture2D, bound_ = texture->gpuHandle);
    if (uploader_)
        uploader_->upload(*texture);
    else
        uploadPixels(*texture);
    setSampling(gl_);
    // stats_ starts over with each frame, while totalUploads_ keeps counting.
    ++stats_.textureUploads;
    ++totalUploads_;
    return texture->gpuHandle;
}

void GlRenderer::uploadPixels(const Texture& texture) {
    const std::vector<uint8_t>& pixels = texture.loadPixels();
    if (texture.format == PixelFormat::Rgb565) {
        // Half the memory of RGBA; the page's colours are ones that 16 bits keep exactly.
        const std::vector<uint16_t> packed = packRgb565(pixels);
        // GL ES 2.0 wants the internal format to equal the pixel format, hence kRgb in both
        // places.
        gl_.TexImage2D(kTexture2D, 0, kRgb, texture.width, texture.height, 0, kRgb,
                       kUnsignedShort565, packed.data());
    } else {
        gl_.TexImage2D(kTexture2D, 0, kRgba, texture.width, texture.height, 0, kRgba, kUnsignedByte,
                       pixels.data());
    }
    // TexImage2D has copied its input by the time it returns, so nothing in GL still points at
    // these pixels.
    texture.dropPixels(); // the GL copy is the one that is drawn
}

void GlRenderer::useBlend(Blend blend) {
    // renderWithin sets blend_ to -1, which matches no mode, so the first batch of a frame always
    // reaches GL. Additive gives source * alpha + destination; otherwise the destination is scaled
    // by 1 - alpha.
    if (blend_ == int(blend)) return;
    blend_ = int(blend);
    // The frame's own alpha stays opaque, so a read-back or a compositor sees what we see.
    gl_.BlendFuncSeparate(kSrcAlpha, blend == Blend::Additive ? kOne : kOneMinusSrcAlpha, kZero,
                          kOne);
}

void GlRenderer::render(const DrawList& list, int width, int height) {
    const FrameTarget t = targetFor(width, height);
    renderWithin(list, width, height, {0, 0, t.width, t.height});
}

void GlRenderer::renderWithin(const DrawList& list, int width, int height, const PixelBox& box) {
    // Reset before the early return below, so a frame that draws nothing reports zeros.
    stats_ = {};
    visible_[0] = width;
    visible_[1] = height;
    const FrameTarget t = targetFor(width, height);
    const int area[4] = {t.areaX, bottomOfArea(t), t.areaWidth, t.areaHeight};
    // The scissor keeps the clear and every draw within the box: inside it the pixels come
    // out as a whole frame's would, outside it they stay.
    if (box == PixelBox{0, 0, t.width, t.height}) {
        // The scissor state outlives this call, which is what holds a later renderOver to the same
        // box.
        gl_.Disable(kScissorTest);
    } else {
        gl_.Enable(kScissorTest);
        // The box counts rows from the top and GL from the bottom: in a target 720 high, a box at
        // y 100 and 50 high starts at GL row 570.
        gl_.Scissor(box.x, t.height - box.y - box.height, box.width, box.height);
    }
    // Clear ignores the viewport but obeys the scissor, so the bars turn black as well, as far as
    // the box reaches.
    gl_.Viewport(0, 0, t.width, t.height);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(kColorBufferBit);
    // Without a visible size the scales below would divide by zero; such a frame stays cleared.
    if (width <= 0 || height <= 0 || t.areaWidth <= 0 || t.areaHeight <= 0) return;

    gl_.Disable(kDepthTest);
    gl_.Disable(kCullFace);
    gl_.Enable(kBlend);
    // Other code sharing the context may have changed blending or bindings since the last frame,
    // so both cached values are set to ones no drawable batch can match.
    blend_ = -1;
    gl_.UseProgram(program_);
    gl_.ActiveTexture(kTexture0);
    gl_.BindBuffer(kArrayBuffer, buffer_);
    bound_ = 0;
    // Drawn first, so the visible area's part lands on top wherever the two meet.
    if (!t.isWhole() && !list.beyondBatches().empty()) {
        mapOntoWholeTarget(t);
        drawPart(list.beyondVertices(), list.beyondBatches());
    }
    // The viewport clips the visible area's part to the play area.
    gl_.Viewport(area[0], area[1], area[2], area[3]);
    // Takes 0..width and 0..height to -1..1: with a width of 800, x 600 becomes 600 * 2 / 800 - 1
    // = 0.5. Y is not flipped, as the vertices already count upwards.
    gl_.Uniform2f(scaleLocation_, 2.0f / float(width), 2.0f / float(height));
    gl_.Uniform2f(offsetLocation_, -1.0f, -1.0f);
    // Counts the visible part only, although drawCalls includes the part beyond it and any
    // renderOver.
    stats_.vertices = list.vertices().size();
    drawPart(list.vertices(), list.batches());
}

void GlRenderer::mapOntoWholeTarget(const FrameTarget& t) {
    gl_.Viewport(0, 0, t.width, t.height);
    // Visible units are scaled to pixels of the play area, then to clip space. With 400 units
    // across an area 800 wide at x 100 in a target of 1000, the scale is 0.004 and the offset
    // -0.8, so x 0 lands on pixel 100 and x 400 on pixel 900.
    gl_.Uniform2f(scaleLocation_, 2.0f * float(t.areaWidth) / float(visible_[0]) / float(t.width),
                  2.0f * float(t.areaHeight) / float(visible_[1]) / float(t.height));
    gl_.Uniform2f(offsetLocation_, 2.0f * float(t.areaX) / float(t.width) - 1.0f,
                  2.0f * float(bottomOfArea(t)) / float(t.height) - 1.0f);
}

// Sets only the viewport and the mapping; program, buffer, blending and scissor are those
// renderWithin left, so no other GL work may change them in between.
void GlRenderer::renderOver(const DrawList& list) {
    const FrameTarget t = targetFor(visible_[0], visible_[1]);
    if (visible_[0] <= 0 || visible_[1] <= 0 || t.areaWidth <= 0 || t.areaHeight <= 0) return;
    mapOntoWholeTarget(t);
    drawPart(list.vertices(), list.batches());
}

void GlRenderer::drawPart(const std::vector<Vertex>& vertices,
                          const std::vector<DrawBatch>& batches) {
    if (batches.empty()) return;
    // Replaces the buffer's whole contents; draws already issued still use the old data, so one
    // buffer serves several parts in a frame.
    gl_.BufferData(kArrayBuffer, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                   kStreamDraw);
    const auto stride = GLsizei(sizeof(Vertex));
    gl_.EnableVertexAttribArray(kPosition);
    gl_.EnableVertexAttribArray(kUv);
    gl_.EnableVertexAttribArray(kColor);
    // The pointers refer to the buffer bound at this moment and give byte offsets into it, not
    // addresses.
    gl_.VertexAttribPointer(kPosition, 2, kFloat, 0, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl_.VertexAttribPointer(kUv, 2, kFloat, 0, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // The 1 asks for normalising, so colour bytes 0..255 reach the shader as 0..1.
    gl_.VertexAttribPointer(kColor, 4, kUnsignedByte, 1, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, r)));
    for (const DrawBatch& batch : batches) {
        // This may upload in the middle of a frame and change the binding, so it comes before the
        // comparison with bound_.
        const unsigned texture = textureFor(batch.texture);
        if (!texture) continue; // a picture without pixels draws nothing
        if (texture != bound_) gl_.BindTexture(kTexture2D, bound_ = texture);
        useBlend(batch.blend);
        // first and count are in vertices, not bytes.
        gl_.DrawArrays(kTriangles, GLint(batch.first), GLsizei(batch.count));
        ++stats_.drawCalls;
    }
}

Image GlRenderer::readPixels() const {
    const FrameTarget t = targetFor(visible_[0], visible_[1]);
    return read(t.areaX, bottomOfArea(t), t.areaWidth, t.areaHeight);
}

Image GlRenderer::readTarget() const {
    const FrameTarget t = targetFor(visible_[0], visible_[1]);
    return read(0, 0, t.width, t.height);
}

Image GlRenderer::read(int x, int y, int width, int height) const {
    Image image(width, height);
    // With an empty area there is no first byte to point at, and GL is not called.
    if (image.pixels.empty()) return image;
    std::vector<uint8_t> rows(image.pixels.size());
    // Rows arrive without padding, as the stride below assumes.
    gl_.PixelStorei(kPackAlignment, 1);
    gl_.ReadPixels(x, y, image.width, image.height, kRgba, kUnsignedByte, rows.data());
    // GL counts rows from the bottom.
    const size_t stride = size_t(image.width) * 4;
    // The rows are turned over: in a picture 3 high, image row 0 comes from GL row 2.
    for (int row = 0; row < image.height; ++row)
        std::copy_n(&rows[size_t(image.height - 1 - row) * stride], stride, image.at(0, row));
    return image;
}

} // namespace stage
