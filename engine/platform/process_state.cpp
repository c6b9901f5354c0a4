/*
 * Returns the process-wide stage, caches, file root and view defaults to their starting values, so
 * that a launch inherits nothing from an earlier one.
 */
#include "engine/platform/process_state.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/particle_system.h"
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"
#include "engine/platform/sound_files.h"

namespace stage {

void resetProcessState(Application* app) {
    Stage& stage = Stage::shared();
    stage.reset();
    stage.dropView();
    stage.setVisibleSize({});
    TextureCache::shared().reset();
    ParticleSystem::forgetFiles();
    ParticleSystem::restartSeeds();
    forgetSoundChecks();
    Files::setRoot(".");
    View::setDefaultAttributes({});
    // Comes last, so the resets above cannot undo what the application restores.
    if (app) app->restoreStartingState();
}

} // namespace stage
