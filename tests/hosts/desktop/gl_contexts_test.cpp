// The GL renderer in real contexts (Mesa through SDL's offscreen driver, no X server):
// its shaders build on GL ES 2.0 and on a desktop compatibility context, and it draws
// what the software renderer draws, from the same draw list.
#include "engine/core/geometry.h"
#include "engine/core/texture_cache.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/software/software_renderer.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace stage;

namespace {

// Red tells the 4-pixel cells apart, green climbs with x and blue with y, so a flipped, swapped or
// shifted texture shows up in the comparison. The right half is half transparent, to exercise
// blending. With side 32, pixel (4, 0) is dark: 4/4 + 0/4 = 1 is odd, giving 40, 31, 0, 255.
Texture checker(int side) {
    Texture t;
    t.name = "checker";
    t.width = t.height = side;
    t.pixels.resize(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &t.pixels[(size_t(y) * size_t(side) + size_t(x)) * 4];
            const bool dark = ((x / 4) + (y / 4)) % 2;
            p[0] = dark ? 40 : 230;
            p[1] = uint8_t(x * 255 / side);
            p[2] = uint8_t(y * 255 / side);
            p[3] = x < side / 2 ? 255 : 128;
        }
    return t;
}

// Spans corners a to b, with v running from 1 at a.y to 0 at b.y. The white vertices leave the
// texture's colours alone, so only alpha scales the result.
void quad(DrawList& list, const Texture* t, Vec2 a, Vec2 b, uint8_t alpha, Blend blend) {
    const Vertex v[4] = {{a.x, a.y, 0, 1, 255, 255, 255, alpha},
                         {b.x, a.y, 1, 1, 255, 255, 255, alpha},
                         {a.x, b.y, 0, 0, 255, 255, 255, alpha},
                         {b.x, b.y, 1, 0, 255, 255, 255, alpha}};
    list.quad(t, blend, v);
}

} // namespace

TEST(GlContexts, DrawWhatTheSoftwareRendererDraws) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        const char* name;
        int profile;
    };
    Texture picture = checker(32);
    Texture spare = checker(8);
    DrawList list;
    // No texture here: colour and alpha run from opaque red at y 10 to half-transparent blue at y
    // 110, which tests interpolation between vertices.
    const Vertex solid[4] = {{10, 10, 0, 0, 200, 40, 40, 255},
                             {150, 10, 0, 0, 200, 40, 40, 255},
                             {10, 110, 0, 0, 40, 40, 200, 128},
                             {150, 110, 0, 0, 40, 40, 200, 128}};
    list.quad(nullptr, Blend::Alpha, solid);
    quad(list, &picture, {20, 20}, {120, 100}, 255, Blend::Alpha);
    // Overlaps the quad before it, so adding and alpha blending meet on the same pixels.
    quad(list, &picture, {60, 5}, {155, 70}, 160, Blend::Additive);
    quad(list, &spare, {0, 60}, {40, 120}, 255, Blend::Alpha);
    SoftwareRenderer software;
    software.render(list, 160, 120);

    for (const Case c : {Case{"GL ES 2.0", SDL_GL_CONTEXT_PROFILE_ES},
                         Case{"compatibility", SDL_GL_CONTEXT_PROFILE_COMPATIBILITY}}) {
        SCOPED_TRACE(c.name);
        SDL_GL_ResetAttributes();
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set first: 2.0 for ES, 2.1 for compatibility.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, c.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION,
                            c.profile == SDL_GL_CONTEXT_PROFILE_ES ? 0 : 1);
        // Left open to the end of the process: unloading Mesa early upsets leak checkers.
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 160, 120, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no " << c.name << " context: " << SDL_GetError();
        gl::Api api;
        std::string why;
        ASSERT_TRUE(gl::load(
            api, [](const char* n) { return SDL_GL_GetProcAddress(n); }, &why))
            << why;
        GlRenderer renderer;
        ASSERT_TRUE(renderer.init(api, &why)) << why;
        // A handle means something only in the context that made it; one kept from the previous
        // case would pass for an upload already done.
        picture.gpuHandle = spare.gpuHandle = 0; // new context, new textures
        renderer.setTarget(stage::FrameTarget::whole(160, 120));
        renderer.render(list, 160, 120);
        // Each quad differs from the one before in texture or blend, so none can share a draw
        // call. The picture is drawn twice but uploaded once.
        EXPECT_EQ(renderer.lastFrame().drawCalls, 4);
        EXPECT_EQ(renderer.lastFrame().textureUploads, 2);
        const Image gl = renderer.readPixels();
        const ImageDifference d = compareImages(gl, software.image(), 8);
        ASSERT_TRUE(d.sameSize);
        // Up to 192 of the 19200 pixels may differ by more than 8, leaving room for rounding and
        // edges; the mean below catches a slight shift spread over the whole image.
        EXPECT_LE(d.pixelsOver, 160 * 120 / 100) << "worst " << d.maxChannel;
        EXPECT_LT(d.meanChannel, 1.0);
    }
}
