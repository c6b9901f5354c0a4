/*
 * Picks the folder to read assets from and, separately, puts into words what keeps a folder from
 * serving, going by the disk and the table's own list of pages.
 */
#include "engine/platform/asset_folder.h"

#include "engine/core/atlas_table.h"
#include "engine/core/texture_cache.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace stage {

std::string findAssets(const AssetSearch& search) {
    // A variable set to an empty string counts as unset. A named folder is returned unchecked, so
    // a wrong one does not fall through to the next place.
    if (const char* named = std::getenv(search.environment); named && *named) return named;
    std::error_code error;
    // If the link cannot be read, only builtFrom is left.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto dir = program.parent_path();
        for (const auto& candidate :
             {dir / "assets", dir / ".." / "share" / search.installName / "assets"})
            if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    }
    return search.builtFrom;
}

std::string assetFolderFault(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return fs::exists(folder, error) ? "not a folder" : "no such folder";
    const fs::path table = fs::path(folder) / TextureCache::kTableFile;
    std::ifstream in(table);
    std::ostringstream text;
    // An empty table file ends here too: inserting a buffer that yields no characters sets the
    // fail bit on text.
    if (!(in && text << in.rdbuf()))
        return std::string("no picture table (") + TextureCache::kTableFile + ")";
    std::string missing;
    for (const auto& [page, format] : parseAtlasTable(text.str()).pages)
        if (!fs::is_regular_file(fs::path(folder) / page, error))
            missing += (missing.empty() ? "" : ", ") + page;
    if (missing.empty()) return {};
    return std::string("the pages ") + TextureCache::kTableFile + " names are missing: " + missing;
}

} // namespace stage
