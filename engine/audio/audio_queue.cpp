#include "engine/audio/audio_queue.h"

namespace stage {

void AudioQueue::use(AudioEngine& engine, Arrived arrived) {
    engine_ = &engine;
    arrived_ = std::move(arrived);
}

bool AudioQueue::update() {
    if (!engine_ && !(engine_ = opened())) return false;
    size_t played = 0;
    for (; played < waiting_.size() && arrived(waiting_[played].file); ++played)
        waiting_[played].call(*engine_);
    waiting_.erase(waiting_.begin(), waiting_.begin() + long(played));
    return true;
}

bool AudioQueue::arrived(const std::string& file) const {
    return file.empty() || !arrived_ || arrived_(file);
}

bool AudioQueue::straightThrough(const std::string& file) {
    return update() && waiting_.empty() && arrived(file);
}

void AudioQueue::call(Call c, const std::string& file) {
    if (straightThrough(file))
        c(*engine_);
    else
        waiting_.push_back({std::move(c), file});
}

unsigned AudioQueue::engineId(unsigned id) const {
    if (!(id & kWaitingId)) return id;
    const auto found = ids_.find(id);
    return found == ids_.end() ? 0 : found->second;
}

void AudioQueue::preloadMusic(const std::string& file) {
    call([file](AudioEngine& e) { e.preloadMusic(file); }, file);
}

void AudioQueue::playMusic(const std::string& file, bool loop) {
    call([file, loop](AudioEngine& e) { e.playMusic(file, loop); }, file);
}

void AudioQueue::pauseMusic() {
    call([](AudioEngine& e) { e.pauseMusic(); });
}

void AudioQueue::resumeMusic() {
    call([](AudioEngine& e) { e.resumeMusic(); });
}

void AudioQueue::setMusicVolume(float volume) {
    call([volume](AudioEngine& e) { e.setMusicVolume(volume); });
}

unsigned AudioQueue::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) {
    if (effectAsked_) effectAsked_(file);
    if (straightThrough(file)) return engine_->playEffect(file, loop, pitch, pan, gain);
    const unsigned id = kWaitingId | ++lastWaitingId_;
    waiting_.push_back({[this, id, file, loop, pitch, pan, gain](AudioEngine& e) {
                            ids_[id] = e.playEffect(file, loop, pitch, pan, gain);
                        },
                        file});
    return id;
}

void AudioQueue::onEffect(unsigned id, void (AudioEngine::*action)(unsigned)) {
    // The id is looked up when the call reaches the engine: after its effect has played.
    call([this, id, action](AudioEngine& e) { (e.*action)(engineId(id)); });
}

void AudioQueue::stopEffect(unsigned id) {
    onEffect(id, &AudioEngine::stopEffect);
}

void AudioQueue::pauseEffect(unsigned id) {
    onEffect(id, &AudioEngine::pauseEffect);
}

void AudioQueue::resumeEffect(unsigned id) {
    onEffect(id, &AudioEngine::resumeEffect);
}

void AudioQueue::pauseAllEffects() {
    call([](AudioEngine& e) { e.pauseAllEffects(); });
}

void AudioQueue::resumeAllEffects() {
    call([](AudioEngine& e) { e.resumeAllEffects(); });
}

void AudioQueue::setEffectsVolume(float volume) {
    call([volume](AudioEngine& e) { e.setEffectsVolume(volume); });
}

} // namespace stage
