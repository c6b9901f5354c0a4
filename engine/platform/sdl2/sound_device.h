// The sound device as the desktop host sees it: an audio engine that can say what is
// sounding, for the host's log. It is made by the sound library (sound_loader.h) through
// its one entry point below.
#pragma once

#include "engine/audio/audio_engine.h"

namespace stage {

class SoundDevice : public AudioEngine {
public:
    virtual bool musicPlaying() const = 0;
    virtual bool musicPaused() const = 0;
    virtual int effectsPlaying() const = 0; // channels playing and not paused
};

} // namespace stage

// Opens the device once SDL's audio has started; null, logged, when it cannot be opened.
extern "C" stage::SoundDevice* stage_open_sound_device();
