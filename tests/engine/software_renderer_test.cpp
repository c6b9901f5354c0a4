// The software rasterizer: coverage, blending and sampling on small frames whose every
// pixel is known.
#include "engine/core/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/software/software_renderer.h"

#include <array>
#include <gtest/gtest.h>

using namespace stage;

namespace {

using Rgb = std::array<int, 3>;

// Takes image coordinates, with row 0 at the top, unlike the quads, which count y from the bottom.
// Alpha is left out, so comparisons made through this helper see colour only.
Rgb pixel(const Image& image, int x, int y) {
    const uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}

// A quad from (x0, y0) to (x1, y1) in visible coordinates (origin bottom-left).
void quad(DrawList& list, float x0, float y0, float x1, float y1, Rgb rgb, int alpha,
          const Texture* texture = nullptr, Blend blend = Blend::Alpha) {
    auto v = [&](float x, float y, float u, float t) {
        return Vertex{
            x, y, u, t, uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]), uint8_t(alpha)};
    };
    // Corners go bottom-left, bottom-right, top-left, top-right. The texture's second coordinate
    // is 1 at the bottom and 0 at the top, since a picture's first row is its top one.
    const Vertex corners[4] = {v(x0, y0, 0, 1), v(x1, y0, 1, 1), v(x0, y1, 0, 0), v(x1, y1, 1, 0)};
    list.quad(texture, blend, corners);
}

// The bytes are four per pixel, top row first. Nothing here checks them against w and h, which
// lets a test build a picture that has a size but no pixels.
Texture picture(int w, int h, std::vector<uint8_t> rgba) {
    Texture t;
    t.name = "test";
    t.width = w;
    t.height = h;
    t.pixels = std::move(rgba);
    return t;
}

// Counts exact matches only, so a pixel that is off by one in any channel is missed. Tests use
// this to show that a whole area has one colour.
long countPixels(const Image& image, Rgb rgb) {
    long n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += pixel(image, x, y) == rgb;
    return n;
}

} // namespace

TEST(SoftwareRenderer, ClearsToOpaqueBlackAtTheAskedSize) {
    SoftwareRenderer r;
    r.render(DrawList{}, 7, 5);
    ASSERT_EQ(r.image().width, 7);
    ASSERT_EQ(r.image().height, 5);
    // Four bytes per pixel: the first is red and the fourth alpha, which must be 255 even where
    // nothing was drawn.
    for (size_t i = 0; i < r.image().pixels.size(); i += 4) {
        EXPECT_EQ(r.image().pixels[i], 0);
        EXPECT_EQ(r.image().pixels[i + 3], 255);
    }
}

TEST(SoftwareRenderer, SolidQuadCoversExactlyItsPixelsWithTheOriginBottomLeft) {
    DrawList list;
    quad(list, 10, 2, 20, 6, {255, 0, 0}, 255);
    SoftwareRenderer r;
    r.render(list, 32, 16);
    EXPECT_EQ(countPixels(r.image(), {255, 0, 0}), 10 * 4);
    // Visible y 2..6 are image rows 16-6 .. 16-2-1, counted from the top.
    EXPECT_EQ(pixel(r.image(), 10, 10), (Rgb{255, 0, 0}));
    // This pixel and the one before are opposite corners of the covered block, columns 10 to 19
    // and rows 10 to 13. The next three lie one pixel beyond it: to the right, above and below.
    // The right and top edges of a quad are therefore exclusive.
    EXPECT_EQ(pixel(r.image(), 19, 13), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(r.image(), 20, 13), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(r.image(), 10, 9), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(r.image(), 10, 14), (Rgb{0, 0, 0}));
}

TEST(SoftwareRenderer, BlendsEveryPixelOnceEvenOnTheSharedDiagonal) {
    struct Case {
        const char* name;
        Blend blend;
        Rgb under, over;
        int alpha;
        Rgb expected;
    };
    // Alpha blending gives over * a + under * (1 - a) with a = alpha / 255: quarter red over blue
    // is 255 * 64 / 255 = 64 red and 255 * 191 / 255 = 191 blue. Additive gives under + over * a,
    // held to 255: 200 * 128 / 255 is about 100, and 200 + 100 stops at 255.
    const Case cases[] = {
        {"half white over black", Blend::Alpha, {0, 0, 0}, {255, 255, 255}, 128, {128, 128, 128}},
        {"quarter red over blue", Blend::Alpha, {0, 0, 255}, {255, 0, 0}, 64, {64, 0, 191}},
        {"transparent draws nothing", Blend::Alpha, {10, 20, 30}, {255, 255, 255}, 0, {10, 20, 30}},
        {"additive adds", Blend::Additive, {100, 50, 0}, {100, 100, 100}, 255, {200, 150, 100}},
        {"additive saturates",
         Blend::Additive,
         {200, 200, 200},
         {100, 100, 100},
         255,
         {255, 255, 255}},
        {"additive scales by alpha",
         Blend::Additive,
         {0, 0, 0},
         {200, 200, 200},
         128,
         {100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        quad(list, 0, 0, 9, 7, c.under, 255);
        // A quad is two triangles, and with odd sides their shared diagonal runs through the
        // centre of the middle pixel, at (4.5, 3.5). Were that pixel blended twice, half white
        // over black would come to about 192 there instead of 128, and the count below would fall
        // short of 63.
        quad(list, 0, 0, 9, 7, c.over, c.alpha, nullptr, c.blend);
        SoftwareRenderer r;
        r.render(list, 9, 7);
        EXPECT_EQ(countPixels(r.image(), c.expected), 9 * 7);
    }
}

TEST(SoftwareRenderer, SamplesPicturesTopRowFirstAndModulatesByVertexColour) {
    // 2x2 picture: red, green on the top row; blue, white below.
    const Texture t = picture(2, 2,
                              {255, 0, 0, 255, 0, 255, 0, 255, //
                               0, 0, 255, 255, 255, 255, 255, 255});
    DrawList list;
    // Two units for two texels puts each pixel centre on a texel centre, so filtering mixes
    // nothing and the colours come out exact.
    quad(list, 0, 0, 2, 2, {255, 255, 255}, 255, &t);
    quad(list, 2, 0, 4, 2, {255, 0, 255}, 255, &t); // tinted: green channel dropped
    SoftwareRenderer r;
    r.render(list, 4, 2);
    EXPECT_EQ(pixel(r.image(), 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(r.image(), 1, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(r.image(), 0, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(r.image(), 1, 1), (Rgb{255, 255, 255}));
    // Image (3, 0) is the green texel under the magenta tint, which leaves black; the white texel
    // below it takes the tint's own colour.
    EXPECT_EQ(pixel(r.image(), 3, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(r.image(), 3, 1), (Rgb{255, 0, 255}));
}

TEST(SoftwareRenderer, FiltersBilinearlyAndClampsAtThePictureEdge) {
    // Black and white texels stretched to eight pixels: flat at both ends, a ramp between.
    const Texture t = picture(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    DrawList list;
    quad(list, 0, 0, 8, 1, {255, 255, 255}, 255, &t);
    SoftwareRenderer r;
    r.render(list, 8, 1);
    // Pixel x samples at (x + 0.5) / 4 - 0.5 in texels. Pixel 2 gives 0.125, or 32 of 255, and
    // pixel 3 gives 0.375, or 96. Pixels 0 and 1 fall below 0 and pixels 6 and 7 above 1, where
    // clamping keeps the edge texel's colour instead of wrapping round to the other.
    const int expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(pixel(r.image(), x, 0)[0], expected[x], 1);
    }
}

TEST(SoftwareRenderer, PictureAlphaBlendsWithTheFrame) {
    const Texture t = picture(1, 1, {255, 255, 255, 128});
    DrawList list;
    quad(list, 0, 0, 4, 4, {255, 255, 255}, 255, &t);
    SoftwareRenderer r;
    r.render(list, 4, 4);
    // White at alpha 128 over the black frame gives 128; the vertex alpha of 255 leaves the
    // picture's own alpha unchanged.
    EXPECT_EQ(countPixels(r.image(), {128, 128, 128}), 16);
}

TEST(SoftwareRenderer, ClipsTrianglesAtTheFrameAndSkipsDegenerateOnes) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        long covered;
    };
    // A pixel is covered when its centre is. From 2.6 to 2.9 lies between the centres 2.5 and 3.5,
    // so nothing is drawn, while 1 to 3 holds two centres each way, hence 4. Quads that reach past
    // the 8 by 8 frame can cover 64 pixels at most.
    const Case cases[] = {
        {"inside", 1, 1, 3, 3, 4},
        {"hanging over every edge", -50, -50, 50, 50, 64},
        {"wholly outside", 20, 20, 30, 30, 0},
        {"zero width", 2, 0, 2, 8, 0},
        {"thinner than a pixel centre", 2.6f, 0, 2.9f, 8, 0},
        {"far larger than the frame", -1e6f, -1e6f, 1e6f, 1e6f, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        quad(list, c.x0, c.y0, c.x1, c.y1, {0, 255, 0}, 255);
        SoftwareRenderer r;
        r.render(list, 8, 8);
        EXPECT_EQ(countPixels(r.image(), {0, 255, 0}), c.covered);
    }
    DrawList absurd; // must not crash, whatever it covers
    // Coordinates this large do not fit an int, and the product of two of them exceeds a float, so
    // no coverage is expected: the test passes when render() returns.
    quad(absurd, -1e30f, -1e30f, 1e30f, 1e30f, {0, 255, 0}, 255);
    SoftwareRenderer r;
    r.render(absurd, 8, 8);
}

TEST(SoftwareRenderer, EitherWindingDraws) {
    DrawList list;
    const Vertex cw[3] = {
        {0, 0, 0, 0, 255, 0, 0, 255}, {0, 4, 0, 0, 255, 0, 0, 255}, {4, 0, 0, 0, 255, 0, 0, 255}};
    const Vertex ccw[3] = {
        {4, 4, 0, 0, 0, 0, 255, 255}, {0, 4, 0, 0, 0, 0, 255, 255}, {4, 0, 0, 0, 0, 0, 255, 255}};
    list.triangles(nullptr, Blend::Alpha, cw, 3);
    list.triangles(nullptr, Blend::Alpha, ccw, 3);
    SoftwareRenderer r;
    r.render(list, 4, 4);
    // The triangles meet along x + y = 4, which passes through four pixel centres. Either colour
    // may take those, so only the sum is fixed; a triangle dropped for its winding would leave
    // black pixels and break it.
    EXPECT_EQ(countPixels(r.image(), {255, 0, 0}) + countPixels(r.image(), {0, 0, 255}), 16);
    EXPECT_GT(countPixels(r.image(), {255, 0, 0}), 0);
    EXPECT_GT(countPixels(r.image(), {0, 0, 255}), 0);
}

TEST(SoftwareRenderer, PictureWithoutPixelsDrawsNothing) {
    const Texture empty = picture(4, 4, {});
    DrawList list;
    quad(list, 0, 0, 4, 4, {255, 255, 255}, 255, &empty);
    SoftwareRenderer r;
    r.render(list, 4, 4);
    // The vertices are white, so a black frame shows that the quad was skipped and not filled with
    // its vertex colour, as a quad with a null texture is.
    EXPECT_EQ(countPixels(r.image(), {0, 0, 0}), 16);
}
