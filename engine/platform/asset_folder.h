// Where a host finds the game's pictures and sounds.
#pragma once

#include <string>

namespace stage {

struct AssetSearch {
    const char* environment; // a variable that names the folder, first of all
    const char* installName; // an installed copy: PROGRAM_DIR/../share/NAME/assets
    const char* builtFrom;   // last, the folder the build was made from
};

// The first of: the folder the environment names; `assets` beside the program; the
// installed copy; the build's own folder. The environment's folder is taken as it is,
// the others only when they exist.
std::string findAssets(const AssetSearch& search);

// What keeps `folder` from being a game's assets: "no such folder", no picture table (or one
// the engine's file reader would refuse: not a regular file, or over its limit), or
// the pages its table names that it does not hold. Empty when nothing does.
std::string assetFolderFault(const std::string& folder);

} // namespace stage
