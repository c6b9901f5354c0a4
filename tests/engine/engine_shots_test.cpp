// What the engine's drawing looks like, compared with reference screenshots: sprites
// with scale, opacity and children, the bar and radial progress timers, particles and
// the fade transition. Made with the stand-in test pictures, so they do not wait for art.
#include "engine/core/files.h"
#include "engine/core/particle_system.h"
#include "engine/core/progress_timer.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"
#include "engine/core/transition.h"
#include "engine/render/software/software_renderer.h"
#include "tests/support/golden.h"
#include "tests/support/test_pictures.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace stage;

namespace {

// Each test builds a scene, advances it by a fixed number of steps and compares one frame with a
// stored picture. Time moves only through steps, so a frame shows the same moment on each run.
class EngineShots : public ::testing::Test {
protected:
    // The cache is cleared once the root is set, so a name already loaded from another folder is
    // read again from the test pictures.
    void SetUp() override {
        Stage::shared().reset();
        Stage::shared().setVisibleSize({480, 320});
        Files::setRoot(stage::testing::testPictureFolder());
        TextureCache::shared().clear();
    }
    void TearDown() override {
        Stage::shared().reset();
        // Sets the size again for the tests that follow in the same process, as the stage is
        // shared between them.
        Stage::shared().setVisibleSize({1024, 768});
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) Stage::shared().advance();
    }
    // Draws without advancing, so a frame can be taken between steps and does not shift the ones
    // after it. The image is as large as the visible area set in SetUp.
    static Image frame() {
        DrawList list;
        Stage::shared().draw(list);
        SoftwareRenderer renderer;
        renderer.render(list, 480, 320);
        return renderer.image();
    }
    static Sprite* sprite(Node* parent, const char* picture, Vec2 at, float scale = 1, int z = 0) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(at);
        s->setScale(scale);
        parent->addChild(s, z);
        return s;
    }
    // Sets only kind, place and percentage. Midpoint and change rate keep their defaults unless
    // the test sets them on the timer it gets back.
    static ProgressTimer* timer(Node* parent, const char* picture, ProgressTimer::Kind kind,
                                Vec2 at, float percent) {
        ProgressTimer* t = ProgressTimer::create(Sprite::create(picture));
        t->setKind(kind);
        t->setPosition(at);
        t->setPercentage(percent);
        parent->addChild(t);
        return t;
    }
};

} // namespace

TEST_F(EngineShots, SpritesDrawByZWithScaleOpacityAndChildren) {
    Scene* scene = Scene::create();
    // 0.46875 is 480 / 1024, and the z of -1 puts the background behind what is added at 0 or
    // above.
    sprite(scene, "mainscreen_bg.png", {240, 160}, 0.46875f, -1);
    Sprite* parent = sprite(scene, "jail_title.png", {240, 250}, 0.5f);
    sprite(parent, "sound.png", {0, 0}); // a child stands in its parent's own corner
    // Added before the picture it overlaps but with a higher z, so the order on screen must come
    // from z and not from the order of adding.
    Sprite* faint = sprite(scene, "play.png", {150, 120}, 1, 2);
    faint->setOpacity(128);
    sprite(scene, "how2play.png", {190, 90}, 1, 1); // lower z: under the faint one
    Sprite* squashed = sprite(scene, "criminal.png", {400, 110});
    // Replaces the single scale with one for each axis.
    squashed->setScale(0.5f, 0.25f);
    Sprite* hidden = sprite(scene, "moregames.png", {40, 40});
    // It stays in the scene, so the frame shows that an invisible sprite leaves no trace.
    hidden->setVisible(false);
    Stage::shared().runWithScene(scene);
    steps(1);
    // An empty string means that the frame matches; otherwise the text says what went wrong and
    // shows up in the failure.
    EXPECT_EQ(stage::testing::matchGolden(frame(), "engine_sprites"), "");
}

TEST_F(EngineShots, ProgressTimersShowTheirShareOfThePicture) {
    Scene* scene = Scene::create();
    using K = ProgressTimer::Kind;
    // The midpoint is the point a bar grows from, as shares of the picture, and the change rate
    // says which axis grows. Here x = 0 with the rate on x fills from the left edge to half the
    // width.
    ProgressTimer* fromLeft = timer(scene, "bar.png", K::Bar, {240, 280}, 50);
    fromLeft->setMidpoint({0, 0.5f});
    fromLeft->setBarChangeRate({1, 0});
    // No midpoint is set, so this bar shows what the default one does.
    ProgressTimer* fromMiddle = timer(scene, "bar.png", K::Bar, {240, 220}, 25);
    fromMiddle->setBarChangeRate({1, 0});
    ProgressTimer* upward = timer(scene, "bar.png", K::Bar, {240, 160}, 60);
    // Heights run upwards, so y = 0 is the bottom edge, and with the rate on y the bar rises to 60
    // % of its height at full width.
    upward->setMidpoint({0.5f, 0});
    upward->setBarChangeRate({0, 1});
    // 30 % of a turn is 108 degrees and 62.5 % is 225, so the two sweeps end on different sides of
    // the clock.
    timer(scene, "clock.png", K::Radial, {90, 80}, 30);     // a quarter and a bit, clockwise
    timer(scene, "clock.png", K::Radial, {250, 80}, 62.5f); // past half
    ProgressTimer* faint = timer(scene, "clock.png", K::Radial, {400, 80}, 90);
    faint->setScale(0.5f);
    // Set on the timer and not on the sprite inside it, so the frame also shows that a timer's own
    // opacity and scale reach its picture.
    faint->setOpacity(128);
    Stage::shared().runWithScene(scene);
    steps(1);
    EXPECT_EQ(stage::testing::matchGolden(frame(), "engine_progress_timers"), "");
}

TEST_F(EngineShots, ParticlesAddUpWhereTheyWereEmitted) {
    // No variance anywhere, so the picture does not hang on the random sequence.
    std::ofstream(stage::testing::testPictureFolder() + "/fountain.plist")
        << R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>40</integer>
<key>duration</key><real>-1</real>
<key>angle</key><real>80</real>
<key>speed</key><real>160</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-120</real>
<key>particleLifespan</key><real>1.5</real>
<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>8</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
<key>startColorBlue</key><real>0.4</real><key>startColorAlpha</key><real>0.8</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.2</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)";
    Scene* scene = Scene::create();
    sprite(scene, "mainscreen_bg.png", {240, 160}, 0.46875f, -1);
    // The file was written to the folder that Files reads from, and its stream was closed at the
    // end of that statement, so it is complete when it is read here.
    ParticleSystem* fountain = ParticleSystem::create("fountain.plist");
    fountain->setPosition({240, 60});
    scene->addChild(fountain);
    Stage::shared().runWithScene(scene);
    // 45 steps are 0.75 seconds, half of a particle's life of 1.5, so no particle has died yet.
    steps(45);
    // Makes sure that the fountain is running, apart from what the stored picture shows.
    EXPECT_GT(fountain->liveParticles(), 10u);
    EXPECT_EQ(stage::testing::matchGolden(frame(), "engine_particles"), "");
}

TEST_F(EngineShots, FadeDarkensTheOldSceneThenLightensTheNewOne) {
    Scene* before = Scene::create();
    sprite(before, "mainscreen_bg.png", {240, 160}, 0.46875f);
    // The old scene gets a step on the stage first, so the fade has something to darken.
    Stage::shared().runWithScene(before);
    steps(1);
    Scene* after = Scene::create(); // made in the step that asks for it, as screens do
    sprite(after, "criminal.png", {240, 160});
    Stage::shared().replaceScene(FadeTransition::create(1.0f, after));
    steps(1); // the fade takes the stage
    struct Moment {
        // Counted from the start of the fade, not from the moment before it. The fade lasts 60
        // steps, so 15 is a quarter.
        int steps;
        const char* golden;
    };
    // A quarter in: the old scene half dark; halfway: black; three quarters: the new one.
    int done = 0;
    for (const Moment m : {Moment{15, "engine_fade_quarter"}, Moment{30, "engine_fade_half"},
                           Moment{45, "engine_fade_three_quarters"}}) {
        SCOPED_TRACE(m.golden);
        // Advances only by what is missing: 15 steps each time, as one fade runs on through all
        // three frames.
        steps(m.steps - done);
        done = m.steps;
        EXPECT_EQ(stage::testing::matchGolden(frame(), m.golden), "");
    }
}
