/*
 * Holds a call back until the engine can take it. Each public call wraps its work in a closure for
 * whenOpen, which runs it at once or keeps it in beforeEngine_, so engine_ is never null inside
 * one. update replays the kept calls and then playArrived starts the sounds whose files have come.
 * Effects given a waiting id are reached through effects_ until they start and through ids_
 * afterwards.
 */
#include "engine/audio/audio_queue.h"

#include <algorithm>
#include <utility>

namespace stage {

void AudioQueue::use(AudioEngine& engine, Arrived arrived, Clock now) {
    engine_ = &engine;
    arrived_ = std::move(arrived);
    now_ = std::move(now);
}

bool AudioQueue::update() {
    // Kept calls run before playArrived, so a stop or pause asked for while there was no engine
    // still finds its sound waiting.
    if (!engine_) {
        if (!(engine_ = opened())) return false;
        const std::vector<Call> kept = std::move(beforeEngine_);
        beforeEngine_.clear();
        for (const Call& call : kept) call();
    }
    playArrived();
    return true;
}

bool AudioQueue::arrived(const std::string& file) const {
    // Without an arrival test every file counts as there, and only a missing engine holds calls
    // back.
    return !arrived_ || arrived_(file);
}

void AudioQueue::whenOpen(Call call) {
    // Updating first keeps the order: a sound whose file has just come starts before a stop for it
    // is handled.
    if (update())
        call();
    else
        beforeEngine_.push_back(std::move(call));
}

void AudioQueue::playArrived() {
    std::erase_if(preloads_, [this](const std::string& file) {
        if (!arrived(file)) return false;
        engine_->preloadMusic(file);
        return true;
    });
    // At most one track waits, since a later playMusic replaces it.
    if (music_ && arrived(music_->file)) {
        const Music music = *std::exchange(music_, std::nullopt);
        engine_->playMusic(music.file, music.loop);
        if (music.paused) engine_->pauseMusic();
    }
    const double time = now();
    std::erase_if(effects_, [this, time](const Effect& effect) {
        // Age is tested before arrival: asked for at 10.0, an effect is dropped at 10.6 even if
        // its file is there. Without a clock all times are 0 and none expires.
        if (!effect.loop && time - effect.askedAt > kOneShotPatience) return true;
        if (!arrived(effect.file)) return false;
        play(effect);
        return true;
    });
}

void AudioQueue::play(const Effect& effect) {
    const unsigned id =
        engine_->playEffect(effect.file, effect.loop, effect.pitch, effect.pan, effect.gain);
    ids_[effect.id] = id;
    if (effect.paused) engine_->pauseEffect(id);
}

AudioQueue::Effect* AudioQueue::waiting(unsigned id) {
    // The pointer leads into effects_, so use it before that vector changes.
    const auto found = std::find_if(effects_.begin(), effects_.end(),
                                    [id](const Effect& effect) { return effect.id == id; });
    return found == effects_.end() ? nullptr : &*found;
}

void AudioQueue::setPaused(bool paused) {
    for (Effect& effect : effects_) effect.paused = paused;
}

void AudioQueue::passOn(unsigned id, void (AudioEngine::*action)(unsigned)) {
    // An id without the top bit came from the engine itself and goes through unchanged.
    if (!(id & kWaitingId)) {
        (engine_->*action)(id);
        return;
    }
    const auto found = ids_.find(id);
    if (found != ids_.end()) (engine_->*action)(found->second);
}

void AudioQueue::preloadMusic(const std::string& file) {
    whenOpen([this, file] {
        if (arrived(file))
            engine_->preloadMusic(file);
        else
            preloads_.push_back(file);
    });
}

void AudioQueue::playMusic(const std::string& file, bool loop) {
    whenOpen([this, file, loop] {
        if (arrived(file)) {
            // Forgets an older track still waiting, which would otherwise replace this one when
            // its file came.
            music_.reset();
            engine_->playMusic(file, loop);
        } else {
            music_ = Music{file, loop};
        }
    });
}

void AudioQueue::pauseMusic() {
    whenOpen([this] {
        engine_->pauseMusic();
        if (music_) music_->paused = true;
    });
}

void AudioQueue::resumeMusic() {
    whenOpen([this] {
        engine_->resumeMusic();
        if (music_) music_->paused = false;
    });
}

void AudioQueue::setMusicVolume(float volume) {
    whenOpen([this, volume] { engine_->setMusicVolume(volume); });
}

unsigned AudioQueue::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) {
    if (effectAsked_) effectAsked_(file);
    if (update() && arrived(file)) return engine_->playEffect(file, loop, pitch, pan, gain);
    // The first such id is 0x80000001. It is returned before the engine has given one, and play
    // later ties the two together.
    const Effect effect{kWaitingId | ++lastWaitingId_, file, loop, pitch, pan, gain, now()};
    // If only the engine was missing, the effect plays on replay whatever its age; the patience
    // applies to those in effects_.
    whenOpen([this, effect] {
        if (arrived(effect.file))
            play(effect);
        else
            effects_.push_back(effect);
    });
    return effect.id;
}

void AudioQueue::stopEffect(unsigned id) {
    whenOpen([this, id] {
        // A nonzero count means the effect was still waiting, so the engine has nothing to stop.
        if (!std::erase_if(effects_, [id](const Effect& effect) { return effect.id == id; }))
            passOn(id, &AudioEngine::stopEffect);
    });
}

void AudioQueue::pauseEffect(unsigned id) {
    whenOpen([this, id] {
        if (Effect* effect = waiting(id))
            effect->paused = true;
        else
            passOn(id, &AudioEngine::pauseEffect);
    });
}

void AudioQueue::resumeEffect(unsigned id) {
    whenOpen([this, id] {
        if (Effect* effect = waiting(id))
            effect->paused = false;
        else
            passOn(id, &AudioEngine::resumeEffect);
    });
}

void AudioQueue::pauseAllEffects() {
    whenOpen([this] {
        engine_->pauseAllEffects();
        // Marks only effects waiting now; one that starts waiting later is not paused.
        setPaused(true);
    });
}

void AudioQueue::resumeAllEffects() {
    whenOpen([this] {
        engine_->resumeAllEffects();
        setPaused(false);
    });
}

void AudioQueue::setEffectsVolume(float volume) {
    whenOpen([this, volume] { engine_->setEffectsVolume(volume); });
}

} // namespace stage
