#include "engine/audio/queued_audio.h"

#include <mutex>
#include <thread>

namespace stage {

struct QueuedAudio::Opening {
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<AudioEngine> engine; // when done
    std::chrono::steady_clock::time_point deadline;
    std::function<void()> gaveUp;
};

QueuedAudio::~QueuedAudio() = default;

void QueuedAudio::open(Opener open, std::chrono::milliseconds patience,
                       std::function<void()> gaveUp) {
    opening_ = std::make_shared<Opening>();
    opening_->deadline = std::chrono::steady_clock::now() + patience;
    opening_->gaveUp = std::move(gaveUp);
    std::thread([opening = opening_, open = std::move(open)] {
        auto engine = open();
        const std::lock_guard lock(opening->mutex);
        opening->engine = std::move(engine);
        opening->done = true;
    }).detach();
}

bool QueuedAudio::update() {
    if (engine_) return true;
    if (!opening_) return false;
    {
        const std::lock_guard lock(opening_->mutex);
        if (opening_->done) {
            engine_ = std::move(opening_->engine);
        } else {
            if (std::chrono::steady_clock::now() < opening_->deadline) return false;
            if (opening_->gaveUp) opening_->gaveUp();
        }
    }
    opening_.reset();
    if (!engine_) engine_ = std::make_unique<SilentAudio>();
    for (Call& c : waiting_) c(*engine_);
    waiting_.clear();
    return true;
}

void QueuedAudio::call(Call c) {
    if (update())
        c(*engine_);
    else
        waiting_.push_back(std::move(c));
}

unsigned QueuedAudio::engineId(unsigned id) const {
    if (!(id & kWaitingId)) return id;
    const auto found = ids_.find(id);
    return found == ids_.end() ? 0 : found->second;
}

void QueuedAudio::preloadMusic(const std::string& file) {
    call([file](AudioEngine& e) { e.preloadMusic(file); });
}

void QueuedAudio::playMusic(const std::string& file, bool loop) {
    call([file, loop](AudioEngine& e) { e.playMusic(file, loop); });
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
    if (update()) return engine_->playEffect(file, loop, pitch, pan, gain);
    const unsigned id = kWaitingId | ++lastWaitingId_;
    waiting_.push_back([this, id, file, loop, pitch, pan, gain](AudioEngine& e) {
        ids_[id] = e.playEffect(file, loop, pitch, pan, gain);
    });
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
