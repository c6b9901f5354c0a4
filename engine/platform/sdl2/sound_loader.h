// The desktop's sound. SDL2_mixer and the decoders it brings (some thirty libraries, about
// 9 ms of a start) live in a library of their own, loaded as the sound device opens on a
// thread of its own, not as the program starts.
#pragma once

#include "engine/audio/audio_engine.h"

#include <memory>
#include <string>

namespace stage {

inline constexpr const char* kSoundLibrary = "libstage-sound.so";

// Starts SDL's audio, on the thread that runs SDL; false, logged, when there is none.
bool startSdlAudio();
// Loads the sound library and opens the device through it, on any thread once SDL's audio
// has started (the device may take a tenth of a second to open, or to fail). Null, logged,
// when the library or the device cannot be had: the game runs silent.
std::unique_ptr<AudioEngine> openSound(const std::string& library = kSoundLibrary);

} // namespace stage
