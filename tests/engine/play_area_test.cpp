// Letterboxing and filling the window, and mapping window points into the visible area.
#include "engine/platform/play_area.h"

#include <gtest/gtest.h>

using namespace stage;

// Letterboxing scales both sides by the smaller of the two window-to-visible ratios and splits
// what is left over evenly. For 1920x1080 showing 1024x768 the ratios are 1.875 and 1.40625, so
// the area is 1440x1080 and starts at (1920 - 1440) / 2 = 240.
TEST(PlayArea, FitsTheVisibleShapeIntoTheWindow) {
    struct Case {
        const char* name;
        Size window, visible;
        Fit fit;
        PixelRect expected;
    };
    // Whole pixels matter in the last rows: 1025 - 1024 leaves one spare column, and half of it
    // rounds down to an offset of 0. In the 3x1 window the scaled width of about 1.33 becomes 1,
    // while a window of no size gives an empty area.
    const Case cases[] = {
        {"same size", {1024, 768}, {1024, 768}, Fit::Letterbox, {0, 0, 1024, 768}},
        {"same shape, larger", {2048, 1536}, {1024, 768}, Fit::Letterbox, {0, 0, 2048, 1536}},
        {"wide window: bars left and right",
         {1920, 1080},
         {1024, 768},
         Fit::Letterbox,
         {240, 0, 1440, 1080}},
        {"tall window: bars above and below",
         {1024, 1000},
         {1024, 768},
         Fit::Letterbox,
         {0, 116, 1024, 768}},
        {"wide visible size in a 4:3 window",
         {1024, 768},
         {1280, 720},
         Fit::Letterbox,
         {0, 96, 1024, 576}},
        {"odd leftover goes to the far side",
         {1025, 768},
         {1024, 768},
         Fit::Letterbox,
         {0, 0, 1024, 768}},
        {"fill stretches over everything",
         {1920, 1080},
         {1024, 768},
         Fit::Fill,
         {0, 0, 1920, 1080}},
        {"tiny window keeps a pixel", {3, 1}, {1024, 768}, Fit::Letterbox, {1, 0, 1, 1}},
        {"minimised window", {0, 0}, {1024, 768}, Fit::Letterbox, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playArea(c.window, c.visible, c.fit), c.expected);
    }
}

// Window y grows downwards and game y upwards, so the mapping takes off the area's offset, scales,
// then flips y. Window (240, 810) in the wide area gives x = 0 and y = 768 - 810 * 768 / 1080 =
// 192.
TEST(PlayArea, MapsWindowPointsIntoTheVisibleAreaBottomUp) {
    const Size visible{1024, 768};
    const PixelRect wide{240, 0, 1440, 1080}; // 1920x1080 window, letterboxed
    struct Case {
        const char* name;
        PixelRect area;
        Vec2 window;
        std::optional<Vec2> expected;
    };
    // The area includes its left edge but not its right one: x = 240 maps to 0, while 1680 = 240 +
    // 1440 is already in the bar.
    const Case cases[] = {
        {"top-left corner of the window is the top-left of the game",
         {0, 0, 1024, 768},
         {0, 0},
         Vec2{0, 768}},
        {"centre", {0, 0, 1024, 768}, {512, 384}, Vec2{512, 384}},
        {"bottom edge row", {0, 0, 1024, 768}, {0, 767}, Vec2{0, 1}},
        {"scaled: centre of a letterboxed window", wide, {960, 540}, Vec2{512, 384}},
        {"scaled: left edge of the play area", wide, {240, 1080 - 270}, Vec2{0, 192}},
        {"left bar is ignored", wide, {239, 540}, std::nullopt},
        {"right bar is ignored", wide, {1680, 540}, std::nullopt},
        {"outside the window", {0, 0, 1024, 768}, {-5, 10}, std::nullopt},
        {"filled window stretches x and y apart", {0, 0, 2048, 768}, {1024, 384}, Vec2{512, 384}},
        {"empty area takes nothing", {0, 0, 0, 0}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = toVisible(c.window, c.area, visible);
        // Stops the test on a mismatch, so the expected value is read below only when it exists.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.expected->x);
            EXPECT_FLOAT_EQ(got->y, c.expected->y);
        }
    }
}

// Clamping holds the point to the area's edges before mapping, and here the far edge counts: x =
// 1900 becomes 1680, which maps to 1024, though the unclamped mapping refuses 1680.
TEST(PlayArea, ClampsMovesThatLeaveThePlayArea) {
    const Size visible{1024, 768};
    const PixelRect wide{240, 0, 1440, 1080};
    struct Case {
        Vec2 window, expected;
    };
    const Case cases[] = {
        {{100, 540}, {0, 384}},     // in the left bar
        {{1900, -40}, {1024, 768}}, // beyond the top-right corner
        {{960, 2000}, {512, 0}},    // below the window
        {{960, 540}, {512, 384}},   // inside: as unclamped
    };
    for (const Case& c : cases) {
        const Vec2 got = toVisibleClamped(c.window, wide, visible);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}
