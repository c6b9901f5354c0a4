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

double numberOr(const PlistDict& d, const char* key, double fallback) {
    auto found = d.find(key);
    if (found == d.end()) return fallback;
    auto n = found->second.number();
    return n && std::isfinite(*n) ? *n : fallback;
}
} // namespace

bool ParticleConfig::read(const PlistDict& d, std::string* why) {
    const double count = numberOr(d, "maxParticles", 0);
    if (!(count >= 1)) {
        *why = "maxParticles missing or below 1";
        return false;
    }
    if (count > kParticleCap) {
        log("particle file asks for %.0f particles; capped at %d", count, kParticleCap);
    }
    maxParticles = static_cast<int>(std::min<double>(count, kParticleCap));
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
    lifespan = std::clamp(numberOr(d, "particleLifespan", 1), 0.0, 3600.0);
    lifespanVariance = std::clamp(numberOr(d, "particleLifespanVariance", 0), 0.0, 3600.0);
    startSize = std::clamp(numberOr(d, "startParticleSize", 0), 0.0, 4096.0);
    startSizeVariance = std::clamp(numberOr(d, "startParticleSizeVariance", 0), 0.0, 4096.0);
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
    blend = destination == 1 ? Blend::Additive : Blend::Alpha;
    if (auto found = d.find("textureFileName"); found != d.end())
        if (const std::string* name = found->second.string()) texture = *name;
    return true;
}

ParticleSystem::ParticleSystem() {
    static uint64_t systems = 0;
    seed_ = 0x9E3779B97F4A7C15ull * ++systems; // fixed sequence: every run draws the same
}

namespace {
// A file's settings, or nothing when it cannot be used (said once in the log).
std::optional<ParticleConfig> load(const std::string& file) {
    auto bytes = Files::read(file, ParticleSystem::kFileLimit);
    if (!bytes) {
        if (Files::exists(file))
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

void ParticleSystem::forgetFiles() {
    loaded().clear();
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* system = new ParticleSystem();
    system->autorelease();
    auto [entry, fresh] = loaded().try_emplace(file);
    if (fresh) entry->second = load(file);
    if (!entry->second) return system;
    system->config_ = *entry->second;
    if (!system->config_.texture.empty())
        system->picture_ = TextureCache::shared().get(system->config_.texture);
    system->particles_.reserve(system->config_.maxParticles);
    system->active_ = true;
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (config_.maxParticles > 0) schedule(&ParticleSystem::tick, 0);
}

double ParticleSystem::random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 7;
    seed_ ^= seed_ << 17;
    return (seed_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

void ParticleSystem::emit(Vec2 here) {
    const ParticleConfig& c = config_;
    Particle p{};
    p.life = float(std::max(vary(c.lifespan, c.lifespanVariance), 1e-3));
    p.origin = here;
    p.position = {float(here.x + c.sourceVariance.x * random()),
                  float(here.y + c.sourceVariance.y * random())};
    for (int i = 0; i < 4; ++i) {
        const float start =
            std::clamp(float(vary(c.startColor[i], c.startColorVariance[i])), 0.f, 1.f);
        const float end =
            std::clamp(float(vary(c.finishColor[i], c.finishColorVariance[i])), 0.f, 1.f);
        p.color[i] = start;
        p.colorDelta[i] = (end - start) / p.life;
    }
    p.size = float(std::max(0.0, vary(c.startSize, c.startSizeVariance)));
    const double end =
        c.finishSize < 0 ? p.size : std::max(0.0, vary(c.finishSize, c.finishSizeVariance));
    p.sizeDelta = float((end - p.size) / p.life);
    p.rotation = float(vary(c.rotationStart, c.rotationStartVariance));
    p.rotationDelta = float((vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) / p.life);
    const double direction = vary(c.angle, c.angleVariance) * kRadians;
    if (c.radial) {
        p.radius = float(vary(c.maxRadius, c.maxRadiusVariance));
        p.radiusDelta = float((c.minRadius - p.radius) / p.life);
        p.angle = float(direction);
        p.angleDelta = float(vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kRadians);
    } else {
        const double speed = vary(c.speed, c.speedVariance);
        p.velocity = {float(std::cos(direction) * speed), float(std::sin(direction) * speed)};
        p.radialAcceleration = float(vary(c.radialAcceleration, c.radialAccelerationVariance));
        p.tangentialAcceleration =
            float(vary(c.tangentialAcceleration, c.tangentialAccelerationVariance));
    }
    particles_.push_back(p);
}

void ParticleSystem::tick(float) {
    const double dt = kStepSeconds;
    const ParticleConfig& c = config_;
    if (active_) {
        elapsed_ += dt;
        const double rate = c.maxParticles / std::max(c.lifespan, 1e-3);
        emitCounter_ += dt * rate;
        if (emitCounter_ >= 1) {
            const Vec2 here = toWorld().apply(
                {anchor().x * contentSize().width, anchor().y * contentSize().height});
            while (emitCounter_ >= 1 && particles_.size() < size_t(c.maxParticles)) {
                emit(here);
                emitCounter_ -= 1;
            }
        }
        emitCounter_ = std::min(emitCounter_, 1.0);
        if (c.duration >= 0 && elapsed_ > c.duration) active_ = false;
    }
    const float step = float(dt);
    // Without a radial or tangential pull the acceleration is the gravity alone, and the
    // direction from the origin is not needed.
    const bool pulled = c.radialAcceleration != 0 || c.radialAccelerationVariance != 0 ||
                        c.tangentialAcceleration != 0 || c.tangentialAccelerationVariance != 0;
    // What every particle shares, out of the loop.
    const auto fade = [step](Particle& p) {
        for (int i = 0; i < 4; ++i) p.color[i] += p.colorDelta[i] * step;
        p.size = std::max(0.f, p.size + p.sizeDelta * step);
        p.rotation += p.rotationDelta * step;
    };
    if (c.radial) {
        for (Particle& p : particles_) {
            p.life -= step;
            p.angle += p.angleDelta * step;
            p.radius += p.radiusDelta * step;
            p.position = {p.origin.x - std::cos(p.angle) * p.radius,
                          p.origin.y - std::sin(p.angle) * p.radius};
            fade(p);
        }
    } else if (pulled) {
        const Vec2 gravity = c.gravity;
        for (Particle& p : particles_) {
            p.life -= step;
            Vec2 radial = p.position - p.origin;
            const float length = std::hypot(radial.x, radial.y);
            radial = length > 0 ? radial * (1 / length) : Vec2{};
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel =
                gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
            p.velocity = p.velocity + accel * step;
            p.position = p.position + p.velocity * step;
            fade(p);
        }
    } else {
        const Vec2 fall = c.gravity * step;
        for (Particle& p : particles_) {
            p.life -= step;
            p.velocity = p.velocity + fall;
            p.position = p.position + p.velocity * step;
            fade(p);
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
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
        std::memcpy(&bits, &v, sizeof v);
        add(bits);
    }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
};
} // namespace

uint64_t ParticleSystem::stateDigest() const {
    Digest d;
    d.add(seed_);
    d.add(emitCounter_);
    d.add(elapsed_);
    d.add(uint64_t(active_));
    d.add(uint64_t(particles_.size()));
    const ParticleConfig& c = config_;
    const bool pulled = c.radialAcceleration != 0 || c.radialAccelerationVariance != 0 ||
                        c.tangentialAcceleration != 0 || c.tangentialAccelerationVariance != 0;
    for (const Particle& p : particles_) {
        d.add(p.position);
        for (int i = 0; i < 4; ++i) d.add(p.color[i]);
        for (int i = 0; i < 4; ++i) d.add(p.colorDelta[i]);
        d.add(p.size);
        d.add(p.sizeDelta);
        d.add(p.rotation);
        d.add(p.rotationDelta);
        d.add(p.life);
        // What only some kinds of motion keep.
        if (c.radial) {
            d.add(p.origin);
            d.add(p.angle);
            d.add(p.angleDelta);
            d.add(p.radius);
            d.add(p.radiusDelta);
        } else {
            d.add(p.velocity);
        }
        if (!c.radial && pulled) {
            d.add(p.origin);
            d.add(p.radialAcceleration);
            d.add(p.tangentialAcceleration);
        }
    }
    return d.value;
}

void ParticleSystem::draw(DrawList& list, const Affine&) {
    // Without a picture a particle is a square of its colour.
    static const Picture plain{
        .size = {1, 1}, .content = {{0, 0}, {1, 1}}, .uvBottomRight = {1, 1}};
    const Picture& picture = picture_ ? *picture_ : plain;
    const Size area = Stage::shared().visibleSize();
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // Whatever its rotation, the square lies within `reach` of its centre; one wholly
        // outside the visible area costs no vertices.
        const float reach = half * std::numbers::sqrt2_v<float>;
        if (p.position.x + reach < 0 || p.position.x - reach > area.width ||
            p.position.y + reach < 0 || p.position.y - reach > area.height)
            continue;
        const float r = float(-p.rotation * kRadians), cs = std::cos(r), sn = std::sin(r);
        auto byte = [&](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        const Tint tint{byte(p.color[0]), byte(p.color[1]), byte(p.color[2]),
                        byte(p.color[3] * (opacity() / 255.f))};
        // The picture, scaled to the particle's square, turned, and centred on it.
        const float sx = p.size / picture.size.width, sy = p.size / picture.size.height;
        const Affine square{cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
        const Vec2 middle = square.apply({picture.size.width / 2, picture.size.height / 2});
        const Affine placed{square.a,
                            square.b,
                            square.c,
                            square.d,
                            p.position.x - middle.x,
                            p.position.y - middle.y};
        Vertex quad[4];
        if (pictureQuad(placed, {{0, 0}, picture.size}, picture, tint, quad))
            list.quad(picture.texture, config_.blend, quad);
    }
}

} // namespace stage
