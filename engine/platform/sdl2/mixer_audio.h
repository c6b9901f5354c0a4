// The audio engine on SDL2_mixer: one music stream and effects on mixing channels, each
// effect known by an id that stays unique for the run, so a stale id never touches a
// newer sound that reuses its channel.
//
// Each effect's file is decoded once, on a thread of its own, so the game never waits for
// a decode: an effect asked for meanwhile has its id at once and starts (looping, paused,
// or not at all if it was stopped) as soon as its samples are there.
#pragma once

#include "engine/platform/sdl2/sound_decoder.h"
#include "engine/platform/sdl2/sound_device.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace stage {

class MixerAudio : public SoundDevice {
public:
    // Decoded effects above this many bytes are refused: six minutes of 44.1 kHz stereo.
    static constexpr size_t kDecodedLimit = 64u << 20;
    // Turns an effect's file into samples of the device's format, on a thread of its own.
    using Decoder = std::function<DecodedSound(const std::string& path, const SampleFormat&)>;
    static DecodedSound decode(const std::string& path, const SampleFormat& device) {
        return decodeSound(path, device, kDecodedLimit);
    }

    // Opens the sound device once SDL's audio has started, on any thread; null, logged,
    // when it cannot be opened. Tests may hand in a decoder of their own.
    static std::unique_ptr<SoundDevice> openDevice(Decoder decoder = &MixerAudio::decode);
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
    // The device's sample format: what every effect is decoded to.
    const SampleFormat& format() const { return format_; }
    // Waits until every effect asked for so far is decoded and started: for shutdown and
    // for tests, never for the game.
    void waitForDecodes();

private:
    explicit MixerAudio(Decoder decoder) : decoder_(std::move(decoder)) {}
    _Mix_Music* music(const std::string& file);

    struct Effect {
        unsigned id = 0;
        bool loop = false;
        float pan = 0, gain = 1;
        bool paused = false;
    };
    // A sound file's samples: decoding, decoded (with its chunk), or failed or missing.
    struct Sound {
        bool decoding = true;
        std::vector<uint8_t> samples;
        Mix_Chunk* chunk = nullptr;
        std::vector<Effect> waiting; // asked for while it decodes
    };
    Sound& sound(const std::string& file); // starts decoding a file asked for the first time
    void decoded(const std::string& file, DecodedSound result);
    unsigned start(Mix_Chunk* chunk, const Effect& effect);
    int channelOf(unsigned id) const; // -1 when the effect is not on a channel
    Effect* waitingEffect(unsigned id);
    void applyVolume(int channel);

    struct Channel {
        unsigned id = 0;
        float gain = 1;
    };
    const Decoder decoder_;
    SampleFormat format_;
    // Guards the effects: held by the game's calls and by a decode that has finished,
    // while it starts what waited for it; never while a file decodes.
    mutable std::mutex mutex_;
    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, std::vector<uint8_t>> untaggedMusic_; // what such music plays from
    std::map<std::string, Sound> sounds_;
    std::vector<std::future<void>> decodes_;
    std::vector<Channel> channels_;
    unsigned nextId_ = 0;
    float effectsVolume_ = 1;
};

} // namespace stage
