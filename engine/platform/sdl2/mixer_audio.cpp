/*
 * Plays music and sound effects through SDL_mixer. Music is loaded on the calling thread and kept
 * by file name; those calls take no lock, and the decode threads never touch their maps. An
 * effect's file is decoded once on its own thread: playEffect either starts the finished chunk or
 * queues the effect, and decoded starts the queue. The mutex guards that hand-over, the ids and
 * the channel table, and the private helpers for effects expect it to be held already.
 */
#include "engine/platform/sdl2/mixer_audio.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/sdl2/gapless_tag.h"
#include "engine/platform/sound_files.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace stage {

namespace {
// The most effects heard at once; one asked for beyond that is dropped, not queued.
constexpr int kChannels = 32;
int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
void sayTagLeftOut(const std::string& file, const std::string& misfit) {
    log("the gapless tag of %s does not fit its audio (%s): it plays whole", file.c_str(),
        misfit.c_str());
}
} // namespace

std::unique_ptr<SoundDevice> MixerAudio::openDevice(Decoder decoder) {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no sound device (%s): the game runs silent", Mix_GetError());
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(std::move(decoder)));
    // The device may settle on another format than the one asked for, so effects are decoded to
    // what it reports. This must be known before the first decode starts.
    Mix_QuerySpec(&audio->format_.rate, &audio->format_.format, &audio->format_.channels);
    audio->channels_.resize(size_t(Mix_AllocateChannels(kChannels)));
    return audio;
}

MixerAudio::~MixerAudio() {
    // The order matters: decode threads use this object and the mixer, so they end first; then
    // playback stops, and only then are music and chunks freed. The sample bytes go last, with the
    // members.
    waitForDecodes();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, m] : music_) Mix_FreeMusic(m);
    for (auto& [file, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::waitForDecodes() {
    std::vector<std::future<void>> running;
    {
        // The futures are taken out under the lock but waited for without it: a finishing decode
        // needs the mutex in decoded, and would otherwise never end.
        const std::lock_guard hold(mutex_);
        running.swap(decodes_);
    }
    for (auto& d : running) d.wait();
}

// The music streams from its file as it plays; a file that fails is not tried again. One
// whose gapless tag does not fit its audio plays from memory without its Info frame,
// whole from its first frame.
_Mix_Music* MixerAudio::music(const std::string& file) {
    auto found = music_.find(file);
    if (found != music_.end()) return found->second;
    _Mix_Music* m = nullptr;
    if (checkSoundFile(file)) {
        const auto bytes = Files::read(file, kSoundFileLimit);
        const auto tag = bytes ? readGaplessTag(*bytes) : std::nullopt;
        if (tag && !tag->fits()) {
            sayTagLeftOut(file, tag->misfit());
            // The mixer reads these bytes as it plays and does not copy them, so they stay in the
            // map as long as the music does.
            std::vector<uint8_t>& audio = untaggedMusic_[file];
            audio.assign(bytes->begin() + std::ptrdiff_t(tag->tagBytes), bytes->end());
            m = Mix_LoadMUS_RW(SDL_RWFromConstMem(audio.data(), int(audio.size())), 1);
        } else {
            m = Mix_LoadMUS(Files::pathOf(file).c_str());
        }
        if (!m) log("cannot play %s: %s", file.c_str(), Mix_GetError());
    }
    // A null is stored too, which is what keeps a failed file from being tried again.
    return music_[file] = m;
}

void MixerAudio::preloadMusic(const std::string& file) {
    music(file);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    // Here 1 plays the music once, whereas Mix_PlayChannel counts extra repeats, so that start
    // passes 0 for the same.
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

MixerAudio::Sound& MixerAudio::sound(const std::string& file) {
    auto found = sounds_.find(file);
    if (found != sounds_.end()) return found->second;
    // The reference outlives later insertions, as a std::map does not move its elements. A file
    // that fails the check stays as an entry without a chunk, and playEffect returns 0 for it.
    Sound& s = sounds_[file];
    s.decoding = checkSoundFile(file);
    if (s.decoding)
        decodes_.push_back(std::async(std::launch::async, [this, file] {
            decoded(file, decoder_(Files::pathOf(file), format_));
        }));
    return s;
}

void MixerAudio::decoded(const std::string& file, DecodedSound result) {
    const std::lock_guard hold(mutex_);
    Sound& s = sounds_[file];
    s.decoding = false;
    if (!result.samples.empty()) {
        s.samples = std::move(result.samples);
        // The chunk points into s.samples without copying, so the samples are moved to their
        // lasting place first and must not change afterwards.
        s.chunk = Mix_QuickLoad_RAW(s.samples.data(), Uint32(s.samples.size()));
        if (!s.chunk) result.error = Mix_GetError();
    }
    if (!s.chunk) log("cannot play %s: %s", file.c_str(), result.error.c_str());
    if (s.chunk && !result.misfitTag.empty()) sayTagLeftOut(file, result.misfitTag);
    for (const Effect& e : s.waiting)
        if (s.chunk) start(s.chunk, e);
    s.waiting.clear();
}

int MixerAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    // A channel's entry is not cleared when its sound ends, hence the question to the mixer, which
    // also counts a paused channel as playing.
    for (size_t c = 0; c < channels_.size(); ++c)
        if (channels_[c].id == id && Mix_Playing(int(c))) return int(c);
    return -1;
}

MixerAudio::Effect* MixerAudio::waitingEffect(unsigned id) {
    for (auto& [file, s] : sounds_)
        for (Effect& e : s.waiting)
            if (e.id == id) return &e;
    return nullptr;
}

void MixerAudio::applyVolume(int channel) {
    // With a gain of 0.5 and an effects volume of 0.5 the mixer gets 0.25 * 128 = 32.
    Mix_Volume(channel, mixerVolume(channels_[size_t(channel)].gain * effectsVolume_));
}

unsigned MixerAudio::start(Mix_Chunk* chunk, const Effect& effect) {
    const int channel = Mix_PlayChannel(-1, chunk, effect.loop ? -1 : 0);
    if (channel < 0 || size_t(channel) >= channels_.size()) return 0; // every channel busy
    // Overwriting the entry is what makes the id of the channel's earlier effect stale.
    channels_[size_t(channel)] = {effect.id, effect.gain};
    applyVolume(channel);
    // Pan -1 is all left, 1 all right; 0 leaves both sides full.
    const float p = std::clamp(effect.pan, -1.0f, 1.0f);
    // A pan of 0.5 gives the left side 255 * 0.5, rounded to 128, and the right its full 255.
    Mix_SetPanning(channel, uint8_t(std::lround(255 * std::min(1.0f, 1 - p))),
                   uint8_t(std::lround(255 * std::min(1.0f, 1 + p))));
    if (effect.paused) Mix_Pause(channel);
    return effect.id;
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    const std::lock_guard hold(mutex_);
    Sound& s = sound(file);
    if (s.decoding) {
        // The lock is held from sound() to here, so the decode cannot finish in between and miss
        // this effect. The id is given before it is known whether the effect will start.
        s.waiting.push_back({++nextId_, loop, pan, gain, false});
        return nextId_;
    }
    // The next id is used up only if the effect starts; 0 stands for none.
    if (!s.chunk || !start(s.chunk, {nextId_ + 1, loop, pan, gain, false})) return 0;
    return ++nextId_;
}

void MixerAudio::stopEffect(unsigned id) {
    const std::lock_guard hold(mutex_);
    // An effect is either waiting or on a channel, so both are looked through; an id that is over
    // matches neither.
    for (auto& [file, s] : sounds_)
        std::erase_if(s.waiting, [id](const Effect& e) { return e.id == id; });
    if (const int c = channelOf(id); c >= 0) Mix_HaltChannel(c);
}

void MixerAudio::pauseEffect(unsigned id) {
    const std::lock_guard hold(mutex_);
    if (Effect* e = waitingEffect(id)) e->paused = true;
    if (const int c = channelOf(id); c >= 0) Mix_Pause(c);
}

void MixerAudio::resumeEffect(unsigned id) {
    const std::lock_guard hold(mutex_);
    if (Effect* e = waitingEffect(id)) e->paused = false;
    if (const int c = channelOf(id); c >= 0) Mix_Resume(c);
}

void MixerAudio::pauseAllEffects() {
    const std::lock_guard hold(mutex_);
    for (auto& [file, s] : sounds_)
        for (Effect& e : s.waiting) e.paused = true;
    Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    const std::lock_guard hold(mutex_);
    // This also resumes effects that were paused one by one.
    for (auto& [file, s] : sounds_)
        for (Effect& e : s.waiting) e.paused = false;
    Mix_Resume(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
    const std::lock_guard hold(mutex_);
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Waiting effects need nothing here, as start applies the volume of that moment.
    for (size_t c = 0; c < channels_.size(); ++c) applyVolume(int(c));
}

bool MixerAudio::musicPlaying() const {
    return Mix_PlayingMusic() != 0;
}
bool MixerAudio::musicPaused() const {
    return Mix_PausedMusic() != 0;
}

float MixerAudio::effectVolume(unsigned id) const {
    const std::lock_guard hold(mutex_);
    const int c = channelOf(id);
    // A volume of -1 only asks the mixer for the present one. An effect still waiting for its
    // decode has no channel, and so gives -1 as well.
    return c < 0 ? -1.0f : float(Mix_Volume(c, -1)) / MIX_MAX_VOLUME;
}

int MixerAudio::effectsPlaying() const {
    const std::lock_guard hold(mutex_);
    int n = 0;
    for (size_t c = 0; c < channels_.size(); ++c) n += Mix_Playing(int(c)) && !Mix_Paused(int(c));
    return n;
}

} // namespace stage

// The caller owns the device and must delete it; null means that none could be opened.
stage::SoundDevice* stage_open_sound_device() {
    return stage::MixerAudio::openDevice().release();
}
