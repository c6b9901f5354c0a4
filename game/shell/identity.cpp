/*
 * Gives the engine's asset search its settings, including a directory fixed when the program is
 * compiled.
 */
#include "game/shell/identity.h"

namespace game {

stage::AssetSearch assetSearch() {
    return {"FOURTEEN_DAYS_ASSETS", kProgramName, FOURTEEN_DAYS_ASSETS_DIR};
}

} // namespace game
