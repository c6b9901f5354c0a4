// An audio engine that is still being opened on another thread: a sound device can take a
// tenth of a second to open, or to fail, and the game need not wait for it. Until it is
// open the game's calls are kept in order (AudioQueue), and they are played into it on the
// game's thread once it is.
#pragma once

#include "engine/audio/audio_queue.h"

#include <future>
#include <memory>

namespace stage {

class QueuedAudio : public AudioQueue {
public:
    using Opener = std::function<std::unique_ptr<AudioEngine>()>;
    QueuedAudio() = default;
    ~QueuedAudio() override; // waits for an opening under way

    // Starts opening the engine on a thread of its own; null from `open` plays nothing.
    void open(Opener open);

protected:
    AudioEngine* opened() override;

private:
    std::future<std::unique_ptr<AudioEngine>> opening_;
    std::unique_ptr<AudioEngine> engine_;
};

} // namespace stage
