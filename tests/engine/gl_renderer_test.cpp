// The GL sprite batcher against a fake GL table: what it asks of GL per frame.
#include "engine/core/files.h"
#include "engine/core/texture_cache.h"
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace stage;
using namespace stage::gl;

namespace {

// One DrawArrays call with the GL state in force at that moment. GL itself is handed only first
// and count, so the texture, blend factor and viewport are copied from the fake's current state.
struct Draw {
    GLint first;
    GLsizei count;
    GLuint texture;
    GLenum blendDst;
    std::array<GLint, 4> viewport;
};

// What the fake GL saw; reset by every test.
struct FakeGl {
    std::vector<Draw> draws;
    std::map<GLuint, std::pair<int, int>> uploads;       // texture: width, height
    std::map<GLuint, std::pair<GLenum, GLenum>> formats; // texture: format, type
    std::vector<uint16_t> last565;                       // the pixels of the last 16-bit upload
    GLuint bound = 0, nextName = 1;
    GLenum blendDst = 0;
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissor{};
    bool scissoring = false;
    std::vector<bool> clearsScissored; // for each clear, whether the scissor held it
    // Counts calls, whether or not the factor differs from the one before.
    int blendChanges = 0, clears = 0;
    bool compiles = true;
    // Draws leave this untouched: a test fills it by hand for ReadPixels, and fbWidth is its row
    // length in pixels.
    std::vector<uint8_t> framebuffer; // bottom row first, as GL keeps it
    int fbWidth = 0;
};
// Global because the entries of the table capture nothing and have to reach it by name. Each table
// made by fakeApi() therefore records into this same object.
FakeGl fake;

Api fakeApi() {
    Api a;
    // Every entry the renderer may call; the ones that matter record what they saw.
    a.ActiveTexture = [](GLenum) {};
    a.AttachShader = [](GLuint, GLuint) {};
    a.BindAttribLocation = [](GLuint, GLuint, const GLchar*) {};
    a.BindBuffer = [](GLenum, GLuint) {};
    a.BindTexture = [](GLenum, GLuint t) { fake.bound = t; };
    a.BlendFuncSeparate = [](GLenum, GLenum dst, GLenum, GLenum) {
        fake.blendDst = dst;
        ++fake.blendChanges;
    };
    a.BufferData = [](GLenum, GLsizeiptr, const void*, GLenum) {};
    a.Clear = [](GLbitfield) {
        ++fake.clears;
        fake.clearsScissored.push_back(fake.scissoring);
    };
    a.ClearColor = [](GLfloat, GLfloat, GLfloat, GLfloat) {};
    a.CompileShader = [](GLuint) {};
    a.CreateProgram = []() -> GLuint { return fake.nextName++; };
    a.CreateShader = [](GLenum) -> GLuint { return fake.nextName++; };
    a.DeleteShader = [](GLuint) {};
    a.Disable = [](GLenum cap) {
        if (cap == kScissorTest) fake.scissoring = false;
    };
    a.DrawArrays = [](GLenum, GLint first, GLsizei count) {
        fake.draws.push_back({first, count, fake.bound, fake.blendDst, fake.viewport});
    };
    a.Enable = [](GLenum cap) {
        if (cap == kScissorTest) fake.scissoring = true;
    };
    a.EnableVertexAttribArray = [](GLuint) {};
    a.Finish = []() {};
    a.GenBuffers = [](GLsizei, GLuint* b) { *b = fake.nextName++; };
    a.GenTextures = [](GLsizei, GLuint* t) { *t = fake.nextName++; };
    a.GetError = []() -> GLenum { return 0; };
    a.GetProgramInfoLog = [](GLuint, GLsizei, GLsizei*, GLchar*) {};
    a.GetProgramiv = [](GLuint, GLenum, GLint* v) { *v = 1; };
    a.GetShaderInfoLog = [](GLuint, GLsizei size, GLsizei*, GLchar* log) {
        std::snprintf(log, size_t(size), "%s", "0:3: syntax error");
    };
    a.GetShaderiv = [](GLuint, GLenum, GLint* v) { *v = fake.compiles; };
    a.GetString = [](GLenum) -> const unsigned char* { return nullptr; };
    a.GetUniformLocation = [](GLuint, const GLchar*) -> GLint { return 0; };
    a.LinkProgram = [](GLuint) {};
    a.PixelStorei = [](GLenum, GLint) {};
    a.ReadPixels = [](GLint x, GLint y, GLsizei w, GLsizei h, GLenum, GLenum, void* out) {
        auto* bytes = static_cast<uint8_t*>(out);
        for (int row = 0; row < h; ++row)
            std::memcpy(bytes + size_t(row) * size_t(w) * 4,
                        &fake.framebuffer[(size_t(y + row) * size_t(fake.fbWidth) + size_t(x)) * 4],
                        size_t(w) * 4);
    };
    a.Scissor = [](GLint x, GLint y, GLsizei w, GLsizei h) { fake.scissor = {x, y, w, h}; };
    a.ShaderSource = [](GLuint, GLsizei, const GLchar* const*, const GLint*) {};
    a.TexImage2D = [](GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum format, GLenum type,
                      const void* data) {
        fake.uploads[fake.bound] = {w, h};
        fake.formats[fake.bound] = {format, type};
        if (type == kUnsignedShort565) {
            const auto* p = static_cast<const uint16_t*>(data);
            fake.last565.assign(p, p + size_t(w) * size_t(h));
        }
    };
    a.TexParameteri = [](GLenum, GLenum, GLint) {};
    a.Uniform1i = [](GLint, GLint) {};
    a.Uniform2f = [](GLint, GLfloat, GLfloat) {};
    a.UseProgram = [](GLuint) {};
    a.VertexAttribPointer = [](GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) {};
    a.Viewport = [](GLint x, GLint y, GLsizei w, GLsizei h) { fake.viewport = {x, y, w, h}; };
    return a;
}

Texture picture(const char* name, int side) {
    Texture t;
    t.name = name;
    t.width = t.height = side;
    t.pixels.assign(size_t(side) * size_t(side) * 4, 255);
    return t;
}

// Adds a white 8x8 square at the origin, with v = 1 along y = 0 and v = 0 along y = 8. The square
// becomes six vertices in the list. A null texture is drawn with the renderer's white texel.
void quad(DrawList& list, const Texture* t, Blend blend = Blend::Alpha) {
    const Vertex v[4] = {{0, 0, 0, 1, 255, 255, 255, 255},
                         {8, 0, 1, 1, 255, 255, 255, 255},
                         {0, 8, 0, 0, 255, 255, 255, 255},
                         {8, 8, 1, 0, 255, 255, 255, 255}};
    list.quad(t, blend, v);
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before init, because init already calls into the fake and its names and bound
        // texture must start fresh.
        fake = FakeGl{};
        std::string why;
        ASSERT_TRUE(renderer.init(fakeApi(), &why)) << why;
        white = fake.bound; // init leaves the white texel bound
        // Drops the upload of the white texel, so that a test finds only its own pictures here.
        // The other records of init stay.
        fake.uploads.clear();
    }
    GlRenderer renderer;
    GLuint white = 0;
};

// A picture of the cache is decoded for its upload and its pixels let go after it: the
// GL copy is the one drawn. Asked for again, the pixels are decoded anew.
TEST_F(GlRendererTest, UploadedPicturesLeaveNoPixelsInTheCache) {
    // The cache is shared by the whole process, so it is emptied before and after, and deferring
    // is switched off again for the tests that follow.
    TextureCache& cache = TextureCache::shared();
    cache.clear();
    // Must be on before get(), so that the texture arrives with its size but no pixels.
    cache.setDeferPixels(true);
    Files::setRoot(TEST_DATA_DIR "/pictures");
    const Texture* box = cache.get("box_100x50.png")->texture;
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->pixels.empty());
    DrawList list;
    quad(list, box);
    renderer.render(list, 64, 64);
    EXPECT_EQ(fake.uploads.size(), 1u);
    EXPECT_EQ(box->pixels.capacity(), 0u); // the memory itself given back
    // Four bytes for each of 100 x 50 pixels: 20000.
    EXPECT_EQ(box->loadPixels().size(), 100u * 50 * 4);
    renderer.render(list, 64, 64); // uploaded already: nothing decoded or uploaded again
    EXPECT_EQ(fake.uploads.size(), 1u);
    cache.clear();
    cache.setDeferPixels(false);
}

// An opaque backdrop page is stored in 16 bits a pixel: half the memory. Its colours are
// ones that 16 bits keep, so packing them loses nothing.
TEST_F(GlRendererTest, SixteenBitPagesArePackedAsTheyAreUploaded) {
    Texture backdrop = picture("backdrop.png", 2);
    backdrop.format = PixelFormat::Rgb565;
    // Four RGBA pixels: white, black, (132, 130, 8) and (0, 4, 255).
    backdrop.pixels = {255, 255, 255, 255, 0, 0, 0, 255, 132, 130, 8, 255, 0, 4, 255, 255};
    // Keeps the default format, which shows that the storage is chosen for each texture and not
    // for the frame.
    Texture label = picture("label.png", 2);
    DrawList list;
    quad(list, &backdrop);
    quad(list, &label);
    renderer.render(list, 64, 64);
    // The handle is looked up after render(), which is what gives the texture its GL name.
    EXPECT_EQ(fake.formats[GLuint(backdrop.gpuHandle)], std::make_pair(kRgb, kUnsignedShort565));
    EXPECT_EQ(fake.formats[GLuint(label.gpuHandle)], std::make_pair(kRgba, kUnsignedByte));
    // Red takes the top 5 bits, green 6, blue 5. For (132, 130, 8) that is 16 << 11 | 32 << 5 | 1
    // = 0x8401; for (0, 4, 255) it is 1 << 5 | 31 = 0x003F.
    EXPECT_EQ(fake.last565, (std::vector<uint16_t>{0xFFFF, 0x0000, 0x8401, 0x003F}));
}

} // namespace

// A change of texture or blend starts a new batch, so six quads make five. The last wall quad may
// not join the first batch, as it would then be drawn beneath the quads between them.
TEST_F(GlRendererTest, OneDrawCallPerBatchInListOrder) {
    Texture wall = picture("wall.png", 4), guard = picture("guard.png", 2);
    DrawList list;
    quad(list, &wall);
    quad(list, &wall); // joins the batch before
    quad(list, &guard);
    quad(list, nullptr);
    quad(list, &guard, Blend::Additive);
    quad(list, &wall);
    ASSERT_EQ(list.batches().size(), 5u);
    renderer.render(list, 64, 48);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 5);
    ASSERT_EQ(fake.draws.size(), 5u);
    const GLuint wallName = GLuint(wall.gpuHandle), guardName = GLuint(guard.gpuHandle);
    // first and count are in vertices, six a quad: the two joined wall quads take 0 to 11, and the
    // later batches start at 12, 18, 24 and 30. The viewport is not compared.
    const Draw expected[] = {{0, 12, wallName, kOneMinusSrcAlpha},
                             {12, 6, guardName, kOneMinusSrcAlpha},
                             {18, 6, white, kOneMinusSrcAlpha},
                             {24, 6, guardName, kOne},
                             {30, 6, wallName, kOneMinusSrcAlpha}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fake.draws[i].first, expected[i].first);
        EXPECT_EQ(fake.draws[i].count, expected[i].count);
        EXPECT_EQ(fake.draws[i].texture, expected[i].texture);
        EXPECT_EQ(fake.draws[i].blendDst, expected[i].blendDst);
    }
    EXPECT_EQ(fake.blendChanges, 3); // alpha, additive, alpha again: only on a change
    EXPECT_EQ(renderer.lastFrame().vertices, 36u);
}

// The textures keep their gpuHandle between frames and lists, which is how a picture is recognised
// as uploaded. lastFrame() starts anew with each render, while totalUploads() adds up: 1 + 0 + 1 =
// 2.
TEST_F(GlRendererTest, UploadsEachPictureOnceForTheWholeRun) {
    Texture menu = picture("menu.png", 4), cell = picture("cell.png", 8);
    DrawList first, second;
    quad(first, &menu);
    quad(second, &cell);
    quad(second, &menu);
    renderer.render(first, 64, 48);
    EXPECT_EQ(renderer.lastFrame().textureUploads, 1);
    renderer.render(first, 64, 48);
    EXPECT_EQ(renderer.lastFrame().textureUploads, 0);
    renderer.render(second, 64, 48); // another screen that reuses the menu picture
    EXPECT_EQ(renderer.lastFrame().textureUploads, 1);
    EXPECT_EQ(renderer.totalUploads(), 2);
    ASSERT_EQ(fake.uploads.size(), 2u);
    EXPECT_EQ(fake.uploads[GLuint(cell.gpuHandle)], std::make_pair(8, 8));
    EXPECT_NE(menu.gpuHandle, cell.gpuHandle);
}

// Pictures a browser decodes: the renderer never asks for their pixels, leaves out of
// the frame what is not at hand yet, and has the uploader fill each one once, bound.
TEST_F(GlRendererTest, AnUploaderFillsTexturesWhosePixelsTheEngineNeverHolds) {
    // Calls a picture ready once its name is in the list, and records each upload with the texture
    // bound at that moment, which shows that the renderer binds before it calls.
    struct Browser : TextureUploader {
        std::vector<std::string> at;
        std::vector<std::pair<std::string, GLuint>> uploads;
        bool ready(const Texture& t) override {
            return std::find(at.begin(), at.end(), t.name) != at.end();
        }
        void upload(const Texture& t) override { uploads.emplace_back(t.name, fake.bound); }
    } browser;
    renderer.setUploader(&browser);
    int decodes = 0;
    Texture menu, cell;
    for (Texture* t : {&menu, &cell}) {
        t->width = t->height = 16;
        t->pixelsDeferred = true;
        // Counts the call and reports failure. The count must still be 0 at the end, as the pixels
        // are the uploader's business.
        t->decode = [&](std::vector<uint8_t>&) { return ++decodes, false; };
    }
    menu.name = "menu.png";
    cell.name = "cell.png";
    DrawList list;
    quad(list, &menu);
    quad(list, &cell);
    // Only the menu is at hand in the first frame: its quad is drawn, the cell's is left out and
    // gets no GL texture yet.
    browser.at = {"menu.png"};
    renderer.render(list, 64, 48);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    EXPECT_EQ(cell.gpuHandle, 0u);
    browser.at.push_back("cell.png");
    // The first of these frames uploads the cell; the second must find both pictures filled and
    // upload nothing.
    renderer.render(list, 64, 48);
    renderer.render(list, 64, 48);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 2);
    EXPECT_EQ(browser.uploads,
              (std::vector<std::pair<std::string, GLuint>>{{"menu.png", GLuint(menu.gpuHandle)},
                                                           {"cell.png", GLuint(cell.gpuHandle)}}));
    EXPECT_EQ(decodes, 0);
    EXPECT_TRUE(fake.uploads.empty()); // nothing through TexImage2D from memory
    // The draws add up over the frames: one while the cell was missing, then two and two.
    ASSERT_EQ(fake.draws.size(), 5u);
    EXPECT_EQ(fake.draws.back().texture, GLuint(cell.gpuHandle));
}

TEST_F(GlRendererTest, AnEmptyFrameOnlyClears) {
    renderer.render(DrawList{}, 64, 48);
    // The fake is not reset after init, so a count of 1 also means that init cleared nothing.
    EXPECT_EQ(fake.clears, 1);
    EXPECT_TRUE(fake.draws.empty());
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
}

// A part of the target drawn anew: the clear and the draws held to it by the scissor (GL
// counts rows from the bottom), every batch drawn as in a whole frame; a whole frame after
// it lets go of the scissor.
TEST_F(GlRendererTest, APartOfTheTargetIsClearedAndDrawnWithinTheScissorAlone) {
    DrawList list;
    quad(list, nullptr);
    renderer.setTarget({200, 100, 50, 0, 100, 100});
    renderer.renderWithin(list, 64, 48, {10, 20, 30, 40});
    EXPECT_EQ(fake.scissor, (std::array<GLint, 4>{10, 40, 30, 40}));
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    renderer.render(list, 64, 48);
    EXPECT_EQ(fake.clearsScissored, (std::vector<bool>{true, false}));
    EXPECT_FALSE(fake.scissoring);
    EXPECT_EQ(fake.draws.size(), 2u);
}

TEST_F(GlRendererTest, SkipsPicturesThatHaveNoPixels) {
    Texture broken = picture("broken.png", 4);
    // The size stays 4x4 while the pixels are gone, so the renderer cannot judge by the size
    // alone. The one draw expected is the quad without a picture.
    broken.pixels.clear();
    DrawList list;
    quad(list, &broken);
    quad(list, nullptr);
    renderer.render(list, 64, 48);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    EXPECT_TRUE(fake.uploads.empty());
}

TEST_F(GlRendererTest, ReadsTheTargetAreaBackTopRowFirst) {
    // A 4x3 framebuffer whose bottom-left 2x2 is the target; GL rows run bottom-up.
    fake.fbWidth = 4;
    fake.framebuffer.assign(4 * 3 * 4, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) fake.framebuffer[size_t((y * 4 + x) * 4)] = uint8_t(10 * y + x);
    renderer.setTarget({4, 3, 1, 1, 2, 2});
    const Image image = renderer.readPixels();
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.at(0, 0)[0], 11); // top-left of the target: GL row 1, column 1
    EXPECT_EQ(image.at(1, 0)[0], 12);
    EXPECT_EQ(image.at(0, 1)[0], 1);
    EXPECT_EQ(image.at(1, 1)[0], 2);
}

// Stands outside the fixture, whose SetUp requires init to succeed, and so has to reset the fake
// itself.
TEST(GlRendererInit, ReportsAShaderThatDoesNotCompile) {
    fake = FakeGl{};
    fake.compiles = false;
    GlRenderer renderer;
    std::string why;
    EXPECT_FALSE(renderer.init(fakeApi(), &why));
    // Searched for rather than compared, so init may put words of its own around the shader's log.
    EXPECT_NE(why.find("syntax error"), std::string::npos) << why;
}

TEST(GlApiLoad, NamesTheFirstMissingFunction) {
    struct Case {
        const char* absent;
        bool complete;
    };
    for (const Case c :
         {Case{nullptr, true}, Case{"glDrawArrays", false}, Case{"glActiveTexture", false}}) {
        SCOPED_TRACE(c.absent ? c.absent : "none");
        // Static so that the loader below can read it without capturing anything; it is set afresh
        // for each case.
        static const char* absent;
        absent = c.absent;
        Api api;
        std::string missing;
        const bool loaded = load(
            api,
            [](const char* name) -> void* {
                static int anything;
                // Any address that is not null passes for a function, as the loaded table is never
                // called.
                return absent && std::strcmp(name, absent) == 0 ? nullptr : &anything;
            },
            &missing);
        EXPECT_EQ(loaded, c.complete);
        EXPECT_EQ(missing, c.absent ? c.absent : "");
    }
}

// What lies beyond the visible area is drawn over the whole framebuffer, and only where the
// target leaves bars around the play area; the visible area's part stays inside the area.
TEST_F(GlRendererTest, TheBeyondPartFillsTheBarsOnly) {
    Texture bleed = picture("bleed", 4), back = picture("back", 4);
    DrawList list;
    // Ten units wide, just left of the visible area, and as high as it.
    const Vertex band[4] = {{-10, 0, 0, 1, 255, 255, 255, 255},
                            {0, 0, 1, 1, 255, 255, 255, 255},
                            {-10, 48, 0, 0, 255, 255, 255, 255},
                            {0, 48, 1, 0, 255, 255, 255, 255}};
    list.beyondQuad(&bleed, Blend::Alpha, band);
    quad(list, &back);

    // A framebuffer 128 wide with a play area 64 wide at x = 32 leaves bars of 32 on both sides.
    renderer.setTarget({128, 48, 32, 0, 64, 48});
    renderer.render(list, 64, 48);
    ASSERT_EQ(fake.draws.size(), 2u);
    EXPECT_EQ(fake.draws[0].viewport, (std::array<GLint, 4>{0, 0, 128, 48}));
    EXPECT_EQ(fake.draws[1].viewport, (std::array<GLint, 4>{32, 0, 64, 48}));
    EXPECT_EQ(renderer.lastFrame().drawCalls, 2);

    // The fake adds draws up over frames, so those of the first target are dropped before counting
    // again.
    fake.draws.clear();
    // Without bars the beyond quad has nowhere to show, and one draw remains of the same list.
    renderer.setTarget(FrameTarget::whole(64, 48));
    renderer.render(list, 64, 48);
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].viewport, (std::array<GLint, 4>{0, 0, 64, 48}));
}
