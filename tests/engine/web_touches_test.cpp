// The web host's touches: browser fingers and mouse as the game's touches, in
// visible-area coordinates, whatever the canvas's size on the page.
#include "engine/platform/web/web_touches.h"

#include <gtest/gtest.h>
#include <vector>

namespace stage::web {
namespace {

// Holds one call to the touch callback, so that the tests can compare whole sequences, order
// included. The coordinates are compared exactly, which works because the points used here map to
// visible ones by doubling and subtracting small values that a float holds without rounding.
struct Delivered {
    TouchPhase phase;
    int id;
    Vec2 at;
    bool operator==(const Delivered& o) const {
        return phase == o.phase && id == o.id && at.x == o.at.x && at.y == o.at.y;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Delivered; without it a failed comparison would print raw bytes.
void PrintTo(const Delivered& d, std::ostream* os) {
    *os << "{phase " << int(d.phase) << ", id " << d.id << ", at " << d.at.x << "," << d.at.y
        << "}";
}

// A canvas of 512 by 384 CSS pixels showing the 1024 by 768 visible area.
class WebTouchesTest : public ::testing::Test {
protected:
    // Runs after both members below are initialized, so the callback and its list exist before the
    // play area is set. The scale is 1024 / 512 = 2 both ways.
    WebTouchesTest() { touches.setPlayArea({{0, 0}, {512, 384}}, {1024, 768}); }
    std::vector<Delivered> got;
    // The callback writes to got through this, so got is declared first and outlives touches.
    WebTouches touches{[this](TouchPhase p, int id, Vec2 at) { got.push_back({p, id, at}); }};
};

constexpr auto Began = TouchPhase::Began, Moved = TouchPhase::Moved, Ended = TouchPhase::Ended,
               Cancelled = TouchPhase::Cancelled;

TEST_F(WebTouchesTest, CanvasPointsBecomeVisiblePointsWithTheOriginAtTheBottomLeft) {
    struct Case {
        Vec2 css, visible;
    };
    // Page y runs down and visible y runs up: x = 2 * css.x and y = 768 - 2 * css.y, so {511, 383}
    // gives {1022, 768 - 766} = {1022, 2}.
    const Case cases[] = {
        {{0, 0}, {0, 768}},      {{256, 192}, {512, 384}}, {{511, 383}, {1022, 2}},
        {{128, 96}, {256, 576}}, {{0.5f, 383.5f}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.css.x << "," << c.css.y);
        got.clear();
        touches.finger(Began, 7, c.css);
        // Lifting the finger frees its id, so the next case starts from kFirstFinger again.
        touches.finger(Ended, 7, c.css);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], (Delivered{Began, WebTouches::kFirstFinger, c.visible}));
    }
}

// A canvas wider than the play area: the game is in the middle, the bars beside it.
TEST_F(WebTouchesTest, OnAWiderCanvasPointsCountFromThePlayAreaAndTheBarsTakeNoTouch) {
    touches.setPlayArea({{160, 0}, {512, 384}}, {1024, 768});
    touches.finger(Began, 3, {100, 200}); // in the left bar
    touches.finger(Ended, 3, {100, 200});
    // 160 is the left bar, so the point lies 256 into the play area and lands at x = 512. The
    // finger in the bar took no id, which leaves kFirstFinger for this one.
    touches.finger(Began, 4, {160 + 256, 192});
    touches.finger(Moved, 4, {20, 192}); // out into the bar: held to the edge
    touches.finger(Ended, 4, {20, 192});
    const std::vector<Delivered> expected = {{Began, WebTouches::kFirstFinger, {512, 384}},
                                             {Moved, WebTouches::kFirstFinger, {0, 384}},
                                             {Ended, WebTouches::kFirstFinger, {0, 384}}};
    EXPECT_EQ(got, expected);
}

TEST_F(WebTouchesTest, ATouchBegunOffTheCanvasIsIgnoredWhole) {
    // The right and bottom edges are already outside: 512 and 384 are refused, while 0 is accepted
    // on either axis.
    for (Vec2 outside : {Vec2{-1, 10}, Vec2{10, -1}, Vec2{512, 10}, Vec2{10, 384}}) {
        touches.finger(Began, 1, outside);
        touches.finger(Moved, 1, {100, 100});
        touches.finger(Ended, 1, {100, 100});
        touches.mouse(Began, outside);
        touches.mouse(Ended, {100, 100});
    }
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(touches.down(), 0u);
}

TEST_F(WebTouchesTest, ATouchThatLeavesTheCanvasIsHeldToItsEdge) {
    touches.finger(Began, 1, {256, 192});
    touches.finger(Moved, 1, {-50, 1000});
    // Held to the edge, a point can reach the full 1024 or 768, although no touch can begin at x =
    // 512.
    touches.finger(Ended, 1, {900, -20});
    EXPECT_EQ(got, (std::vector<Delivered>{
                       {Began, 2, {512, 384}}, {Moved, 2, {0, 0}}, {Ended, 2, {1024, 768}}}));
}

TEST_F(WebTouchesTest, EachFingerHasTheSmallestFreeIdWhateverTheBrowserNumbersIt) {
    touches.finger(Began, 1000, {10, 10});
    touches.finger(Began, 31, {20, 20});
    touches.finger(Ended, 1000, {10, 10});
    touches.finger(Began, 5, {30, 30}); // takes the id the first finger left
    touches.finger(Moved, 31, {40, 40});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].id, 2);
    EXPECT_EQ(got[1].id, 3);
    EXPECT_EQ(got[2].id, 2);
    EXPECT_EQ(got[3].id, 2);
    EXPECT_EQ(got[4].id, 3);
    EXPECT_EQ(touches.down(), 2u);
}

TEST_F(WebTouchesTest, ACancelledTouchEndsWhereItWasAsALiftedFingerWould) {
    touches.finger(Began, 1, {256, 192});
    // The game sees Ended here, never Cancelled.
    touches.finger(Cancelled, 1, {256, 192});
    EXPECT_EQ(got.back(), (Delivered{Ended, 2, {512, 384}}));
    EXPECT_EQ(touches.down(), 0u);
}

TEST_F(WebTouchesTest, AMoveToTheSamePointIsNotDelivered) {
    touches.finger(Began, 1, {100, 100});
    touches.finger(Moved, 1, {100, 100});
    touches.finger(Moved, 1, {101, 100});
    // Two calls: the Began and the move to 101. The repeated point between them adds nothing.
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(WebTouchesTest, TheMouseIsOneFingerWhileItsButtonIsHeld) {
    touches.mouse(Moved, {10, 10}); // not pressed: nothing
    touches.mouse(Began, {256, 192});
    touches.mouse(Moved, {128, 96});
    touches.mouse(Ended, {128, 96});
    touches.mouse(Moved, {10, 10});
    EXPECT_EQ(got, (std::vector<Delivered>{{Began, WebTouches::kMouse, {512, 384}},
                                           {Moved, WebTouches::kMouse, {256, 576}},
                                           {Ended, WebTouches::kMouse, {256, 576}}}));
}

TEST_F(WebTouchesTest, ReleasingAllEndsEveryTouchWhereItLastWas) {
    touches.finger(Began, 9, {100, 100});
    touches.finger(Moved, 9, {128, 96});
    touches.mouse(Began, {256, 192});
    got.clear();
    touches.releaseAll();
    // The mouse is released before the finger, and the comparison depends on that order. The
    // finger ends at its moved point, {128, 96}, not where it began.
    EXPECT_EQ(got, (std::vector<Delivered>{{Ended, WebTouches::kMouse, {512, 384}},
                                           {Ended, 2, {256, 576}}}));
    EXPECT_EQ(touches.down(), 0u);
    touches.finger(Ended, 9, {128, 96}); // the browser's late end changes nothing
    EXPECT_EQ(got.size(), 2u);
}

TEST(WebTouchesBeforeLayout, NothingBeginsOnACanvasWithoutASize) {
    std::vector<Delivered> got;
    // Built without the fixture, whose constructor would set a play area; with none set, even {0,
    // 0} lies outside.
    WebTouches touches([&](TouchPhase p, int id, Vec2 at) { got.push_back({p, id, at}); });
    touches.finger(Began, 1, {0, 0});
    touches.mouse(Began, {0, 0});
    EXPECT_TRUE(got.empty());
}

} // namespace
} // namespace stage::web
