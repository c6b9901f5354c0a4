// Pictures packed on pages: a sprite, a progress timer or a particle of a packed picture
// draws what the picture drawn from a file of its own draws, though the page holds only
// the part inside its transparent border, or a few pixels of a one-colour picture; a
// broken table, page or entry gives one log line and a picture that keeps its size.
#include "engine/core/atlas_table.h"
#include "engine/core/progress_timer.h"
#include "engine/core/transition.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "engine/render/software/software_renderer.h"
#include "stage_fixture.h"
#include "tests/support/png_bytes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace stage::testing {
namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<uint8_t>;

// A 12 × 10 badge: a gradient from (3, 2) to (8, 6), one pixel of it half see-through,
// inside a transparent border.
Pixels badge() {
    Pixels p(12 * 10 * 4, 0);
    for (int y = 2; y <= 6; ++y)
        for (int x = 3; x <= 8; ++x) {
            uint8_t* at = &p[size_t((y * 12 + x) * 4)];
            at[0] = uint8_t(20 * x), at[1] = uint8_t(30 * y), at[2] = uint8_t(200 - 10 * x);
            at[3] = x == 5 && y == 4 ? 128 : 255;
        }
    return p;
}

// Copies the box (x0, y0, w, h) of a picture onto a page at (px, py), ringed by two
// pixels of copied edges, as the asset build packs it.
void place(Pixels& page, int pageWidth, const Pixels& picture, int pictureWidth, int x0, int y0,
           int w, int h, int px, int py) {
    for (int j = -2; j < h + 2; ++j)
        for (int i = -2; i < w + 2; ++i) {
            const int sx = x0 + std::clamp(i, 0, w - 1), sy = y0 + std::clamp(j, 0, h - 1);
            std::copy_n(&picture[size_t((sy * pictureWidth + sx) * 4)], 4,
                        &page[size_t(((py + j) * pageWidth + px + i) * 4)]);
        }
}

// Holds two folders with the same pictures: "loose" has each in a file of its own, "packed" has a
// page and its table. A test picks one with useFolder and then builds sprites by the same names,
// so the drawing code under test never learns which it got. Tests that need another table write it
// before they call useFolder.
class AtlasTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Stage::shared().setVisibleSize({64, 48});
        // The process number keeps test programs that run at the same time out of each other's
        // folders. Within one process the tests share the path, so it is emptied before use and
        // removed in TearDown.
        root = fs::temp_directory_path() / ("fourteen-days-atlas-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "loose");
        fs::create_directories(root / "packed");
        // Every pixel is the same half see-through colour, so a 2 × 2 piece of it can stand for
        // the whole 20 × 16 picture.
        const Pixels wash = [] {
            Pixels p(20 * 16 * 4);
            for (size_t i = 0; i < p.size(); i += 4)
                p[i] = 40, p[i + 1] = 80, p[i + 2] = 120, p[i + 3] = 128;
            return p;
        }();
        picture("loose/badge.png", 12, 10, badge());
        picture("loose/wash.png", 20, 16, wash);
        Pixels page(32 * 32 * 4, 0);
        // The box covers columns 2 to 9 and rows 1 to 7 of the badge, one pixel more on each side
        // than the gradient at (3, 2) to (8, 6).
        place(page, 32, badge(), 12, 2, 1, 8, 7, 5, 4); // the gradient and a pixel of border
        place(page, 32, wash, 20, 0, 0, 2, 2, 20, 20);
        picture("packed/page.png", 32, 32, page);
        // The numbers of a picture line are the part on the page (x, y, width, height), the box it
        // fills in the picture (left, top, width, height) and the picture's full size. The badge's
        // part and box are both 8 × 7; the wash's 2 × 2 part is stretched over a 20 × 16 box.
        table("page page.png rgba\n"
              "picture badge.png page.png 5 4 8 7 2 1 8 7 12 10\n"
              "picture wash.png page.png 20 20 2 2 0 0 20 16 20 16\n");
        // Lies beside the page but is not listed in the table, so it has to be found as a plain
        // file.
        write("packed/own.png", png::encode(6, 4));
    }
    void TearDown() override {
        fs::remove_all(root);
        StageTest::TearDown();
    }
    // The bytes must number w * h * 4, as they replace the image's own. A failed save ends only
    // this helper, though the failure still counts against the test.
    void picture(const std::string& name, int w, int h, const Pixels& rgba) {
        Image image(w, h);
        image.pixels = rgba;
        ASSERT_TRUE(savePng(image, (root / name).string()));
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    void write(const std::string& name, const Pixels& bytes) {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Replaces the packed folder's table. It is called before useFolder, which drops what the
    // cache holds from the earlier one.
    void table(const std::string& text) {
        write("packed/atlas.txt", Pixels(text.begin(), text.end()));
    }
    // The order matters: the stage lets go of its sprites, then the cache is cleared, then the
    // root moves. Without the clearing, "badge.png" from the other folder would still answer to
    // the same name.
    void useFolder(const char* folder) {
        Stage::shared().reset(); // no sprite keeps a picture of the cache about to be cleared
        Stage::shared().setVisibleSize({64, 48});
        TextureCache::shared().clear();
        Files::setRoot((root / folder).string());
    }
    // Draws one scene from a fresh stage after a single step, so two calls with the same build
    // differ only in where the pictures came from. The image has the size of the visible area, one
    // pixel to a unit.
    Image frame(const std::function<void(Scene*)>& build) {
        Stage::shared().reset();
        Stage::shared().setVisibleSize({64, 48});
        Scene* scene = stageScene();
        build(scene);
        steps(1);
        DrawList list;
        Stage::shared().draw(list);
        SoftwareRenderer renderer;
        renderer.render(list, 64, 48);
        return renderer.image();
    }
    fs::path root;
};

// The two scales are separate, so a test can stretch a picture unevenly.
Sprite* sprite(Node* parent, const char* picture, Vec2 at, float sx, float sy) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(at);
    s->setScale(sx, sy);
    parent->addChild(s);
    return s;
}

// At scale 4 the 12 × 10 badge covers 48 × 40 of the 64 × 48 stage around its centre, so the whole
// timer is in view.
ProgressTimer* timer(Node* parent, ProgressTimer::Kind kind, float percent) {
    ProgressTimer* t = ProgressTimer::create(Sprite::create("badge.png"));
    t->setKind(kind);
    t->setPosition({32, 24});
    t->setScale(4);
    t->setPercentage(percent);
    // The bar grows from the left edge and in width only. A radial timer keeps its default
    // midpoint.
    if (kind == ProgressTimer::Kind::Bar) {
        t->setMidpoint({0, 0.5f});
        t->setBarChangeRate({1, 0});
    }
    parent->addChild(t);
    return t;
}

TEST_F(AtlasTest, PackedPicturesDrawAsTheirOwnFilesDo) {
    // The percentages count over the whole picture, not over the packed part. At 10 % the bar
    // shows 1.2 of the badge's 12 columns, and the part starts at column 2, so nothing of it may
    // appear; at 60 % it shows 7.2 columns, which is 5.2 of the part's 8.
    const struct {
        const char* name;
        std::function<void(Scene*)> build;
    } cases[] = {
        {"badge at scale 1",
         [](Scene* s) {
             sprite(s, "badge.png", {20, 20}, 1, 1);
         }},
        {"badge stretched",
         [](Scene* s) {
             sprite(s, "badge.png", {30, 24}, 4.5f, 3.25f);
         }},
        {"badge shrunk",
         [](Scene* s) {
             sprite(s, "badge.png", {30, 24}, 0.6f, 0.7f);
         }},
        {"one colour stretched",
         [](Scene* s) {
             // The packed side stretches two pixels to 46 × 27.2, while the loose side scales a
             // full 20 × 16 picture.
             sprite(s, "wash.png", {32, 24}, 2.3f, 1.7f);
         }},
        {"radial sweep, 37 %", [](Scene* s) { timer(s, ProgressTimer::Kind::Radial, 37); }},
        {"radial sweep, 81 %", [](Scene* s) { timer(s, ProgressTimer::Kind::Radial, 81); }},
        {"bar, 60 %", [](Scene* s) { timer(s, ProgressTimer::Kind::Bar, 60); }},
        {"bar, 10 %: nothing of the content yet",
         [](Scene* s) { timer(s, ProgressTimer::Kind::Bar, 10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useFolder("loose");
        const Image own = frame(c.build);
        useFolder("packed");
        const Image packed = frame(c.build);
        // Channels may differ by up to 2, which leaves room for rounding, as the two drawings
        // reach the same point through different texture coordinates. Beyond that no pixel may
        // differ.
        const ImageDifference d = compareImages(own, packed, 2);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.pixelsOver, 0) << "most apart: " << d.maxChannel;
        // The message is built only when the check fails, and then there is a first line to show.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    }
}

TEST_F(AtlasTest, PicturesOfOnePageShareOneBatchAndKeepTheirSizes) {
    useFolder("packed");
    Scene* scene = stageScene();
    Sprite* a = sprite(scene, "badge.png", {10, 10}, 1, 1);
    sprite(scene, "wash.png", {30, 20}, 1, 1);
    sprite(scene, "badge.png", {50, 30}, 1, 1);
    // Added last, so the three pictures of the page are drawn one after another and nothing
    // between them calls for another texture.
    Sprite* own = sprite(scene, "own.png", {50, 10}, 1, 1); // not in the table: its own file
    steps(1);
    EXPECT_EQ(a->contentSize(), (Size{12, 10}));
    EXPECT_EQ(own->contentSize(), (Size{6, 4}));
    DrawList list;
    Stage::shared().draw(list);
    // The checks below index both batches, so a wrong count has to end the test here.
    ASSERT_EQ(list.batches().size(), 2u);
    // Three quads of two triangles each: 3 * 6 = 18.
    EXPECT_EQ(list.batches()[0].count, 18u);
    EXPECT_EQ(list.batches()[0].texture->name, "page.png");
    EXPECT_EQ(list.batches()[1].texture->name, "own.png");
    // The badge's quad covers its content with a pixel of border, not its transparent frame.
    const Vertex& corner = list.vertices()[0];
    // The sprite's centre is at 10 and its picture is 12 wide, so the picture starts at 4; the
    // part begins 2 columns in, at 6.
    EXPECT_FLOAT_EQ(corner.x, 10 - 6 + 2);
    // Heights run upwards on the stage, so this is the lower corner. The part covers rows 1 to 7
    // of 10, which leaves 10 - 1 - 7 = 2 empty rows below it.
    EXPECT_FLOAT_EQ(corner.y, 10 - 5 + 2);
    EXPECT_FLOAT_EQ(corner.u, 5 / 32.0f);
    // Rows of the page run downwards, so the lower corner takes the part's bottom edge: 4 + 7 =
    // 11.
    EXPECT_FLOAT_EQ(corner.v, 11 / 32.0f);
}

TEST_F(AtlasTest, WhatCannotBeUsedIsLoggedOnceAndThePictureKeepsItsSize) {
    const struct {
        const char* name;
        const char* table;
        const char* line; // the one log line, or empty
    } cases[] = {
        {"its page missing",
         "page page.png rgba\npage gone.png rgba\n"
         "picture badge.png gone.png 5 4 8 7 2 1 8 7 12 10\n"
         "picture wash.png gone.png 20 20 2 2 0 0 20 16 20 16\n",
         "missing picture: gone.png"},
        {"its part outside the page",
         "page page.png rgba\npicture badge.png page.png 28 4 8 7 2 1 8 7 12 10\n"
         "picture wash.png page.png 20 20 2 2 0 0 20 16 20 16\n",
         "broken picture: badge.png (outside its page page.png)"},
        {"a broken line before it",
         "page page.png rgba\npicture badge.png page.png 5 4 8 7\n"
         "picture badge.png page.png 5 4 8 7 2 1 8 7 12 10\nfrobnicate\n"
         "picture wash.png page.png 20 20 2 2 0 0 20 16 20 16\n",
         "broken picture table: atlas.txt (2 lines skipped; line 2: a picture line has 12 "
         "fields)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table(c.table);
        useFolder("packed");
        // The broken table's line is still expected after this, so the table is read when a
        // picture is first asked for, not when the folder is chosen.
        log.lines.clear();
        Scene* scene = stageScene();
        // The second round asks for the same pictures again, which would show a fault being logged
        // per sprite. With the missing page, four sprites from two entries must still share one
        // line.
        for (int i = 0; i < 2; ++i) {
            // The size comes from the table's last two numbers, so a layout built around the
            // picture holds even when there is nothing to draw.
            EXPECT_EQ(sprite(scene, "badge.png", {20, 20}, 1, 1)->contentSize(), (Size{12, 10}));
            EXPECT_EQ(sprite(scene, "wash.png", {20, 20}, 1, 1)->contentSize(), (Size{20, 16}));
        }
        steps(2);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], c.line);
    }
}

// A host whose pictures a browser decodes makes the textures itself: the cache reads the
// table, never a picture file, and a file the host does not have is a missing picture.
TEST_F(AtlasTest, AHostThatMakesItsOwnTexturesIsAskedInsteadOfThePictureFiles) {
    table("page page.png rgba\npage gone.png rgba\n"
          "picture badge.png page.png 5 4 8 7 2 1 8 7 12 10\n"
          "picture wash.png gone.png 20 20 2 2 0 0 20 16 20 16\n");
    useFolder("packed");
    // Both callbacks below capture these by reference, so they must be taken down before the test
    // returns.
    std::vector<std::string> made, lookedUp;
    TextureCache::shared().setTextureMaker([&](const std::string& file) {
        made.push_back(file);
        // No texture is how the host says that it does not have the file.
        if (file == "gone.png") return std::unique_ptr<Texture>();
        auto t = std::make_unique<Texture>();
        t->name = file;
        // The size has to match the page that the table was written for, or the badge's part would
        // count as lying outside it. The pixels stay empty.
        t->width = t->height = 32;
        return t;
    });
    Files::watchLookups([&](const std::string& name) { lookedUp.push_back(name); });
    log.lines.clear();
    Scene* scene = stageScene();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sprite(scene, "badge.png", {10, 10}, 1, 1)->contentSize(), (Size{12, 10}));
        EXPECT_EQ(sprite(scene, "wash.png", {30, 20}, 1, 1)->contentSize(), (Size{20, 16}));
    }
    sprite(scene, "own.png", {50, 10}, 1, 1);
    steps(1);
    // Both callbacks go before the first ASSERT, which could leave the test early with them still
    // in place.
    Files::watchLookups(nullptr);
    TextureCache::shared().setTextureMaker(nullptr);
    // The badge and the wash ask for their pages, while own.png, which no table line names, is
    // asked for by its own name. The second round adds nothing, not even for the page that was
    // refused.
    EXPECT_EQ(made, (std::vector<std::string>{"page.png", "gone.png", "own.png"}));
    EXPECT_EQ(lookedUp, (std::vector<std::string>{"atlas.txt"}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"missing picture: gone.png"}));
    DrawList list;
    Stage::shared().draw(list);
    // The wash has no page and so adds no batch; its two sprites do not split or disturb the
    // others.
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].texture->name, "page.png");
    EXPECT_EQ(list.batches()[1].texture->name, "own.png");
    EXPECT_TRUE(list.batches()[0].texture->pixels.empty());
}

// A backdrop whose setting goes on beyond its edges: the bars around the play area show
// the bleed, and nothing else ever shows there; a fade shades the bars with the scene.
class BleedTest : public AtlasTest {
protected:
    static constexpr uint8_t kBackdrop[4] = {200, 40, 40, 255}, kBleed[4] = {40, 200, 40, 255};
    void SetUp() override {
        AtlasTest::SetUp();
        fs::create_directories(root / "bleeding");
        Pixels page(80 * 56 * 4, 0);
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 80; ++x)
                std::copy_n(x < 68 ? kBackdrop : kBleed, 4, &page[size_t((y * 80 + x) * 4)]);
        picture("bleeding/page.png", 80, 56, page);
        write("bleeding/badge.png", png::encode(12, 10));
        // The 64 x 48 backdrop at (2, 2); its 4 x 4 bleed at (72, 2) covers 128 x 96 around it.
        const std::string text = "page page.png rgba\n"
                                 "picture back.png page.png 2 2 64 48 0 0 64 48 64 48\n"
                                 "bleed back.png page.png 72 2 4 4 -32 -24 128 96\n";
        write("bleeding/atlas.txt", Pixels(text.begin(), text.end()));
        useFolder("bleeding");
    }
    // The menu's shape on a screen of another: backdrop, and a badge half off the stage.
    Image shot(FrameTarget target, float fade = -1) {
        Stage::shared().reset();
        Stage::shared().setVisibleSize({64, 48});
        Scene* scene = Scene::create();
        sprite(scene, "back.png", {32, 24}, 1, 1);
        sprite(scene, "badge.png", {0, 24}, 2, 2);
        if (fade < 0) {
            Stage::shared().runWithScene(scene);
        } else {
            Stage::shared().runWithScene(Scene::create());
            Stage::shared().replaceScene(FadeTransition::create(2, scene));
        }
        steps(fade < 0 ? 1 : 1 + long(fade * 120));
        DrawList list;
        Stage::shared().draw(list);
        SoftwareRenderer renderer;
        renderer.setTarget(target);
        renderer.render(list, 64, 48);
        return renderer.image();
    }
    static bool is(const Image& image, int x, int y, const uint8_t (&rgba)[4]) {
        return std::equal(rgba, rgba + 3, image.at(x, y));
    }
};

TEST_F(BleedTest, TheBarsShowTheBackdropsBleedAndNothingElse) {
    // A target gives the screen's size, then the play area's corner and size. On the larger screen
    // the bleed starts at 68 - 32 = 36 and 76 - 24 = 52 and is 128 × 96, so (36, 52) and (163,
    // 147) are its first and last pixels.
    const struct {
        const char* name;
        FrameTarget target;
        std::vector<std::pair<int, int>> bars; // pixels in the bars
    } screens[] = {
        {"a wide screen", {128, 48, 32, 0, 64, 48}, {{0, 0}, {31, 24}, {96, 24}, {127, 47}}},
        {"a tall screen", {64, 96, 0, 24, 64, 48}, {{0, 0}, {32, 23}, {32, 72}, {63, 95}}},
        // The bleed reaches as far as it is drawn: beyond that, black.
        {"a larger screen", {200, 200, 68, 76, 64, 48}, {{36, 52}, {67, 100}, {163, 147}}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        const Image image = shot(s.target);
        for (auto [x, y] : s.bars) EXPECT_TRUE(is(image, x, y, kBleed)) << x << "," << y;
        // Inside, the backdrop; the badge half off the stage stops at the play area's edge.
        const int left = s.target.areaX, mid = s.target.areaY + 24;
        EXPECT_TRUE(is(image, left + 40, mid, kBackdrop));
        // The badge is 12 wide at scale 2 and centred on the stage's left edge, so it spans -12 to
        // 12: column 5 lies on it, and column 40 above is clear of it.
        EXPECT_FALSE(is(image, left + 5, mid, kBackdrop)) << "the badge inside";
        EXPECT_TRUE(is(image, left - 1, mid, kBleed) || left == 0) << "the badge in the bar";
    }
    // This pixel lies outside the bleed on both axes, before column 36 and row 52.
    EXPECT_TRUE(is(shot({200, 200, 68, 76, 64, 48}), 20, 20, {0, 0, 0, 255}));
    // The screen's own shape has no bars: the shot is the visible area's alone.
    const Image own = shot(FrameTarget::whole(64, 48));
    EXPECT_TRUE(is(own, 0, 0, kBackdrop));
    EXPECT_TRUE(is(own, 63, 47, kBackdrop));
}

// A bleed row with numbers no table could mean, ahead of the real one: refused with the one
// log line a broken table gets, and the bars still show the backdrop's own bleed.
TEST_F(BleedTest, ARowOfExtremeNumbersIsRefusedAndTheRealBleedStillShows) {
    for (const char* hostile : {"bleed back.png page.png 72 2 4 4 -1 -1 -2147483648 -2147483648",
                                "bleed back.png page.png 72 2 4 4 -2147483648 -2147483648 "
                                "2147483647 2147483647"}) {
        SCOPED_TRACE(hostile);
        const std::string text =
            std::string("page page.png rgba\n"
                        "picture back.png page.png 2 2 64 48 0 0 64 48 64 48\n") +
            hostile + "\nbleed back.png page.png 72 2 4 4 -32 -24 128 96\n";
        write("bleeding/atlas.txt", Pixels(text.begin(), text.end()));
        useFolder("bleeding");
        log.lines.clear();
        const Image image = shot({128, 48, 32, 0, 64, 48});
        EXPECT_TRUE(is(image, 0, 0, kBleed));
        EXPECT_TRUE(is(image, 127, 47, kBleed));
        EXPECT_TRUE(is(image, 32 + 40, 24, kBackdrop));
        EXPECT_EQ(log.lines, (std::vector<std::string>{"broken picture table: atlas.txt (1 lines "
                                                       "skipped; line 3: a number out of range)"}));
    }
}

TEST_F(BleedTest, AFadeShadesTheBarsAsItShadesThePlayArea) {
    const FrameTarget wide{128, 48, 32, 0, 64, 48};
    // Shares of the whole fade, both past its black midpoint at 0.5, so the scene seen is the one
    // with the backdrop.
    for (float t : {0.6f, 0.8f}) { // the new scene coming up from black
        SCOPED_TRACE(t);
        const Image image = shot(wide, t);
        const uint8_t* bar = image.at(10, 24);
        // Stage column 40 behind a bar of 32: a spot of plain backdrop, away from the badge.
        const uint8_t* inside = image.at(32 + 40, 24);
        // Each spot is measured in its strongest channel, green for the bleed and red for the
        // backdrop, both 200 when unshaded. The shares below may then differ by 0.02, or 4 levels.
        EXPECT_LT(bar[1], kBleed[1]);
        EXPECT_LT(inside[0], kBackdrop[0]);
        // The same share of black on both.
        EXPECT_NEAR(bar[1] / double(kBleed[1]), inside[0] / double(kBackdrop[0]), 0.02);
    }
}

TEST(AtlasTableTest, SkipsWhatItCannotUseAndSaysWhereFirst) {
    // Each line is added to a table that is good up to there and breaks one rule. A box at left 1
    // and 4 wide ends at 5 in a picture of 4. For the 12 × 14 b.png, a bleed from -1 that is 12
    // wide ends at 11 and misses the last column, while 14 × 16 from (-1, -1) would cover it. A
    // number too long for an int counts as out of range and does not wrap round.
    const struct {
        const char* line;
        const char* why;
    } broken[] = {
        {"page p.png bgr", "a page line is a name and rgba or rgb565"},
        {"page p.png", "a page line is a name and rgba or rgb565"},
        {"picture a.png p.png 0 0 4 4 0 0 4 4 4", "a picture line has 12 fields"},
        {"picture a.png q.png 0 0 4 4 0 0 4 4 4 4", "its page is not declared above it"},
        {"picture a.png p.png 0 0 4 4 0 0 4 4 4 x", "a number out of range"},
        {"picture a.png p.png 0 -1 4 4 0 0 4 4 4 4", "a number out of range"},
        {"picture a.png p.png 0 0 4 4 0 0 4 4 4 4097", "a number out of range"},
        {"picture a.png p.png 0 0 4 4 0 0 4 4 4 99999999999", "a number out of range"},
        {"picture a.png p.png 0 0 0 4 0 0 4 4 4 4", "an empty part"},
        {"picture a.png p.png 0 0 4 4 1 0 4 4 4 4", "the part runs outside the picture"},
        {"picture b.png p.png 0 0 4 4 0 0 4 4 4 4", "the picture is listed twice"},
        {"pictures a.png", "neither a page, a picture nor a bleed"},
        {"bleed c.png p.png 0 0 4 4 -1 -1 14 16", "its picture is not listed above it"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 14", "a bleed line has 10 fields"},
        {"bleed b.png q.png 0 0 4 4 -1 -1 14 16", "its page is not declared above it"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 14 9x", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 14 99999999", "a number out of range"},
        {"bleed b.png p.png 0 0 0 4 -1 -1 14 16", "the bleed does not cover its picture"},
        {"bleed b.png p.png 0 0 4 4 1 -1 14 16", "the bleed does not cover its picture"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 12 16", "the bleed does not cover its picture"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.line);
        const AtlasTable t = parseAtlasTable(std::string("# pages\n\npage p.png rgb565\r\n"
                                                         "picture b.png p.png 1 2 3 4 5 6 7 8 "
                                                         "12 14\n") +
                                             c.line + "\n");
        EXPECT_EQ(t.skippedLines, 1);
        EXPECT_EQ(t.firstFault, std::string("line 5: ") + c.why);
        // The good entry must outlive the fault after it. For the case that lists b.png twice, the
        // first entry stays and the second is the one skipped.
        ASSERT_EQ(t.pictures.count("b.png"), 1u);
        EXPECT_EQ(t.pages.at("p.png"), PixelFormat::Rgb565);
        const AtlasEntry& b = t.pictures.at("b.png");
        // All ten numbers differ, so two fields read in the wrong order cannot pass.
        EXPECT_EQ(std::vector<int>({b.x, b.y, b.width, b.height, b.left, b.top, b.shownWidth,
                                    b.shownHeight, b.pictureWidth, b.pictureHeight}),
                  std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 12, 14}));
    }
}

// Every number of the table is checked before it is used, whatever its size: none can
// overflow on its way in or in what the table adds up, and a row refused for one leaves
// the picture, and the bleed listed after it, as they were.
TEST(AtlasTableTest, ExtremeNumbersAreRefusedBeforeTheyAreUsed) {
    const struct {
        const char* line;
        const char* why;
    } extreme[] = {
        {"picture a.png p.png 0 0 4 4 0 0 4 4 4 -2147483648", "a number out of range"},
        {"picture a.png p.png 0 0 4 4 0 0 4 4 2147483647 4", "a number out of range"},
        {"picture a.png p.png 2147483647 2147483647 4 4 0 0 4 4 4 4", "a number out of range"},
        {"picture a.png p.png 0 0 4 4 2147483647 2147483647 4 4 4 4", "a number out of range"},
        {"picture a.png p.png 0 0 4 4 0 0 2147483648 4 4 4", "a number out of range"},
        {"picture a.png p.png 0 0 4 4 0 0 4 4 4 -9223372036854775808", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 -2147483648 -2147483648", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -2147483648 -2147483648 2147483647 2147483647",
         "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -2147483648 -1 14 16", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -2147483647 14 16", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 2147483647 2147483647", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 2147483646 16", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 -2147483647 16", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 14 -2147483649", "a number out of range"},
        {"bleed b.png p.png 2147483647 0 4 4 -1 -1 14 16", "a number out of range"},
        {"bleed b.png p.png 0 0 -2147483648 4 -1 -1 14 16", "a number out of range"},
        // At the edges of how far a bleed may reach.
        {"bleed b.png p.png 0 0 4 4 -32769 -1 14 16", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -1 -1 32769 16", "a number out of range"},
        {"bleed b.png p.png 0 0 4 4 -32768 -1 32768 16", "the bleed does not cover its picture"},
    };
    for (const auto& c : extreme) {
        SCOPED_TRACE(c.line);
        const AtlasTable t = parseAtlasTable(std::string("page p.png rgba\n"
                                                         "picture b.png p.png 1 2 3 4 5 6 7 8 "
                                                         "12 14\n") +
                                             c.line + "\nbleed b.png p.png 0 0 4 4 -1 -2 14 17\n");
        EXPECT_EQ(t.skippedLines, 1);
        EXPECT_EQ(t.firstFault, std::string("line 3: ") + c.why);
        EXPECT_EQ(t.pictures.count("a.png"), 0u);
        ASSERT_EQ(t.pictures.count("b.png"), 1u);
        EXPECT_EQ(t.pictures.at("b.png").pictureHeight, 14);
        ASSERT_EQ(t.bleeds.count("b.png"), 1u);
        const AtlasBleed& b = t.bleeds.at("b.png");
        EXPECT_EQ(std::vector<int>(
                      {b.x, b.y, b.width, b.height, b.left, b.top, b.coverWidth, b.coverHeight}),
                  std::vector<int>({0, 0, 4, 4, -1, -2, 14, 17}));
    }
}

} // namespace
} // namespace stage::testing
