// An audio engine that is still being opened on another thread: a sound device can take a
// tenth of a second to open, or to fail, and the game need not wait for it. Until it is
// open the game's calls are kept in order, and they are played into it on the game's
// thread once it is; from then on calls go straight through. Effect ids handed out
// meanwhile stay good: each stands for the id the engine gives when its effect is played.
// A device that does not open within a few seconds is given up on: the game plays silent,
// and nothing ever waits for it, not even the game's end.
#pragma once

#include "engine/audio/audio_engine.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace stage {

class QueuedAudio : public AudioEngine {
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
    // Plays what was asked for into the engine if it has opened. Every call below does
    // the same first; a host calls this each frame, so that nothing waits for the next
    // call. Returns whether the engine is open.
    bool update();
    // The open engine; null until then.
    AudioEngine* engine() const { return engine_.get(); }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    using Call = std::function<void(AudioEngine&)>;
    void call(Call c); // now, or kept for later
    void onEffect(unsigned id, void (AudioEngine::*action)(unsigned));
    unsigned engineId(unsigned id) const;

    // Ids handed out while waiting have this bit set; an engine's own ids never reach it.
    static constexpr unsigned kWaitingId = 1u << 31;

    struct Opening;
    std::shared_ptr<Opening> opening_; // shared with the opening thread
    std::unique_ptr<AudioEngine> engine_;
    std::vector<Call> waiting_;
    std::map<unsigned, unsigned> ids_; // an id handed out while waiting → the engine's
    unsigned lastWaitingId_ = 0;
};

} // namespace stage
