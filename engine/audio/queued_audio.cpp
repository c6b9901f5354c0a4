/*
 * Runs the opener on a detached thread and picks up its result when the base queue's update asks
 * through opened. The opening thread hands the engine over in Opening, under its mutex. Once
 * opened has returned an engine, real or silent, the queue keeps it and does not ask again.
 */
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
        // Runs outside the lock, so that opened never waits for the device.
        auto engine = open();
        const std::lock_guard lock(opening->mutex);
        opening->engine = std::move(engine);
        opening->done = true;
    }).detach();
}

AudioEngine* QueuedAudio::opened() {
    if (!opening_) return nullptr;
    {
        const std::lock_guard lock(opening_->mutex);
        if (opening_->done) {
            engine_ = std::move(opening_->engine);
        } else {
            if (std::chrono::steady_clock::now() < opening_->deadline) return nullptr;
            if (opening_->gaveUp) opening_->gaveUp();
        }
    }
    // A thread still opening holds its own reference, so a late engine is stored there and
    // destroyed with it.
    opening_.reset();
    if (!engine_) engine_ = std::make_unique<SilentAudio>();
    return engine_.get();
}

} // namespace stage
