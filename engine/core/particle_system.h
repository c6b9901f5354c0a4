// A particle emitter described by a property-list file in the usual particle-designer
// keys (gravity or radial mode). Particles stay where they were emitted when the
// emitter moves. A missing or malformed file gives an empty system and one log line
// for the run, however many systems are made from it.
#pragma once

#include "engine/core/node.h"
#include "engine/core/plist.h"
#include "engine/render/draw_list.h"

#include <cstdint>
#include <vector>

namespace stage {

struct Picture;

struct ParticleConfig {
    int maxParticles = 0;
    double duration = -1; // seconds; -1 emits forever
    double angle = 0, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    Vec2 gravity;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double lifespan = 1, lifespanVariance = 0;
    double startSize = 0, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {};
    float finishColor[4] = {1, 1, 1, 0}, finishColorVariance[4] = {};
    Vec2 sourceVariance;
    bool radial = false;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, rotatePerSecond = 0,
           rotatePerSecondVariance = 0;
    Blend blend = Blend::Alpha;
    std::string texture;

    static constexpr int kParticleCap = 2000;
    // Reads the keys it knows; returns false (with a reason) when the dictionary is unusable.
    bool read(const PlistDict& dict, std::string* why);
};

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& file);
    static constexpr size_t kFileLimit = 1u << 20;
    // Files are read once and their settings kept; this forgets them (for a relaunch).
    static void forgetFiles();
    // Each system is seeded by how many were made before it in the process, so every run
    // draws the same particles; this starts that count again, as in a fresh process.
    static void restartSeeds();
    const char* typeName() const override { return "ParticleSystem"; }

    const ParticleConfig& config() const { return config_; }
    size_t liveParticles() const { return particles_.size(); }
    bool active() const { return active_; }
    // Every live particle's state, in order, and what decides the next emission, folded
    // into one number: systems that stepped alike give the same, bit for bit.
    uint64_t stateDigest() const;

    void onEnter() override;
    void draw(DrawList& list, const Affine& world) override;

private:
    // Four floats that one vector instruction moves together (SSE; wasm SIMD where the
    // module is built for it); without vectors the compiler moves them one by one, with
    // the same results. A typedef: the alignment of 4 keeps a particle at 68 bytes.
    typedef float Lanes __attribute__((vector_size(16), aligned(4)));
    typedef int32_t Mask __attribute__((vector_size(16), aligned(4)));
    // What a step moves, each by its own rate, side by side; these 68 bytes are all that
    // a particle moved by gravity alone reads and writes.
    // X, Y: the centre, in the visible area; Rotation in degrees; Side: the square's.
    enum SquareLane { X, Y, Rotation, Side };
    struct Particle {
        Lanes square, colour;         // colour: red, green, blue, alpha
        Lanes squareRate, colourRate; // X, Y: the velocity; the others their change a second
        float life;
    };
    // What a pulled or circling particle keeps besides, in a list beside the particles
    // (empty for gravity alone).
    struct Orbit {
        Vec2 origin;                                      // where its emitter stood
        float radialAcceleration, tangentialAcceleration; // pulled
        float angle, angleDelta, radius, radiusDelta;     // circling
    };
    enum class Motion { Gravity, Pulled, Circling };

    ParticleSystem();
    void tick(float);
    void emit(Vec2 here); // here: the emitter's place in the visible area
    // Moves and ages every particle, and closes up after those that died, in one pass.
    template <class Move> void moveAll(Move move);

    ParticleConfig config_;
    Motion motion_ = Motion::Gravity;
    const Picture* picture_ = nullptr;
    std::vector<Particle> particles_;
    std::vector<Orbit> orbits_;
    double emitsPerStep_ = 0, emitCounter_ = 0, elapsed_ = 0;
    bool active_ = false;
    uint64_t seed_;
};

} // namespace stage
