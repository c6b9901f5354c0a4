// The audio engine on SDL2_mixer: one music stream and effects on mixing channels, each
// effect known by an id that stays unique for the run, so a stale id never touches a
// newer sound that reuses its channel.
#pragma once

#include "engine/platform/sdl2/sound_device.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace stage {

class MixerAudio : public SoundDevice {
public:
    // Opens the sound device once SDL's audio has started, on any thread; null, logged,
    // when it cannot be opened.
    static std::unique_ptr<SoundDevice> openDevice();
    ~MixerAudio() override;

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

    bool musicPlaying() const override;
    bool musicPaused() const override;
    int effectsPlaying() const override;
    // The mixing volume (0..1) of an effect that still sounds; negative once it is over.
    float effectVolume(unsigned id) const;

private:
    MixerAudio() = default;
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const; // -1 when the effect is over
    void applyVolume(int channel);

    struct Channel {
        unsigned id = 0;
        float gain = 1;
    };
    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
    unsigned nextId_ = 0;
    float effectsVolume_ = 1;
};

} // namespace stage
