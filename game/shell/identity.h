// What a host needs to know of the game: its names, where its assets are, and the space
// its screens are designed in (every position and scale is written for it).
#pragma once

#include "engine/core/geometry.h"
#include "engine/platform/asset_folder.h"

namespace game {

constexpr stage::Size kDesignSize{1024, 768};
constexpr const char* kProgramName = "fourteen-days";
constexpr const char* kTitle = "Fourteen Days";

// FOURTEEN_DAYS_ASSETS, an installed copy, or the source tree the game was built from.
stage::AssetSearch assetSearch();

} // namespace game
