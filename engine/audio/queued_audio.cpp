#include "engine/audio/queued_audio.h"

#include <chrono>

namespace stage {

QueuedAudio::~QueuedAudio() {
    if (opening_.valid()) opening_.wait();
}

void QueuedAudio::open(Opener open) {
    opening_ = std::async(std::launch::async, std::move(open));
}

void QueuedAudio::use(AudioEngine& engine, Arrived arrived) {
    engine_ = &engine;
    arrived_ = std::move(arrived);
}

bool QueuedAudio::update() {
    if (!engine_) {
        if (!opening_.valid() ||
            opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        opened_ = opening_.get();
        if (!opened_) opened_ = std::make_unique<SilentAudio>();
        engine_ = opened_.get();
    }
    size_t played = 0;
    for (; played < waiting_.size() && arrived(waiting_[played].file); ++played)
        waiting_[played].call(*engine_);
    waiting_.erase(waiting_.begin(), waiting_.begin() + long(played));
    return true;
}

bool QueuedAudio::arrived(const std::string& file) const {
    return file.empty() || !arrived_ || arrived_(file);
}

bool QueuedAudio::straightThrough(const std::string& file) {
    return update() && waiting_.empty() && arrived(file);
}

void QueuedAudio::call(Call c, const std::string& file) {
    if (straightThrough(file))
        c(*engine_);
    else
        waiting_.push_back({std::move(c), file});
}

unsigned QueuedAudio::engineId(unsigned id) const {
    if (!(id & kWaitingId)) return id;
    const auto found = ids_.find(id);
    return found == ids_.end() ? 0 : found->second;
}

void QueuedAudio::preloadMusic(const std::string& file) {
    call([file](AudioEngine& e) { e.preloadMusic(file); }, file);
}

void QueuedAudio::playMusic(const std::string& file, bool loop) {
    call([file, loop](AudioEngine& e) { e.playMusic(file, loop); }, file);
}

void QueuedAudio::pauseMusic() {
    call([](AudioEngine& e) { e.pauseMusic(); });
}

void QueuedAudio::resumeMusic() {
    call([](AudioEngine& e) { e.resumeMusic(); });
}

void QueuedAudio::setMusicVolume(float volume) {
    call([volume](AudioEngine& e) { e.setMusicVolume(volume); });
}

unsigned QueuedAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    if (straightThrough(file)) return engine_->playEffect(file, loop, pitch, pan, gain);
    const unsigned id = kWaitingId | ++lastWaitingId_;
    waiting_.push_back({[this, id, file, loop, pitch, pan, gain](AudioEngine& e) {
                            ids_[id] = e.playEffect(file, loop, pitch, pan, gain);
                        },
                        file});
    return id;
}

void QueuedAudio::onEffect(unsigned id, void (AudioEngine::*action)(unsigned)) {
    // The id is looked up when the call reaches the engine: after its effect has played.
    call([this, id, action](AudioEngine& e) { (e.*action)(engineId(id)); });
}

void QueuedAudio::stopEffect(unsigned id) {
    onEffect(id, &AudioEngine::stopEffect);
}

void QueuedAudio::pauseEffect(unsigned id) {
    onEffect(id, &AudioEngine::pauseEffect);
}

void QueuedAudio::resumeEffect(unsigned id) {
    onEffect(id, &AudioEngine::resumeEffect);
}

void QueuedAudio::pauseAllEffects() {
    call([](AudioEngine& e) { e.pauseAllEffects(); });
}

void QueuedAudio::resumeAllEffects() {
    call([](AudioEngine& e) { e.resumeAllEffects(); });
}

void QueuedAudio::setEffectsVolume(float volume) {
    call([volume](AudioEngine& e) { e.setEffectsVolume(volume); });
}

} // namespace stage
