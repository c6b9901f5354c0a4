// Property lists as the particle files arrive: any bytes go through the reader and, when
// they form a dictionary, through the particle settings.
#include "engine/core/particle_system.h"
#include "engine/core/plist.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed =
        stage::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.root && parsed.error.empty()) __builtin_trap(); // a failure must say why
    if (const stage::PlistDict* dict = parsed.root ? parsed.root->dict() : nullptr) {
        stage::ParticleConfig config;
        std::string why;
        if (config.read(*dict, &why) && config.maxParticles > stage::ParticleConfig::kParticleCap)
            __builtin_trap();
    }
    return 0;
}
