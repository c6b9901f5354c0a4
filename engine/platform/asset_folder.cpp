/*
 * Chooses the folder to read assets from and, separately, puts into words what is wrong with a
 * folder. findAssets() takes the first of the environment's folder, one found near the program and
 * the built-in path; only the middle one is checked to exist.
 */
#include "engine/platform/asset_folder.h"

#include "engine/core/atlas_table.h"
#include "engine/core/files.h"
#include "engine/core/texture_cache.h"

#include <cstdlib>
#include <filesystem>

namespace stage {

std::string findAssets(const AssetSearch& search) {
    // Taken as given, whether or not the folder exists; a variable set to nothing counts as unset.
    if (const char* named = std::getenv(search.environment); named && *named) return named;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto dir = program.parent_path();
        // For a program at /opt/game/bin/game these are /opt/game/bin/assets, then the install's
        // assets under /opt/game/share.
        for (const auto& candidate :
             {dir / "assets", dir / ".." / "share" / search.installName / "assets"})
            if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    }
    return search.builtFrom;
}

std::string assetFolderFault(const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code, the filesystem checks below answer false on failure instead of throwing.
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return fs::exists(folder, error) ? "not a folder" : "no such folder";
    // Read as the engine will read it, so that what it would refuse is refused here first.
    const std::string table = std::string("picture table (") + TextureCache::kTableFile + ")";
    Files::Fault fault = Files::Fault::None;
    const auto text = Files::readPath((fs::path(folder) / TextureCache::kTableFile).string(),
                                      Files::kFileLimit, &fault);
    switch (fault) {
    case Files::Fault::None: break;
    case Files::Fault::Missing: return "no " + table;
    case Files::Fault::NotAFile: return "its " + table + " is not a file";
    case Files::Fault::TooLarge:
        return "its " + table + " is larger than the file limit (" +
               std::to_string(Files::kFileLimit >> 20) + " MB)";
    case Files::Fault::Unreadable: return "its " + table + " cannot be read";
    }
    // Gathers every missing page before answering, so that one message names them all, parted by
    // commas.
    std::string missing;
    for (const auto& [page, format] :
         parseAtlasTable({reinterpret_cast<const char*>(text->data()), text->size()}).pages)
        if (!fs::is_regular_file(fs::path(folder) / page, error))
            missing += (missing.empty() ? "" : ", ") + page;
    // An empty string means that no fault was found.
    if (missing.empty()) return {};
    return std::string("the pages ") + TextureCache::kTableFile + " names are missing: " + missing;
}

} // namespace stage
