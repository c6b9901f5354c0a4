// Picture tables as they arrive: any bytes give a table of sound entries and bleeds, and
// what was skipped is counted with a reason.
#include "engine/core/atlas_table.h"
#include "engine/core/texture_cache.h"
#include "engine/render/png.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const stage::AtlasTable table =
        stage::parseAtlasTable(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table.skippedLines > 0 && table.firstFault.empty()) __builtin_trap();
    for (const auto& [name, e] : table.pictures) {
        if (!table.pages.count(e.page) || e.width <= 0 || e.height <= 0 ||
            e.left + e.shownWidth > e.pictureWidth || e.top + e.shownHeight > e.pictureHeight ||
            e.pictureWidth > stage::kMaxPictureSide)
            __builtin_trap();
    }
    // A bleed kept covers its picture, worked out wider than the numbers are kept.
    for (const auto& [name, b] : table.bleeds) {
        const auto picture = table.pictures.find(name);
        if (picture == table.pictures.end() || !table.pages.count(b.page) || b.width <= 0 ||
            b.height <= 0 || b.left > 0 || b.top > 0 ||
            int64_t(b.left) + b.coverWidth < picture->second.pictureWidth ||
            int64_t(b.top) + b.coverHeight < picture->second.pictureHeight)
            __builtin_trap();
    }
    return 0;
}
