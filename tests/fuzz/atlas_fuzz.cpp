// Picture tables as they arrive: any bytes give a table of sound entries, and what was
// skipped is counted with a reason.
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
    return 0;
}
