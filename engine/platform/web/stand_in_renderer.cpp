/*
 * Draws a list of triangles from one vertex buffer, changing only texture and blending between
 * batches. init must succeed first, with a GL context current, as it makes the program, buffer and
 * white texture that render uses. setTarget gives the viewport in pixels, while render's width and
 * height are the units the vertices are in. Textures are uploaded when first drawn and keep their
 * handle themselves.
 */
#include "engine/platform/web/stand_in_renderer.h"

#include "engine/core/texture.h"

#include <GLES2/gl2.h>
#include <cstddef>

namespace stage::web {
namespace {
// With u_scale at 2 / size, positions from 0 to the size become -1 to 1: at a width of 320, x =
// 160 gives 160 * 2 / 320 - 1 = 0. Nothing flips y, so it grows upwards.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
})";
// The precision line is required: GLSL ES gives fragment shaders no default precision for floats.
const char* const kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_uv); })";

// Returns 0 on failure, which is never the name of a real shader.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

// Acts on the texture bound at the time. WebGL 1 samples a texture whose sides are not powers of
// two as black unless it clamps and uses no mipmaps, and the GL defaults do neither.
void sampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
} // namespace

bool StandInRenderer::init(std::string* why) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) {
        *why = "the shaders do not compile";
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Bound before the link, because locations take effect only there; render relies on 0, 1 and
    // 2.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    glUseProgram(program_);
    scale_ = glGetUniformLocation(program_, "u_scale");
    glGenBuffers(1, &buffer_);
    // Multiplying by white leaves the vertex colour as it is, so batches without a texture need no
    // second shader.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    sampling();
    return true;
}

void StandInRenderer::setTarget(int width, int height) {
    framebuffer_[0] = width;
    framebuffer_[1] = height;
}

// Leaves a newly uploaded texture bound. A result of 0 means there are no pixels to upload and no
// handle yet, and render skips the batch.
unsigned StandInRenderer::textureFor(const Texture* texture) {
    if (!texture)
        return white_;
    if (texture->gpuHandle)
        return texture->gpuHandle;
    if (texture->pixels.empty())
        return 0;
    // The handle is written back into the caller's texture, so the next draw returns early above.
    auto* slot = const_cast<Texture*>(texture);
    glGenTextures(1, &slot->gpuHandle);
    glBindTexture(GL_TEXTURE_2D, slot->gpuHandle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width, texture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels.data());
    sampling();
    return slot->gpuHandle;
}

void StandInRenderer::render(const DrawList& list, int width, int height) {
    glViewport(0, 0, framebuffer_[0], framebuffer_[1]);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Tested after the clear, so an empty list still gives a black frame, and before the divisions
    // by width and height below.
    if (list.batches().empty() || width <= 0 || height <= 0)
        return;
    glEnable(GL_BLEND);
    glUseProgram(program_);
    glUniform2f(scale_, 2.0f / float(width), 2.0f / float(height));
    const auto& v = list.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    for (GLuint a : {0u, 1u, 2u})
        glEnableVertexAttribArray(a);
    // The last argument is a byte offset into the bound buffer, so buffer_ must be bound before
    // these calls.
    glVertexAttribPointer(0, 2, GL_FLOAT, 0, stride, (const void*)offsetof(Vertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, 0, stride, (const void*)offsetof(Vertex, u));
    // Normalised, unlike the two above: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, 1, stride, (const void*)offsetof(Vertex, r));
    for (const DrawBatch& batch : list.batches()) {
        const unsigned texture = textureFor(batch.texture);
        if (!texture)
            continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        // Colours are not premultiplied: at alpha 0.5 a normal batch gives half source plus half
        // destination, an additive one half source plus all of the destination. The second pair
        // keeps the destination's alpha at the 1 it was cleared to.
        glBlendFuncSeparate(GL_SRC_ALPHA,
                            batch.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA,
                            GL_ZERO, GL_ONE);
        glDrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
    }
}

} // namespace stage::web
