// The part of OpenGL ES 2.0 (and so WebGL 1) that the renderer uses, as a table of
// function pointers filled through the host's loader. Nothing links against a GL
// library, and a test can fill the table with fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#if defined(_WIN32)
// Windows GL entry points use this calling convention. On 32-bit x86 a call through a pointer
// declared without it would leave the stack unbalanced, so fakes put in the table need it too.
#define STAGE_GL_CALL __stdcall
#else
#define STAGE_GL_CALL
#endif

namespace stage::gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLfloat = float;
using GLchar = char;
using GLsizeiptr = std::ptrdiff_t;

// The values from here to kLinkStatus are fixed by the GL standard and go to the driver as they
// are, so none may be renumbered. In this mode each three vertices make a separate triangle, which
// is why a batch's count is a multiple of 3.
constexpr GLenum kTriangles = 0x0004;
constexpr GLenum kZero = 0, kOne = 1;
// As source and destination factors, a source alpha of 0.25 takes a quarter of the new colour and
// three quarters of what is there. With kOne as the destination factor the new colour is added
// instead.
constexpr GLenum kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
// Switches for Enable and Disable. The scissor test limits Clear as well as draws, so a box left
// enabled also cuts the next clear.
constexpr GLenum kBlend = 0x0BE2, kDepthTest = 0x0B71, kCullFace = 0x0B44, kScissorTest = 0x0C11;
// Row alignment in bytes, for uploads and for ReadPixels respectively. GL starts with 4: a 3-pixel
// RGB row of 9 bytes is then taken to span 12, so tightly packed rows need 1.
constexpr GLenum kUnpackAlignment = 0x0CF5, kPackAlignment = 0x0D05;
// ActiveTexture takes kTexture0 + n, while a sampler's Uniform1i takes the plain n.
constexpr GLenum kTexture2D = 0x0DE1, kTexture0 = 0x84C0;
constexpr GLenum kUnsignedByte = 0x1401, kFloat = 0x1406;
// ES 2.0 converts nothing on upload, so TexImage2D's internalFormat and format must be the same
// one of these.
constexpr GLenum kRgb = 0x1907, kRgba = 0x1908;
// Packs a pixel into two bytes and goes only with kRgb. A row of 5 pixels is 10 bytes, so the
// unpack alignment matters here too.
constexpr GLenum kUnsignedShort565 = 0x8363;
constexpr GLenum kVendor = 0x1F00, kRenderer = 0x1F01, kVersion = 0x1F02;
// The minifying filter starts out as one that needs mipmaps. A texture with only level 0 samples
// as black until that filter is set to this or another without mipmaps.
constexpr GLenum kLinear = 0x2601;
constexpr GLenum kTextureMagFilter = 0x2800, kTextureMinFilter = 0x2801;
// In ES 2.0 and WebGL 1, a texture whose sides are not powers of two, say 300 by 200, samples as
// black unless both directions clamp, since wrapping starts out as repeat.
constexpr GLenum kTextureWrapS = 0x2802, kTextureWrapT = 0x2803, kClampToEdge = 0x812F;
constexpr GLbitfield kColorBufferBit = 0x4000;
constexpr GLenum kArrayBuffer = 0x8892, kStreamDraw = 0x88E0;
constexpr GLenum kFragmentShader = 0x8B30, kVertexShader = 0x8B31;
// Compiling and linking return nothing; failure shows only as 0 read for these, the first through
// GetShaderiv and the second through GetProgramiv.
constexpr GLenum kCompileStatus = 0x8B81, kLinkStatus = 0x8B82;

// X(return type, name without the gl prefix, parameter list)
#define STAGE_GL_FUNCTIONS(X)                                                                      \
    X(void, ActiveTexture, (GLenum texture))                                                       \
    X(void, AttachShader, (GLuint program, GLuint shader))                                         \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name))                \
    X(void, BindBuffer, (GLenum target, GLuint buffer))                                            \
    X(void, BindTexture, (GLenum target, GLuint texture))                                          \
    X(void, BlendFuncSeparate, (GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha))   \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))          \
    X(void, Clear, (GLbitfield mask))                                                              \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                              \
    X(void, CompileShader, (GLuint shader))                                                        \
    X(GLuint, CreateProgram, ())                                                                   \
    X(GLuint, CreateShader, (GLenum type))                                                         \
    X(void, DeleteShader, (GLuint shader))                                                         \
    X(void, Disable, (GLenum cap))                                                                 \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                 \
    X(void, Enable, (GLenum cap))                                                                  \
    X(void, EnableVertexAttribArray, (GLuint index))                                               \
    X(void, Finish, ())                                                                            \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                             \
    X(void, GenTextures, (GLsizei n, GLuint * textures))                                           \
    X(GLenum, GetError, ())                                                                        \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei * length, GLchar * log))     \
    X(void, GetProgramiv, (GLuint program, GLenum name, GLint * value))                            \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei * length, GLchar * log))       \
    X(void, GetShaderiv, (GLuint shader, GLenum name, GLint * value))                              \
    X(const unsigned char*, GetString, (GLenum name))                                              \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                             \
    X(void, LinkProgram, (GLuint program))                                                         \
    X(void, PixelStorei, (GLenum name, GLint value))                                               \
    X(void, ReadPixels,                                                                            \
      (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels))          \
    X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h))                                     \
    X(void, ShaderSource,                                                                          \
      (GLuint shader, GLsizei count, const GLchar* const* text, const GLint* length))              \
    X(void, TexImage2D,                                                                            \
      (GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,       \
       GLenum format, GLenum type, const void* pixels))                                            \
    X(void, TexParameteri, (GLenum target, GLenum name, GLint value))                              \
    X(void, Uniform1i, (GLint location, GLint value))                                              \
    X(void, Uniform2f, (GLint location, GLfloat x, GLfloat y))                                     \
    X(void, UseProgram, (GLuint program))                                                          \
    X(void, VertexAttribPointer,                                                                   \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,                \
       const void* offset))                                                                        \
    X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))

// Has one pointer for each entry of STAGE_GL_FUNCTIONS, so a function added to that list gets its
// member here without further edits. The pointers start null, and calling one before it is filled
// is undefined.
struct Api {
// The entry for Clear, for instance, becomes a member named Clear, pointing to a function that
// takes a GLbitfield and returns void. The parameter list carries its own parentheses, so its
// commas don't split the macro's arguments.
#define STAGE_GL_MEMBER(ret, name, params) ret(STAGE_GL_CALL* name) params = nullptr;
    STAGE_GL_FUNCTIONS(STAGE_GL_MEMBER)
#undef STAGE_GL_MEMBER
};

using ProcLoader = void* (*)(const char* name);

// Fills every entry as "gl" + name; false, naming the first one missing, if any is.
bool load(Api& api, ProcLoader loader, std::string* missing);

} // namespace stage::gl
