#include "engine/audio/queued_audio.h"

#include <chrono>

namespace stage {

QueuedAudio::~QueuedAudio() {
    if (opening_.valid()) opening_.wait();
}

void QueuedAudio::open(Opener open) {
    opening_ = std::async(std::launch::async, std::move(open));
}

AudioEngine* QueuedAudio::opened() {
    if (!opening_.valid() ||
        opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    engine_ = opening_.get();
    if (!engine_) engine_ = std::make_unique<SilentAudio>();
    return engine_.get();
}

} // namespace stage
