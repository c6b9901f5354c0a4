// The frame and life-cycle policy both hosts with a display share: reasons to be away add
// up, touches are lifted before the game goes to the background, coming back catches up
// nothing and draws a fresh frame, and a frame that shows what the last one drawn showed
// is not drawn.
#include "engine/core/application.h"
#include "engine/core/stage.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/host.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace stage::testing {
namespace {

// Drives a FramePacer by hand, without a display. Tests switch reasons to be away on and off, ask
// how many steps are due, and pass frames built by sampleFrame to mustDraw, which answers with the
// box of pixels to draw, empty for none. The comparison is with the frame last given to drawn, so
// drawn comes first wherever a change is measured. Tests that go away launch this application
// beforehand and shut the host down at the end; its handlers write to a list the test owns.
struct Told : Application {
    std::vector<std::string>* calls;
    explicit Told(std::vector<std::string>* c) : calls(c) {}
    bool onLaunch() override { return true; }
    void onEnterBackground() override {
        calls->push_back("background");
        Stage::shared().stopFrameLoop();
    }
    void onEnterForeground() override {
        calls->push_back("foreground");
        Stage::shared().startFrameLoop();
    }
};

TEST(FramePacer, ReasonsToBeAwayAddUpAndOnlyTheFirstAndLastTurnTheGame) {
    std::vector<std::string> calls;
    Told app(&calls);
    ASSERT_TRUE(host::launch(app, {}));
    FramePacer pacer([&] { calls.push_back("touches lifted"); });
    using Turn = FramePacer::Turn;
    struct Change {
        FramePacer::Reason reason;
        bool holds;
        Turn turn;
    };
    // Reasons are kept one by one, not counted: Hidden set twice goes with a single release. That
    // release still gives None, as Held remains, and only letting go of Held brings the game back.
    const Change changes[] = {
        {FramePacer::Hidden, false, Turn::None},       {FramePacer::Hidden, true, Turn::WentAway},
        {FramePacer::Held, true, Turn::None},          {FramePacer::Hidden, true, Turn::None},
        {FramePacer::Hidden, false, Turn::None},       {FramePacer::Held, false, Turn::CameBack},
        {FramePacer::Unfocused, true, Turn::WentAway},
    };
    for (const Change& c : changes) EXPECT_EQ(pacer.setAway(c.reason, c.holds), c.turn);
    EXPECT_EQ(calls, (std::vector<std::string>{"touches lifted", "background", "foreground",
                                               "touches lifted", "background"}));
    host::shutdown();
}

TEST(FramePacer, NoStepsWhileAwayAndNoCatchingUpAfter) {
    std::vector<std::string> calls;
    Told app(&calls);
    ASSERT_TRUE(host::launch(app, {}));
    FramePacer pacer([] {});
    Frame first;
    pacer.drawn(first);
    // At the 1/60 second a step takes below, half a second holds 30 steps; due cuts that to 6.
    EXPECT_EQ(pacer.due(0.5), 6) << "at most six steps at once after a stall";
    pacer.setAway(FramePacer::Minimised, true);
    EXPECT_EQ(pacer.due(10.0), 0);
    EXPECT_FALSE(pacer.redrawWanted());
    pacer.setAway(FramePacer::Minimised, false);
    EXPECT_TRUE(pacer.redrawWanted()) << "the first frame back draws";
    // One or none, since rounding may leave 1/60 just short of a step. Catching up the ten seconds
    // away would mean about 600.
    EXPECT_LE(pacer.due(1.0 / 60), 1) << "the time away is not caught up";
    host::shutdown();
}

// A frame of a few quads, as a screen draws one: two pictures, a solid colour, a glow
// added, and a bleed beyond the visible area, into a letterboxed phone's canvas.
struct Pictures {
    Texture page, other;
};

// Builds sixteen corners, four a quad: bottom left, bottom right, top left, top right, with the
// quads at x 0, 100, 200 and 300. change edits them before any quad is added, so an edit to the
// first four reaches the bleed as well, which is made from the same corners. Two calls with the
// same arguments give equal frames.
Frame sampleFrame(const Pictures& p, const std::function<void(std::vector<Vertex>&)>& change = {},
                  const Texture* beyondPicture = nullptr) {
    std::vector<Vertex> v;
    for (int i = 0; i < 4; ++i) {
        const float x = float(i) * 100;
        v.push_back({x, 0, 0, 0, 255, 255, 255, 255});
        v.push_back({x + 80, 0, 1, 0, 255, 255, 255, 255});
        v.push_back({x, 80, 0, 1, 255, 255, 255, 255});
        v.push_back({x + 80, 80, 1, 1, 255, 255, 255, 255});
    }
    if (change) change(v);
    Frame f;
    // A 2532x1170 canvas with the play area 1560 wide from x 486, which leaves 486 on the right
    // too. 1560x1170 has the 4:3 shape of the 1024x768 passed to mustDraw.
    f.target = {2532, 1170, 486, 0, 1560, 1170};
    f.list.quad(&p.page, Blend::Alpha, &v[0]);
    f.list.quad(&p.page, Blend::Alpha, &v[4]);
    f.list.quad(nullptr, Blend::Alpha, &v[8]);
    f.list.quad(&p.other, Blend::Additive, &v[12]);
    f.list.beyondQuad(beyondPicture ? beyondPicture : &p.page, Blend::Alpha, &v[0]);
    return f;
}

TEST(FramePacer, AFrameThatShowsWhatTheLastOneDrawnShowedIsNotDrawn) {
    Pictures p;
    FramePacer pacer([] {});
    Frame first = sampleFrame(p);
    EXPECT_FALSE(pacer.mustDraw(first, 1024, 768).empty()) << "the first frame";
    pacer.drawn(first);
    for (int i = 0; i < 3; ++i) {
        Frame same = sampleFrame(p);
        EXPECT_TRUE(same == pacer.shown());
        EXPECT_TRUE(pacer.mustDraw(same, 1024, 768).empty());
    }
    EXPECT_EQ(pacer.framesDrawn(), 1);
    // mustDraw itself counts a frame that needs no drawing, here once for each of the three empty
    // answers.
    EXPECT_EQ(pacer.framesUnchanged(), 3);

    // Drawing swaps: the host builds the next frame into the memory of the one before.
    Frame next = sampleFrame(p, [](std::vector<Vertex>& v) { v[0].x = 1; });
    ASSERT_FALSE(pacer.mustDraw(next, 1024, 768).empty());
    // drawn exchanges the contents: the pacer keeps the new frame and next is left with the old
    // one, so a frame has to be built again before it is compared.
    pacer.drawn(next);
    EXPECT_EQ(pacer.shown().list.vertices()[0].x, 1);
    EXPECT_EQ(next.list.vertices()[0].x, 0) << "the frame before's list, to be cleared";
}

TEST(FramePacer, EachKindOfChangeDraws) {
    Pictures p;
    Texture third;
    struct Case {
        const char* what;
        std::function<Frame()> make;
    };
    // An index into v divided by four gives the quad: 5 and 6 are in the second, 9 in the solid
    // third, 13 in the glow.
    const Case cases[] = {
        {"a quad moved", [&] { return sampleFrame(p, [](auto& v) { v[5].x += 0.001f; }); }},
        {"another part of a picture",
         [&] { return sampleFrame(p, [](auto& v) { v[6].v = 0.5f; }); }},
        {"a colour", [&] { return sampleFrame(p, [](auto& v) { v[9].r = 254; }); }},
        {"a fade", [&] { return sampleFrame(p, [](auto& v) { v[13].a = 0; }); }},
        {"a quad more",
         [&] {
             Frame f = sampleFrame(p);
             f.list.quad(nullptr, Blend::Alpha, f.list.vertices().data());
             return f;
         }},
        {"another picture",
         [&] {
             Frame f = sampleFrame(p);
             f.list.clear();
             // The corners come from a second frame, because clear empties the list they would be
             // read from. In a list a quad takes six vertices, not four, so the quads start at 0,
             // 6, 12 and 18.
             Frame g = sampleFrame(p);
             const Vertex* v = g.list.vertices().data();
             f.list.quad(&p.page, Blend::Alpha, v);
             f.list.quad(&third, Blend::Alpha, v + 6); // was the page's
             f.list.quad(nullptr, Blend::Alpha, v + 12);
             f.list.quad(&p.other, Blend::Additive, v + 18);
             f.list.beyondQuad(&p.page, Blend::Alpha, g.list.beyondVertices().data());
             return f;
         }},
        {"another blend",
         [&] {
             Frame f = sampleFrame(p);
             Frame g = sampleFrame(p);
             f.list.clear();
             const Vertex* v = g.list.vertices().data();
             f.list.quad(&p.page, Blend::Alpha, v);
             f.list.quad(&p.page, Blend::Alpha, v + 6);
             f.list.quad(nullptr, Blend::Alpha, v + 12);
             f.list.quad(&p.other, Blend::Alpha, v + 18); // was added
             f.list.beyondQuad(&p.page, Blend::Alpha, g.list.beyondVertices().data());
             return f;
         }},
        {"the bars' picture", [&] { return sampleFrame(p, {}, &p.other); }},
        {"the canvas's size",
         [&] {
             Frame f = sampleFrame(p);
             f.target.width = 2400;
             return f;
         }},
        {"the play area in it",
         [&] {
             Frame f = sampleFrame(p);
             f.target.areaX = 0;
             f.target.areaWidth = 2532;
             return f;
         }},
        {"the host's drawing over the game (a focus ring)",
         [&] {
             Frame f = sampleFrame(p);
             f.over.quad(nullptr, Blend::Alpha, f.list.vertices().data());
             return f;
         }},
    };
    for (const Case& c : cases) {
        FramePacer pacer([] {});
        Frame first = sampleFrame(p);
        // Without a frame drawn first, any frame would have to be drawn and the case would prove
        // nothing.
        pacer.drawn(first);
        Frame changed = c.make();
        EXPECT_FALSE(pacer.mustDraw(changed, 1024, 768).empty()) << c.what;
        pacer.drawn(changed);
        Frame back = sampleFrame(p);
        // Going back counts as a change too: the comparison is with the frame drawn last, not with
        // an earlier one.
        EXPECT_FALSE(pacer.mustDraw(back, 1024, 768).empty()) << c.what << ", and back";
    }
}

// For a framebuffer that keeps its contents: only around what changed, where it was and
// where it is, in the target's pixels (the play area 1.5234 times the visible area's size,
// from x 486), two pixels more each way; nothing for a change the target cannot show.
TEST(FramePacer, AChangeOfAFewQuadsDrawsOnlyTheirPart) {
    using Change = std::function<void(std::vector<Vertex>&)>;
    auto firstQuadAt = [](float x) {
        return [x](std::vector<Vertex>& v) {
            for (size_t i = 0; i < 4; ++i) v[i].x += x;
        };
    };
    Pictures p;
    struct Case {
        const char* what;
        Change before, after;
        PixelBox box;
    };
    // The scale is 1560 / 1024 = 1.5234. The first quad covers x 0 to 80 and then 10 to 90, so 486
    // to 623.1 in pixels; rounded outwards, with two more each way, that is 484 to 626, 142 wide.
    // Its height of 80 gives 121.9 rows at the bottom: from 1048.1, so 1046, down to 1170, where
    // the target ends and no margin is added.
    const Case cases[] = {
        {"the first quad (and its bleed) 10 to the right",
         {},
         firstQuadAt(10),
         {484, 1046, 142, 124}},
        {"the glow fading",
         {},
         [](auto& v) { v[12].a = v[13].a = v[14].a = v[15].a = 128; },
         {941, 1046, 126, 124}},
        {"a quad moving far off the screen", firstQuadAt(-6000), firstQuadAt(-5000), {}},
    };
    for (const Case& c : cases) {
        FramePacer pacer([] {});
        Frame f = sampleFrame(p, c.before);
        pacer.drawn(f);
        Frame changed = sampleFrame(p, c.after);
        const PixelBox box = pacer.mustDraw(changed, 1024, 768);
        EXPECT_EQ(box, c.box) << c.what << ": " << box.x << ", " << box.y << ", " << box.width
                              << " x " << box.height;
        // An empty box counts as an unchanged frame, even though the vertices differ.
        EXPECT_EQ(pacer.framesUnchanged(), c.box.empty() ? 1 : 0) << c.what;
    }

    // A focus ring coming round the first quad: only around the ring.
    FramePacer pacer([] {});
    Frame f = sampleFrame(p);
    pacer.drawn(f);
    Frame ringed = sampleFrame(p);
    ringed.over.quad(nullptr, Blend::Alpha, ringed.list.vertices().data());
    // The ring's 80 units end at 607.9 in pixels: 608 plus 2, less 484, is 126.
    EXPECT_EQ(pacer.mustDraw(ringed, 1024, 768), (PixelBox{484, 1046, 126, 124}));
}

TEST(FramePacer, ARedrawOrComingBackDrawsAnUnchangedFrame) {
    std::vector<std::string> calls;
    Told app(&calls);
    ASSERT_TRUE(host::launch(app, {}));
    Pictures p;
    FramePacer pacer([] {});
    Frame f = sampleFrame(p);
    pacer.drawn(f);
    f = sampleFrame(p);
    EXPECT_TRUE(pacer.mustDraw(f, 1024, 768).empty());
    pacer.redraw(); // a context restored, a window shown
    EXPECT_FALSE(pacer.mustDraw(f, 1024, 768).empty());
    pacer.drawn(f);
    f = sampleFrame(p);
    // The request made by redraw is used up by the drawn call before, so an unchanged frame is
    // skipped again.
    EXPECT_TRUE(pacer.mustDraw(f, 1024, 768).empty());
    pacer.setAway(FramePacer::Hidden, true);
    pacer.setAway(FramePacer::Hidden, false);
    EXPECT_FALSE(pacer.mustDraw(f, 1024, 768).empty()) << "the first frame back";
    host::shutdown();
}

} // namespace
} // namespace stage::testing
