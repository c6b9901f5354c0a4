#include "engine/platform/asset_folder.h"

#include <cstdlib>
#include <filesystem>

namespace stage {

std::string findAssets(const AssetSearch& search) {
    if (const char* named = std::getenv(search.environment); named && *named) return named;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto dir = program.parent_path();
        for (const auto& candidate :
             {dir / "assets", dir / ".." / "share" / search.installName / "assets"})
            if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    }
    return search.builtFrom;
}

} // namespace stage
