// An audio engine that is still being opened on another thread: a sound device can take a
// tenth of a second to open, or to fail, and the game need not wait for it. Until it is
// open the game's calls are kept in order (AudioQueue), and they are played into it on the
// game's thread once it is. A device that does not open within a few seconds is given up
// on: the game plays silent, and nothing ever waits for it, not even the game's end.
#pragma once

#include "engine/audio/audio_queue.h"

#include <chrono>
#include <functional>
#include <memory>

namespace stage {

class QueuedAudio : public AudioQueue {
public:
    using Opener = std::function<std::unique_ptr<AudioEngine>()>;
    static constexpr std::chrono::milliseconds kPatience{3000};
    QueuedAudio() = default;
    // Waits for nothing: an opening still under way is left to end on its own thread.
    ~QueuedAudio() override;

    // Starts opening the engine on a thread of its own; null from `open` plays nothing.
    // When it has not opened after `patience`, the game plays silent and `gaveUp` is
    // called, once.
    void open(Opener open, std::chrono::milliseconds patience = kPatience,
              std::function<void()> gaveUp = {});

protected:
    AudioEngine* opened() override;

private:
    struct Opening;
    std::shared_ptr<Opening> opening_; // shared with the opening thread
    std::unique_ptr<AudioEngine> engine_;
};

} // namespace stage
