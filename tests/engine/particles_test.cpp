/*
 * Feeds particle files, good and bad, through the plist parser and the particle system, and checks
 * what comes out. The parser is tested on text alone. The system's tests write a file into their
 * own assets folder, create a system from it, add it to the stage's scene and step the stage, then
 * look at the live particles, the log or the vertices drawn. Particles appear only as the stage
 * steps, so tests that follow a single one first wait for it. Loops over several cases reset the
 * stage after each, so that no system carries over.
 */
#include "stage_fixture.h"

#include "engine/core/particle_system.h"
#include "engine/core/plist.h"
#include "engine/render/draw_list.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace stage::testing {
namespace {

// A complete particle file, which also holds things the parser must cope with: a comment, an
// escaped character, an empty tag and an array of mixed types.
const char* kGood = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "x">
<plist version="1.0">
<dict>
  <!-- a comment -->
  <key>maxParticles</key><integer>30</integer>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>speed</key><real>200</real>
  <key>angle</key><real>180</real>
  <key>gravityy</key><real>-400</real>
  <key>startParticleSize</key><real>8</real>
  <key>textureFileName</key><string>dot_4x4.png</string>
  <key>name</key><string>a &amp; b</string>
  <key>flag</key><true/>
  <key>list</key><array><real>1</real><string>x</string></array>
</dict>
</plist>)";

TEST(PlistTest, ReadsTheValuesOfAParticleFile) {
    const PlistResult parsed = parsePlist(kGood);
    ASSERT_TRUE(parsed.root) << parsed.error;
    const PlistDict& d = *parsed.root->dict();
    EXPECT_EQ(d.at("maxParticles").number(), 30);
    EXPECT_EQ(d.at("gravityy").number(), -400);
    EXPECT_EQ(*d.at("name").string(), "a & b");
    // A true tag reads as the number 1.
    EXPECT_EQ(d.at("flag").number(), 1);
    // One entry for each key; the comment in the file adds none.
    EXPECT_EQ(d.size(), 11u);
}

TEST(PlistTest, MalformedInputGivesAnErrorNotACrash) {
    // Two kinds of excess: 5000 opening brackets in a row, and 200 arrays inside each other that
    // are never closed.
    const std::string deep = "<plist>" + std::string(5000, '<') + "</plist>";
    std::string nested = "<plist>";
    for (int i = 0; i < 200; ++i) nested += "<array>";
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist>",
        "<plist></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><real>1</real>",
        "<plist><dict><real>1</real></dict></plist>",
        "<plist><real>abc</real></plist>",
        "<plist><real>1e999</real></plist>",
        "<plist><string>&bogus;</string></plist>",
        "<plist><wat/></plist>",
        "<plist><dict><key>a</key><real>1<b></b></real></dict></plist>",
        deep,
        nested,
        std::string("<plist>\0\0\xff", 10),
    };
    // The last text is given its length, 7 + 3 = 10, because its zero bytes would otherwise end it
    // early. Only the first 60 characters are printed on a failure, as some texts are thousands
    // long.
    for (const std::string& text : cases) {
        const PlistResult parsed = parsePlist(text);
        EXPECT_FALSE(parsed.root) << text.substr(0, 60);
        EXPECT_FALSE(parsed.error.empty());
    }
}

class ParticlesTest : public OwnAssetsTest {
protected:
    // The particle files are written to the test's own assets folder, beside copies of the
    // pictures they name.
    void SetUp() override {
        // The base fixture is set up before its folder is used for the copies.
        OwnAssetsTest::SetUp();
        for (const char* picture : {"dot_4x4.png", "broken.png"})
            std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR "/pictures") / picture,
                                       folder / picture);
    }
    std::string write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a caller reads it. The name is handed back so that the call can stand
        // inside create().
        std::ofstream(folder / name) << text;
        return name;
    }
    // Steps until the system has its first particle, at most two seconds.
    bool runUntilEmitted(const ParticleSystem* system) {
        // Stops at the first step that leaves a particle alive, so a caller sees it at the start
        // of its life.
        for (int i = 0; i < 120 && system->liveParticles() == 0; ++i) steps(1);
        return system->liveParticles() > 0;
    }
};

TEST_F(ParticlesTest, AGoodFileEmitsUpToItsMaximum) {
    ParticleSystem* system = ParticleSystem::create(write("good.plist", kGood));
    stageScene()->addChild(system);
    system->setPosition(991, 323);
    EXPECT_TRUE(system->active());
    size_t most = 0;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        // The peak over two seconds, four lifespans of 0.5 s. It must come close to the file's
        // maximum of 30 without passing it at any step.
        most = std::max(most, system->liveParticles());
    }
    EXPECT_GT(most, 20u);
    EXPECT_LE(most, 30u);
    EXPECT_TRUE(log.lines.empty());
}

// The two cases at the top differ in kind: one file does not exist, the other is written outside
// the assets folder, so its refusal cannot be put down to its absence. The last text is over the
// size limit because the tags come on top of kFileLimit characters.
TEST_F(ParticlesTest, UnusableFilesGiveAnEmptySystemAndOneLogLine) {
    struct Case {
        const char* name;
        std::string text; // empty: the file does not exist
        const char* logStart;
    };
    const Case cases[] = {
        {"missing.plist", "", "missing particle file: "},
        {"../outside.plist", kGood, "refused particle file: "},
        {"garbage.plist", "garbage", "broken particle file: "},
        {"array.plist", "<plist><array/></plist>", "broken particle file: "},
        {"zero.plist", "<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>",
         "broken particle file: "},
        {"wrongtype.plist",
         "<plist><dict><key>maxParticles</key><string>many</string></dict></plist>",
         "broken particle file: "},
        {"dictcount.plist", "<plist><dict><key>maxParticles</key><dict/></dict></plist>",
         "broken particle file: "},
        {"arraycount.plist",
         "<plist><dict><key>maxParticles</key><array><real>9</real></array></dict></plist>",
         "broken particle file: "},
        {"nancount.plist",
         "<plist><dict><key>maxParticles</key><string>nan</string></dict></plist>",
         "broken particle file: "},
        {"infcount.plist",
         "<plist><dict><key>maxParticles</key><string>inf</string></dict></plist>",
         "broken particle file: "},
        {"negative.plist", "<plist><dict><key>maxParticles</key><real>-5</real></dict></plist>",
         "broken particle file: "},
        {"truncated.plist", std::string(kGood).substr(0, 300), "broken particle file: "},
        {"toolarge.plist",
         "<plist><dict><key>pad</key><string>" + std::string(ParticleSystem::kFileLimit, 'x') +
             "</string></dict></plist>",
         "broken particle file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        // With an empty text nothing is written, and the case's name serves only as a label.
        const std::string path = c.text.empty() ? "does_not_exist.plist" : write(c.name, c.text);
        ParticleSystem* system = ParticleSystem::create(path);
        stageScene()->addChild(system);
        // Three more systems from the same path: four attempts in all must still leave a single
        // log line.
        for (int i = 0; i < 3; ++i) system->addChild(ParticleSystem::create(path));
        steps(30);
        EXPECT_EQ(system->liveParticles(), 0u);
        EXPECT_FALSE(system->active());
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind from position 0 matches only at the start, so this asks whether the line begins
        // with the expected words.
        EXPECT_EQ(log.lines[0].rfind(c.logStart, 0), 0u) << log.lines[0];
        Stage::shared().reset();
    }
}

// A billion particles are asked for. The short life of 0.1 s lets many be born and die within the
// 60 steps, and both the stored setting and the live count must keep to the cap.
TEST_F(ParticlesTest, AbsurdCountsAreCapped) {
    const std::string text = R"(<plist><dict><key>maxParticles</key><real>1000000000</real>
        <key>particleLifespan</key><real>0.1</real></dict></plist>)";
    ParticleSystem* system = ParticleSystem::create(write("huge.plist", text));
    stageScene()->addChild(system);
    steps(60);
    EXPECT_EQ(system->config().maxParticles, ParticleConfig::kParticleCap);
    EXPECT_LE(system->liveParticles(), size_t(ParticleConfig::kParticleCap));
    EXPECT_EQ(log.lines.size(), 1u);
}

// One particle at a time, living long, drawn as a 2-point square without rotation.
std::string oneParticle(const std::string& keys) {
    // With a maximum of one and a life of 1 s, a test that watches for 30 steps, half a second,
    // follows the same particle throughout. The caller's keys are added after the fixed ones.
    return R"(<plist><dict><key>maxParticles</key><integer>1</integer>
        <key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>2</real>
        <key>textureFileName</key><string>dot_4x4.png</string>)" +
           keys + "</dict></plist>";
}

// The centre of the first particle drawn, in the visible area.
Vec2 firstParticle() {
    DrawList list;
    Stage::shared().draw(list);
    const auto& v = list.vertices();
    // Not-a-number fails every comparison made with it, so a missing particle fails a test rather
    // than passing for one at the origin.
    if (v.empty()) return {NAN, NAN};
    // A quad is six vertices, and the first and last are opposite corners, so their mean is the
    // centre whatever the rotation: 499 and 501 give 500.
    return {(v[0].x + v[5].x) / 2, (v[0].y + v[5].y) / 2}; // opposite corners
}

TEST_F(ParticlesTest, GravityAloneMovesAParticleStepByStep) {
    const std::string keys = "<key>gravityy</key><real>-600</real>"
                             "<key>speed</key><real>120</real><key>angle</key><real>0</real>";
    ParticleSystem* system = ParticleSystem::create(write("falling.plist", oneParticle(keys)));
    stageScene()->addChild(system);
    system->setPosition(500, 400);
    ASSERT_TRUE(runUntilEmitted(system));
    // The step that emitted it has moved it once already.
    const float dt = float(1.0 / 60);
    // One step of gravity is already in the velocity: -600 / 60 = -10 upwards, with 120 sideways.
    Vec2 velocity{120, -600 * dt};
    Vec2 position = firstParticle();
    for (int i = 0; i < 30; ++i) {
        steps(1);
        // The velocity changes before the position does. The other order would end 600 / 3600 * 30
        // = 5 points away after 30 steps, far beyond the tolerance, which only allows for
        // rounding.
        velocity = velocity + Vec2{0, -600} * dt;
        position = position + velocity * dt;
    }
    const Vec2 drawn = firstParticle();
    EXPECT_NEAR(drawn.x, position.x, 1e-3);
    EXPECT_NEAR(drawn.y, position.y, 1e-3);
}

TEST_F(ParticlesTest, ParticlesWhollyOutsideTheVisibleAreaCostNoVertices) {
    struct Case {
        Vec2 at;
        bool drawn;
    };
    // The particles are 2 points wide, so they reach a little past their centre.
    const Case cases[] = {{{500, 400}, true},  {{1991, 323}, false},  {{-5, 400}, false},
                          {{500, 772}, false}, {{1024.5f, 10}, true}, {{-0.5f, -0.5f}, true}};
    // Half the width is 1: at x = -5 a particle spans -6 to -4 and is left out, while at -0.5 it
    // spans -1.5 to 0.5 and still shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
        ParticleSystem* system = ParticleSystem::create(write("still.plist", oneParticle("")));
        stageScene()->addChild(system);
        system->setPosition(c.at);
        ASSERT_TRUE(runUntilEmitted(system));
        DrawList list;
        Stage::shared().draw(list);
        // A particle is either drawn whole, as six vertices, or not at all; one that straddles the
        // edge is not cut.
        EXPECT_EQ(list.vertices().size(), c.drawn ? 6u : 0u);
        Stage::shared().reset();
    }
}

TEST_F(ParticlesTest, RadialAndTangentialPullsActFromTheEmitter) {
    struct Case {
        const char* name;
        const char* keys;
        bool movesAway, turns;
    };
    // A tangential pull counts as moving away too: the particle is not held on a circle, so a push
    // to the side also carries it farther out.
    const Case cases[] = {
        {"no pull", "", false, false},
        {"radial", "<key>radialAcceleration</key><real>800</real>", true, false},
        {"tangential", "<key>tangentialAcceleration</key><real>800</real>", true, true},
    };
    // Starts the particle away from the emitter, since a pull from the centre has no direction for
    // a particle lying exactly on it.
    const std::string offset = "<key>sourcePositionVariancex</key><real>20</real>"
                               "<key>sourcePositionVariancey</key><real>20</real>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 origin{500, 400};
        const std::string file = std::string("pull_") + c.name + ".plist"; // read once a run
        ParticleSystem* system = ParticleSystem::create(write(file, oneParticle(offset + c.keys)));
        stageScene()->addChild(system);
        system->setPosition(origin);
        ASSERT_TRUE(runUntilEmitted(system));
        const Vec2 start = firstParticle() - origin;
        // Half a second at 800 gives about 0.5 * 800 * 0.25 = 100 points of travel, well above the
        // 20 asked for below.
        steps(30);
        const Vec2 end = firstParticle() - origin;
        const float grown = std::hypot(end.x, end.y) - std::hypot(start.x, start.y);
        // The angle between the two offsets, from their cross and dot products. From (10, 0) to
        // (0, 10) these are 100 and 0, a quarter turn; fabs drops the direction.
        const float turned = std::fabs(
            std::atan2(start.x * end.y - start.y * end.x, start.x * end.x + start.y * end.y));
        if (c.movesAway)
            EXPECT_GT(grown, 20);
        else
            EXPECT_NEAR(grown, 0, 1);
        if (c.turns)
            EXPECT_GT(turned, 0.3);
        else
            EXPECT_LT(turned, 0.01);
        Stage::shared().reset();
    }
}

TEST_F(ParticlesTest, AbsurdValuesStayBounded) {
    const auto file = [](const std::string& keys) {
        // Asks for 500 particles, so that the odd value passes through many of them and not just
        // one.
        return "<plist><dict><key>maxParticles</key><real>500</real>" + keys + "</dict></plist>";
    };
    // No outcome is set for a case: each has only to run, keep to the cap and be drawn.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"count as a huge string",
         "<plist><dict><key>maxParticles</key><string>1e9</string></dict></plist>"},
        {"huge blend factor", file("<key>blendFuncDestination</key><real>1e300</real>")},
        {"huge speed", file("<key>speed</key><real>1e300</real>")},
        {"huge gravity",
         file("<key>gravityx</key><real>-1e300</real><key>gravityy</key><real>1e300</real>")},
        {"endless life", file("<key>particleLifespan</key><real>1e12</real>")},
        {"no life", file("<key>particleLifespan</key><real>0</real>")},
        {"negative life", file("<key>particleLifespan</key><real>-10</real>")},
        {"huge sizes", file("<key>startParticleSize</key><real>1e30</real>"
                            "<key>finishParticleSize</key><real>1e30</real>")},
        {"radial with huge radius", file("<key>emitterType</key><integer>1</integer>"
                                         "<key>maxRadius</key><real>1e300</real>"
                                         "<key>rotatePerSecond</key><real>1e300</real>")},
        {"huge colour", file("<key>startColorRed</key><real>1e300</real>")},
        {"texture name not a string", file("<key>textureFileName</key><integer>7</integer>")},
        {"texture that is broken", file("<key>textureFileName</key><string>broken.png</string>")},
        {"texture outside the folder",
         file("<key>textureFileName</key><string>../../x.png</string>")},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file name for each case, as a file is read once a run and a reused name would
        // bring back the earlier settings.
        const std::string name = "absurd" + std::to_string(++number) + ".plist";
        ParticleSystem* system = ParticleSystem::create(write(name, c.text));
        stageScene()->addChild(system);
        system->setPosition(500, 300);
        for (int i = 0; i < 120; ++i) {
            steps(1);
            // Checked after every step, so that a brief overshoot is caught as well.
            ASSERT_LE(system->liveParticles(), size_t(ParticleConfig::kParticleCap));
        }
        DrawList list;
        // Draws the extreme state once, so that sizes and positions past all reason also go
        // through the making of vertices; the result is not examined.
        Stage::shared().draw(list);
        Stage::shared().reset();
    }
}

} // namespace
} // namespace stage::testing
