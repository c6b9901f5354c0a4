// Any bytes as a picture file: a whole texture within the size limit, or a reason.
#include "engine/core/texture_cache.h"
#include "engine/render/png.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string why;
    const auto texture = stage::decodePngTexture("fuzz.png", bytes, &why);
    if (!texture && why.empty()) __builtin_trap();
    if (texture &&
        (texture->width > stage::kMaxPictureSide || texture->height > stage::kMaxPictureSide ||
         texture->pixels.size() != size_t(texture->width) * size_t(texture->height) * 4))
        __builtin_trap();
    return 0;
}
