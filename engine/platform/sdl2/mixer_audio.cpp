#include "engine/platform/sdl2/mixer_audio.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/sound_files.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace stage {

namespace {
constexpr int kChannels = 32;
int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
// Each sound file is decoded once; a file that fails is not tried again.
template <class T, class Load>
T* loadOnce(std::map<std::string, T*>& cache, const std::string& file, Load load) {
    auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    T* sound = nullptr;
    if (checkSoundFile(file)) {
        sound = load(Files::pathOf(file).c_str());
        if (!sound) log("cannot play %s: %s", file.c_str(), Mix_GetError());
    }
    return cache[file] = sound;
}
} // namespace

std::unique_ptr<SoundDevice> MixerAudio::openDevice() {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no sound device (%s): the game runs silent", Mix_GetError());
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->channels_.resize(size_t(Mix_AllocateChannels(kChannels)));
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, m] : music_) Mix_FreeMusic(m);
    for (auto& [file, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

_Mix_Music* MixerAudio::music(const std::string& file) {
    return loadOnce(music_, file, [](const char* path) { return Mix_LoadMUS(path); });
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    return loadOnce(chunks_, file, [](const char* path) { return Mix_LoadWAV(path); });
}

void MixerAudio::preloadMusic(const std::string& file) {
    music(file);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    if (Mix_Music* m = music(file)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerAudio::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}
void MixerAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

int MixerAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (size_t c = 0; c < channels_.size(); ++c)
        if (channels_[c].id == id && Mix_Playing(int(c))) return int(c);
    return -1;
}

void MixerAudio::applyVolume(int channel) {
    Mix_Volume(channel, mixerVolume(channels_[size_t(channel)].gain * effectsVolume_));
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || size_t(channel) >= channels_.size()) return 0; // every channel busy
    channels_[size_t(channel)] = {++nextId_, gain};
    applyVolume(channel);
    // Pan -1 is all left, 1 all right; 0 leaves both sides full.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, uint8_t(std::lround(255 * std::min(1.0f, 1 - p))),
                   uint8_t(std::lround(255 * std::min(1.0f, 1 + p))));
    return nextId_;
}

void MixerAudio::stopEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) Mix_HaltChannel(c);
}

void MixerAudio::pauseEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) Mix_Pause(c);
}

void MixerAudio::resumeEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) Mix_Resume(c);
}

void MixerAudio::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (size_t c = 0; c < channels_.size(); ++c) applyVolume(int(c));
}

bool MixerAudio::musicPlaying() const {
    return Mix_PlayingMusic() != 0;
}
bool MixerAudio::musicPaused() const {
    return Mix_PausedMusic() != 0;
}

float MixerAudio::effectVolume(unsigned id) const {
    const int c = channelOf(id);
    return c < 0 ? -1.0f : float(Mix_Volume(c, -1)) / MIX_MAX_VOLUME;
}

int MixerAudio::effectsPlaying() const {
    int n = 0;
    for (size_t c = 0; c < channels_.size(); ++c) n += Mix_Playing(int(c)) && !Mix_Paused(int(c));
    return n;
}

} // namespace stage

stage::SoundDevice* stage_open_sound_device() {
    return stage::MixerAudio::openDevice().release();
}
