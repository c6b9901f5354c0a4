// The particles' state after many steps, bit for bit, against figures recorded before
// the particle step was rewritten for speed: the same random numbers, drawn in the same
// order, and the same float operations, for every kind of motion.
//
// A process draws its particles' random numbers from one sequence, each system seeded by
// how many were made before it; the fixture starts the process's state afresh, so this
// test's systems are the first, whatever ran before it in the same program.
#include "stage_fixture.h"

#include "engine/core/files.h"
#include "engine/core/layer.h"
#include "engine/core/particle_system.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace stage::testing {
namespace {

std::string plist(const std::string& keys) {
    return "<plist><dict>" + keys + "</dict></plist>";
}

const std::string kPulled = plist(R"(
    <key>maxParticles</key><integer>40</integer><key>particleLifespan</key><real>1.1</real>
    <key>particleLifespanVariance</key><real>0.4</real>
    <key>angle</key><real>70</real><key>angleVariance</key><real>90</real>
    <key>speed</key><real>120</real><key>speedVariance</key><real>40</real>
    <key>gravityx</key><real>15</real><key>gravityy</key><real>-200</real>
    <key>radialAcceleration</key><real>-60</real><key>radialAccelVariance</key><real>30</real>
    <key>tangentialAcceleration</key><real>80</real><key>tangentialAccelVariance</key><real>20</real>
    <key>sourcePositionVariancex</key><real>10</real><key>sourcePositionVariancey</key><real>4</real>
    <key>startParticleSize</key><real>10</real><key>startParticleSizeVariance</key><real>9</real>
    <key>finishParticleSize</key><real>0</real><key>finishParticleSizeVariance</key><real>6</real>
    <key>startColorRed</key><real>0.9</real><key>startColorVarianceRed</key><real>0.3</real>
    <key>finishColorGreen</key><real>0.2</real><key>finishColorVarianceBlue</key><real>0.5</real>
    <key>rotationStart</key><real>10</real><key>rotationEndVariance</key><real>400</real>)");

const std::string kCircling = plist(R"(
    <key>emitterType</key><integer>1</integer>
    <key>maxParticles</key><integer>30</integer><key>particleLifespan</key><real>0.8</real>
    <key>particleLifespanVariance</key><real>0.5</real>
    <key>angle</key><real>0</real><key>angleVariance</key><real>180</real>
    <key>maxRadius</key><real>90</real><key>maxRadiusVariance</key><real>30</real>
    <key>minRadius</key><real>5</real>
    <key>rotatePerSecond</key><real>120</real><key>rotatePerSecondVariance</key><real>60</real>
    <key>startParticleSize</key><real>6</real><key>finishParticleSize</key><real>14</real>
    <key>startColorAlpha</key><real>0.7</real><key>startColorVarianceAlpha</key><real>0.3</real>)");

// Emits for half a second, keeps its size (no finish size), then dies out.
const std::string kBurst = plist(R"(
    <key>maxParticles</key><integer>25</integer><key>duration</key><real>0.5</real>
    <key>particleLifespan</key><real>0.7</real><key>particleLifespanVariance</key><real>0.2</real>
    <key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
    <key>speed</key><real>300</real><key>gravityy</key><real>-900</real>
    <key>startParticleSize</key><real>5</real><key>startParticleSizeVariance</key><real>2</real>
    <key>rotationEnd</key><real>-720</real>)");

// Speeds and pulls past what a float holds: infinities and not-a-numbers must come out
// the same as well.
const std::string kOverflowing = plist(R"(
    <key>maxParticles</key><integer>20</integer><key>particleLifespan</key><real>0.6</real>
    <key>particleLifespanVariance</key><real>0.3</real>
    <key>speed</key><real>1e39</real><key>speedVariance</key><real>1e39</real>
    <key>angleVariance</key><real>180</real>
    <key>gravityx</key><real>-1e300</real><key>gravityy</key><real>1e300</real>
    <key>startParticleSize</key><real>3</real><key>finishParticleSize</key><real>-0.5</real>
    <key>finishParticleSizeVariance</key><real>4</real>)");

struct Case {
    const char* name;
    std::string file; // a file's text, or empty for the game's own stone chips
    uint64_t digest;
};

struct Outcome {
    uint64_t digest = 0;
    size_t mostParticles = 0;
};

// Twelve systems in a moved and scaled layer, 600 steps: emitters that move now and
// then, one parked off-screen as the drilling task parks its chips, one taken away
// half-way. Every system's digest every 30 steps, folded together.
Outcome run(const std::string& file) {
    Stage::shared().reset();
    Stage::shared().setVisibleSize({1024, 768});
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setPosition(12, -7);
    layer->setScale(1.25f, 0.8f);
    scene->addChild(layer);
    Stage::shared().runWithScene(scene);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 12; ++i) {
        ParticleSystem* s = ParticleSystem::create(file);
        s->setPosition(80.f * float(i) + 0.3f, 300.f + 17.f * float(i % 5));
        layer->addChild(s, i % 3);
        systems.push_back(s);
    }
    Outcome r;
    for (int step = 1; step <= 600; ++step) {
        Stage::shared().advance();
        if (step % 7 == 0)
            systems[size_t(step) % systems.size()]->setPosition(1.5f * float(step),
                                                                200.f + float(step % 50));
        if (step == 100) systems[3]->setPosition(1991, 323);
        if (step == 300) { // freed as it leaves the layer
            systems[5]->removeFromParent();
            systems.erase(systems.begin() + 5);
        }
        if (step % 30 != 0) continue;
        for (const ParticleSystem* s : systems) {
            r.digest = r.digest * 1000003 ^ s->stateDigest();
            r.mostParticles = std::max(r.mostParticles, s->liveParticles());
        }
    }
    Stage::shared().reset();
    return r;
}

using ParticleBits = StageTest;

TEST_F(ParticleBits, StepsGiveTheStateRecordedBeforeTheRewrite) {
    TextureCache::shared().setDeferPixels(true); // the test files name no picture
    const Case cases[] = {
        {"the stone chips", "", 0x916917702950f5e0ull},
        {"pulled towards and around the emitter", kPulled, 0xe537b114fb18497full},
        {"circling the emitter", kCircling, 0xce9a793caa10803eull},
        {"a burst that ends", kBurst, 0xcf89b8bc61839daaull},
        {"overflowing values", kOverflowing, 0xff0b7599b5a6358eull},
    };
    // The test's own files in an assets folder of their own: names that leave the assets
    // folder are refused.
    const std::string folder = ::testing::TempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = "stone_particle.plist";
        Files::setRoot(FOURTEEN_DAYS_ASSETS_DIR);
        if (!c.file.empty()) {
            file = "bits_" + std::to_string(&c - cases) + ".plist";
            std::ofstream(folder + "/" + file) << c.file;
            Files::setRoot(folder);
        }
        const Outcome got = run(file);
        EXPECT_GT(got.mostParticles, 10u);
        EXPECT_EQ(got.digest, c.digest) << std::hex << "0x" << got.digest;
    }
}

} // namespace
} // namespace stage::testing
