// The audio engine in a browser: Web Audio through web_audio.js. Effect ids count up for
// the whole run, so a stale id never touches a newer sound.
#pragma once

#include "engine/audio/audio_engine.h"

namespace stage::web {

class WebAudio : public AudioEngine {
public:
    WebAudio();

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The host's pause under the game's: nothing sounds while the page is hidden.
    static void setInBackground(bool inBackground);
};

} // namespace stage::web
