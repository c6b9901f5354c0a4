/*
 * Emits, moves and draws the coloured squares of an effect described by a property list. Creating
 * a system looks up its file's settings, read on first use, and picks one of three motions; each
 * tick then emits what is due and moves all particles, and drawing turns those in view into quads.
 * Particles are held in world coordinates, so they stay behind when their node moves. Systems that
 * are not under plain gravity keep a second array of orbits, matched to the particles by index, so
 * both must grow and shrink together. Random numbers come from a seed set by how many systems were
 * made before.
 */
#include "engine/core/particle_system.h"

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/plist.h"
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <type_traits>

namespace stage {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;

// A missing key, a value that is not a number, and an infinite or not-a-number value all give the
// fallback, so the settings start from finite doubles.
double numberOr(const PlistDict& d, const char* key, double fallback) {
    auto found = d.find(key);
    if (found == d.end()) return fallback;
    auto n = found->second.number();
    return n && std::isfinite(*n) ? *n : fallback;
}
} // namespace

// Only the particle count can make this fail, and it is checked before any field is written. Other
// keys fall back to a default.
bool ParticleConfig::read(const PlistDict& d, std::string* why) {
    const double count = numberOr(d, "maxParticles", 0);
    if (!(count >= 1)) {
        *why = "maxParticles missing or below 1";
        return false;
    }
    if (count > kParticleCap) {
        log("particle file asks for %.0f particles; capped at %d", count, kParticleCap);
    }
    // Capped while still a double, because converting one too large for an int is undefined. A
    // count of 2.7 becomes 2.
    maxParticles = static_cast<int>(std::min<double>(count, kParticleCap));
    // A negative duration, as when the key is missing, means that emission does not end by itself.
    duration = numberOr(d, "duration", -1);
    angle = numberOr(d, "angle", 0);
    angleVariance = numberOr(d, "angleVariance", 0);
    speed = numberOr(d, "speed", 0);
    speedVariance = numberOr(d, "speedVariance", 0);
    gravity = {float(numberOr(d, "gravityx", 0)), float(numberOr(d, "gravityy", 0))};
    radialAcceleration = numberOr(d, "radialAcceleration", 0);
    radialAccelerationVariance = numberOr(d, "radialAccelVariance", 0);
    tangentialAcceleration = numberOr(d, "tangentialAcceleration", 0);
    tangentialAccelerationVariance = numberOr(d, "tangentialAccelVariance", 0);
    // A lifespan of 0 is let through; where it is divided by, it is first raised to a thousandth
    // of a second.
    lifespan = std::clamp(numberOr(d, "particleLifespan", 1), 0.0, 3600.0);
    lifespanVariance = std::clamp(numberOr(d, "particleLifespanVariance", 0), 0.0, 3600.0);
    startSize = std::clamp(numberOr(d, "startParticleSize", 0), 0.0, 4096.0);
    startSizeVariance = std::clamp(numberOr(d, "startParticleSizeVariance", 0), 0.0, 4096.0);
    // Any negative value means "keep the starting size". The lower bound of -1 preserves that: -5
    // becomes -1, which is still negative.
    finishSize = std::clamp(numberOr(d, "finishParticleSize", -1), -1.0, 4096.0);
    finishSizeVariance = std::clamp(numberOr(d, "finishParticleSizeVariance", 0), 0.0, 4096.0);
    rotationStart = numberOr(d, "rotationStart", 0);
    rotationStartVariance = numberOr(d, "rotationStartVariance", 0);
    rotationEnd = numberOr(d, "rotationEnd", 0);
    rotationEndVariance = numberOr(d, "rotationEndVariance", 0);
    static const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        const std::string c = channels[i];
        startColor[i] = float(numberOr(d, ("startColor" + c).c_str(), startColor[i]));
        startColorVariance[i] = float(numberOr(d, ("startColorVariance" + c).c_str(), 0));
        finishColor[i] = float(numberOr(d, ("finishColor" + c).c_str(), finishColor[i]));
        finishColorVariance[i] = float(numberOr(d, ("finishColorVariance" + c).c_str(), 0));
    }
    sourceVariance = {float(numberOr(d, "sourcePositionVariancex", 0)),
                      float(numberOr(d, "sourcePositionVariancey", 0))};
    radial = numberOr(d, "emitterType", 0) == 1;
    maxRadius = numberOr(d, "maxRadius", 0);
    maxRadiusVariance = numberOr(d, "maxRadiusVariance", 0);
    minRadius = numberOr(d, "minRadius", 0);
    rotatePerSecond = numberOr(d, "rotatePerSecond", 0);
    rotatePerSecondVariance = numberOr(d, "rotatePerSecondVariance", 0);
    // Compared as a number: a huge value must not be narrowed to int.
    const double destination = std::trunc(numberOr(d, "blendFuncDestination", 771));
    // The fraction was cut off, so 1.9 also gives additive blending; any other number, or no key
    // at all, gives alpha.
    blend = destination == 1 ? Blend::Additive : Blend::Alpha;
    if (auto found = d.find("textureFileName"); found != d.end())
        if (const std::string* name = found->second.string()) texture = *name;
    return true;
}

namespace {
uint64_t systemsMade = 0;
} // namespace

ParticleSystem::ParticleSystem() {
    // The count is raised before it is used, so the first seed is not 0. The generator could never
    // leave 0, as shifting and xoring it gives 0 again.
    seed_ = 0x9E3779B97F4A7C15ull * ++systemsMade; // fixed sequence: every run draws the same
}

// The next system made draws the same numbers as the first one of a process. Systems that already
// exist keep their seeds.
void ParticleSystem::restartSeeds() {
    systemsMade = 0;
}

namespace {
// A file's settings, or nothing when it cannot be used (said once in the log).
std::optional<ParticleConfig> load(const std::string& file) {
    auto bytes = Files::read(file, ParticleSystem::kFileLimit);
    if (!bytes) {
        // Asked first, because `exists` also answers false for a name that leads out of the
        // folder, which would then be logged as missing.
        if (Files::leavesFolder(file))
            log("refused particle file: %s (outside the assets folder)", file.c_str());
        else if (Files::exists(file))
            log("broken particle file: %s (unreadable, or larger than %zu bytes)", file.c_str(),
                ParticleSystem::kFileLimit);
        else
            log("missing particle file: %s", file.c_str());
        return std::nullopt;
    }
    const auto parsed =
        parsePlist(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    std::string why;
    const PlistDict* dict = parsed.root ? parsed.root->dict() : nullptr;
    if (!parsed.root)
        why = parsed.error;
    else if (!dict)
        why = "the top level is not a dictionary";
    ParticleConfig config;
    // `read` is reached only with a dictionary, and then supplies the reason itself; otherwise
    // `why` was set above.
    if (!dict || !config.read(*dict, &why)) {
        log("broken particle file: %s (%s)", file.c_str(), why.c_str());
        return std::nullopt;
    }
    return config;
}

// Each file is read once a run: a game may make a system on every touch.
std::map<std::string, std::optional<ParticleConfig>>& loaded() {
    static std::map<std::string, std::optional<ParticleConfig>> files;
    return files;
}
} // namespace

// The next system of each file reads it from disk again. Living systems are untouched, as they
// hold their own copy of the settings.
void ParticleSystem::forgetFiles() {
    loaded().clear();
}

// Returns a system even when the file cannot be used; it then has no settings from the file and no
// picture, so callers need not check for null.
ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* system = new ParticleSystem();
    system->autorelease();
    // A new file gets an empty entry that is filled at once. A failed load leaves it empty, so the
    // file is neither tried nor logged again until the files are forgotten.
    auto [entry, fresh] = loaded().try_emplace(file);
    if (fresh) entry->second = load(file);
    if (!entry->second) return system;
    system->config_ = *entry->second;
    const ParticleConfig& c = system->config_;
    if (!c.texture.empty()) system->picture_ = TextureCache::shared().get(c.texture);
    // Without a radial or tangential pull the acceleration is the gravity alone, and the
    // direction from the origin is not needed.
    const bool pulled = c.radialAcceleration != 0 || c.radialAccelerationVariance != 0 ||
                        c.tangentialAcceleration != 0 || c.tangentialAccelerationVariance != 0;
    // The circling motion wins: a radial file's pulls are not used.
    system->motion_ = c.radial ? Motion::Circling : pulled ? Motion::Pulled : Motion::Gravity;
    // Chosen so that about `maxParticles` are alive at a time: 120 particles living 2 seconds each
    // need 60 a second, which is 1 a step.
    const double rate = c.maxParticles / std::max(c.lifespan, 1e-3); // a second
    system->emitsPerStep_ = kStepSeconds * rate;
    // Emission stops at `maxParticles`, so neither array has to move in memory later.
    system->particles_.reserve(static_cast<size_t>(c.maxParticles));
    if (system->motion_ != Motion::Gravity)
        system->orbits_.reserve(static_cast<size_t>(c.maxParticles));
    system->active_ = true;
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (config_.maxParticles > 0) schedule(&ParticleSystem::tick, 0);
}

namespace {
// The particles' random numbers (xorshift64), in -1..1; a copy of a system's seed while
// one particle is made, so that it stays in a register.
struct Random {
    uint64_t seed;
    double next() {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // The top 53 bits fill a double exactly. Divided by 2 to the 53rd and doubled they give 0
        // up to just under 2, so the result can be -1 but never 1; the middle value 2 to the 52nd
        // gives 0.
        return static_cast<double>(seed >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
    double vary(double base, double variance) { return base + variance * next(); }
};
} // namespace

// Adds one particle, and its orbit if the motion needs one. The order of the random draws is part
// of the result: adding, dropping or swapping one changes this particle and those after it.
void ParticleSystem::emit(Vec2 here) {
    const ParticleConfig& c = config_;
    Random r{seed_};
    Particle& p = particles_.emplace_back();
    Orbit o{};
    // Kept above 0 because the rates below divide by it. A lifespan of 1 with a variance of 2 can
    // draw a negative life, which becomes 0.001.
    p.life = float(std::max(r.vary(c.lifespan, c.lifespanVariance), 1e-3));
    // The emitter's point without the scatter, so pulls and circles are centred on the emitter.
    o.origin = here;
    p.square[X] = float(here.x + c.sourceVariance.x * r.next());
    p.square[Y] = float(here.y + c.sourceVariance.y * r.next());
    for (int i = 0; i < 4; ++i) {
        const float start =
            std::clamp(float(r.vary(c.startColor[i], c.startColorVariance[i])), 0.f, 1.f);
        const float end =
            std::clamp(float(r.vary(c.finishColor[i], c.finishColorVariance[i])), 0.f, 1.f);
        p.colour[i] = start;
        // A channel going from 1 to 0.5 over a life of 2 seconds gets -0.25 a second. Both ends
        // are clamped first, so the path between them stays in range but for rounding.
        p.colourRate[i] = (end - start) / p.life;
    }
    const float size = float(std::max(0.0, r.vary(c.startSize, c.startSizeVariance)));
    p.square[Side] = size;
    // With no finish size the end equals the start, which makes the rate 0.
    const double end =
        c.finishSize < 0 ? size : std::max(0.0, r.vary(c.finishSize, c.finishSizeVariance));
    p.squareRate[Side] = float((end - size) / p.life);
    const float rotation = float(r.vary(c.rotationStart, c.rotationStartVariance));
    p.square[Rotation] = rotation;
    p.squareRate[Rotation] =
        float((r.vary(c.rotationEnd, c.rotationEndVariance) - rotation) / p.life);
    const double direction = r.vary(c.angle, c.angleVariance) * kRadians;
    if (c.radial) {
        o.radius = float(r.vary(c.maxRadius, c.maxRadiusVariance));
        // Reaches the inner radius just as the life ends: from 100 to 20 in 4 seconds is -20 a
        // second.
        o.radiusDelta = float((c.minRadius - o.radius) / p.life);
        o.angle = float(direction);
        o.angleDelta = float(r.vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kRadians);
    } else {
        const double speed = r.vary(c.speed, c.speedVariance);
        p.squareRate[X] = float(std::cos(direction) * speed);
        p.squareRate[Y] = float(std::sin(direction) * speed);
        // Drawn even without a pull: the random sequence stays the same for every file.
        o.radialAcceleration = float(r.vary(c.radialAcceleration, c.radialAccelerationVariance));
        o.tangentialAcceleration =
            float(r.vary(c.tangentialAcceleration, c.tangentialAccelerationVariance));
    }
    if (motion_ != Motion::Gravity) orbits_.push_back(o);
    // Stored back so that the next particle carries on the sequence instead of repeating this one.
    seed_ = r.seed;
}

// Moves every particle and closes the gaps of the dead in one pass, keeping the order. If B dies
// among A, B and C, A stays in slot 0, B is written to slot 1 but `kept` does not advance, C
// overwrites it, and the array shrinks to 2.
template <class Move> void ParticleSystem::moveAll(Move move) {
    // A pulled or circling particle moves with its orbit, which closes up beside it.
    constexpr bool kOrbits = std::is_invocable_v<Move&, Particle&, Orbit&>;
    Particle* const first = particles_.data();
    Particle* const end = first + particles_.size();
    Particle* kept = first; // where the next one still alive goes
    Orbit* const orbits = orbits_.data();
    for (Particle* at = first; at != end; ++at) {
        // Field by field: a copy of the whole is a call to memcpy in a wasm module.
        Particle p{at->square, at->colour, at->squareRate, at->colourRate, at->life};
        if constexpr (kOrbits) {
            // Copied out before the write below. `kept` never runs ahead of `at`, so no orbit is
            // overwritten before it has been read.
            Orbit o = orbits[at - first];
            move(p, o);
            orbits[kept - first] = o;
        } else {
            move(p);
        }
        // Written back in any case, kept only while alive: no branch to mispredict.
        kept->square = p.square;
        kept->colour = p.colour;
        kept->squareRate = p.squareRate;
        kept->colourRate = p.colourRate;
        kept->life = p.life;
        kept += !(p.life <= 0);
    }
    particles_.resize(size_t(kept - first));
    if constexpr (kOrbits) orbits_.resize(size_t(kept - first));
}

// Ignores the time it is given and uses the fixed step, so a run can be repeated exactly.
// Particles emitted here are also moved in the same tick.
void ParticleSystem::tick(float) {
    const double dt = kStepSeconds;
    const ParticleConfig& c = config_;
    if (active_) {
        elapsed_ += dt;
        // Carries fractions over: at 0.25 a step, one particle comes out every fourth step.
        emitCounter_ += emitsPerStep_;
        if (emitCounter_ >= 1) {
            // The node's anchor point in world coordinates, worked out only in a step where a
            // particle is due.
            const Vec2 here = toWorld().apply(
                {anchor().x * contentSize().width, anchor().y * contentSize().height});
            while (emitCounter_ >= 1 && particles_.size() < size_t(c.maxParticles)) {
                emit(here);
                emitCounter_ -= 1;
            }
        }
        // While the system is full the counter would keep growing, and room made by dying
        // particles would then be filled in a burst. At most one particle is saved up.
        emitCounter_ = std::min(emitCounter_, 1.0);
        // Ends emission only; the particles already out live on until their time is up.
        if (c.duration >= 0 && elapsed_ > c.duration) active_ = false;
    }
    const float step = float(dt);
    // Adding -0 leaves a float as it is, bit for bit: a rate added to some lanes only.
    const auto onPosition = [](float x, float y) { return Lanes{x, y, -0.f, -0.f}; };
    // Every lane by its rate, the side never below nothing (the other lanes as they
    // are, not-a-number included), and a step older.
    const auto lanes = [step](Particle& p) {
        p.square += p.squareRate * step;
        p.colour += p.colourRate * step;
        // A comparison gives all bits set where true and none where false, so a side of -0.2 is
        // masked to 0. The zero in `others` stands in the side's lane and must move with it if the
        // lanes are reordered.
        const Mask positive = Lanes{} < p.square, others{-1, -1, -1, 0};
        p.square = reinterpret_cast<Lanes>(reinterpret_cast<Mask>(p.square) & (positive | others));
        p.life -= step;
    };
    switch (motion_) {
    case Motion::Gravity: {
        const Vec2 g = c.gravity * step;
        const Lanes fall = onPosition(g.x, g.y);
        moveAll([&](Particle& p) {
            // The speed changes before the position, so a step already moves with its new speed.
            // Swapping the two would change every path.
            p.squareRate += fall;
            lanes(p);
        });
        break;
    }
    case Motion::Pulled:
        moveAll([&](Particle& p, Orbit& o) {
            Vec2 radial = Vec2{p.square[X], p.square[Y]} - o.origin;
            const float length = std::hypot(radial.x, radial.y);
            // A particle exactly on its origin has no direction; it gets none instead of a
            // division by zero, and only gravity acts on it.
            radial = length > 0 ? radial * (1 / length) : Vec2{};
            // The radial direction after a quarter turn: (1, 0) gives (0, 1).
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel =
                c.gravity + radial * o.radialAcceleration + tangential * o.tangentialAcceleration;
            p.squareRate += onPosition(accel.x * step, accel.y * step);
            lanes(p);
        });
        break;
    case Motion::Circling:
        moveAll([&](Particle& p, Orbit& o) {
            o.angle += o.angleDelta * step;
            o.radius += o.radiusDelta * step;
            lanes(p); // the centre is then set from the orbit
            // Measured back from the origin: at angle 0 and radius 50 the particle is 50 to the
            // left of it.
            p.square[X] = o.origin.x - std::cos(o.angle) * o.radius;
            p.square[Y] = o.origin.y - std::sin(o.angle) * o.radius;
        });
        break;
    }
}

namespace {
// FNV-1a over the bits of each value given.
struct Digest {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(uint64_t bits) {
        for (int i = 0; i < 8; ++i) value = (value ^ ((bits >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    }
    template <class T> void add(T v) {
        static_assert(sizeof(T) <= 8 && std::is_trivially_copyable_v<T>);
        uint64_t bits = 0;
        // Takes the bits rather than the value, so 0 and -0 count as different. Narrower types
        // leave the remaining bytes zero.
        std::memcpy(&bits, &v, sizeof v);
        add(bits);
    }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
};
} // namespace

// Sums up the moving state in one number, for telling whether two runs agree to the bit. The
// settings and the picture are not part of it, and the order of the additions affects the result.
uint64_t ParticleSystem::stateDigest() const {
    Digest d;
    d.add(seed_);
    d.add(emitCounter_);
    d.add(elapsed_);
    d.add(uint64_t(active_));
    d.add(uint64_t(particles_.size()));
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        d.add(Vec2{p.square[X], p.square[Y]});
        for (int k = 0; k < 4; ++k) d.add(p.colour[k]);
        for (int k = 0; k < 4; ++k) d.add(p.colourRate[k]);
        d.add(p.square[Side]);
        d.add(p.squareRate[Side]);
        d.add(p.square[Rotation]);
        d.add(p.squareRate[Rotation]);
        d.add(p.life);
        // A circling particle's place comes from its orbit, so its x and y rates have no effect on
        // it and are left out.
        if (motion_ != Motion::Circling) d.add(Vec2{p.squareRate[X], p.squareRate[Y]});
        // Under plain gravity the orbits array is empty and must not be indexed.
        if (motion_ == Motion::Gravity) continue;
        const Orbit& o = orbits_[i];
        d.add(o.origin);
        if (motion_ == Motion::Circling) {
            d.add(o.angle);
            d.add(o.angleDelta);
            d.add(o.radius);
            d.add(o.radiusDelta);
        } else {
            d.add(o.radialAcceleration);
            d.add(o.tangentialAcceleration);
        }
    }
    return d.value;
}

// The transform is ignored because the particles are already in world coordinates.
void ParticleSystem::draw(DrawList& list, const Affine&) {
    // Without a picture a particle is a square of its colour.
    static const Picture plain{
        .size = {1, 1}, .content = {{0, 0}, {1, 1}}, .uvBottomRight = {1, 1}};
    const Picture& picture = picture_ ? *picture_ : plain;
    const Size area = Stage::shared().visibleSize();
    for (const Particle& p : particles_) {
        const Vec2 at{p.square[X], p.square[Y]};
        const float size = p.square[Side];
        const float half = size / 2;
        // Whatever its rotation, the square lies within `reach` of its centre; one wholly
        // outside the visible area costs no vertices.
        const float reach = half * std::numbers::sqrt2_v<float>;
        // A square of size 10 reaches about 7.07 from its centre, so one centred at x = -8 is
        // skipped and one at -7 is drawn.
        if (at.x + reach < 0 || at.x - reach > area.width || at.y + reach < 0 ||
            at.y - reach > area.height)
            continue;
        const float r = float(-p.square[Rotation] * kRadians), cs = std::cos(r), sn = std::sin(r);
        // Clamped before narrowing: summed rates can stray slightly past 1, and a rounded 256
        // would wrap to 0.
        auto byte = [&](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        const Tint tint{byte(p.colour[0]), byte(p.colour[1]), byte(p.colour[2]),
                        byte(p.colour[3] * (opacity() / 255.f))};
        // The picture, scaled to the particle's square, turned, and centred on it.
        const float sx = size / picture.size.width, sy = size / picture.size.height;
        const Affine square{cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
        // Where the picture's centre lands once scaled and turned; taking it off the offset puts
        // that centre on the particle. A picture 32 wide and high, drawn unturned at size 16, has
        // its middle at (8, 8), so a particle at (100, 50) gets the offset (92, 42).
        const Vec2 middle = square.apply({picture.size.width / 2, picture.size.height / 2});
        const Affine placed{square.a, square.b,        square.c,
                            square.d, at.x - middle.x, at.y - middle.y};
        Vertex quad[4];
        if (pictureQuad(placed, {{0, 0}, picture.size}, picture, tint, quad))
            list.quad(picture.texture, config_.blend, quad);
    }
}

} // namespace stage
