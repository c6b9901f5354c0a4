// Everything the engine keeps for the life of a process, in one list, so that a host that
// launches a game again in the same process gets what a fresh process would.
#pragma once

namespace stage {

class Application;

// The stage (scenes, scheduler, actions, touches, step count, view), the pictures and
// their table, the particle files and the particles' seed sequence, the sound checks, the
// asset folder and the asked-for context attributes, as a process starts with them; then,
// given one, the application's own state (`Application::restoreStartingState`). What a host hands
// in at launch (its audio engine, log, scene observer) and the watchers tools set for a
// whole run are not state of the game's and stay.
void resetProcessState(Application* app);

} // namespace stage
