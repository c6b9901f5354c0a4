// An audio engine that is still being opened on another thread: a sound device can take a
// tenth of a second to open, or to fail, and the game need not wait for it. Until it is
// open the game's calls are kept in order, and they are played into it on the game's
// thread once it is; from then on calls go straight through. Effect ids handed out
// meanwhile stay good: each stands for the id the engine gives when its effect is played.
//
// The same for sound files that are still on their way (a web page's files arrive one by
// one while the game runs): a call naming one waits, with every call after it, until it
// has arrived.
#pragma once

#include "engine/audio/audio_engine.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

namespace stage {

class QueuedAudio : public AudioEngine {
public:
    using Opener = std::function<std::unique_ptr<AudioEngine>()>;
    // Whether a sound file is there to be played; one that is not waits for it.
    using Arrived = std::function<bool(const std::string& file)>;
    QueuedAudio() = default;
    ~QueuedAudio() override; // waits for an opening under way

    // Starts opening the engine on a thread of its own; null from `open` plays nothing.
    void open(Opener open);
    // Plays into an engine that is open already (not owned), holding only the calls that
    // wait for a file to arrive.
    void use(AudioEngine& engine, Arrived arrived);
    // Plays what was asked for into the engine if it has opened, up to the first call
    // whose file has not arrived. Every call below does the same first; a host calls this
    // each frame, so that nothing waits for the next call. Returns whether the engine is
    // open.
    bool update();
    // The open engine; null until then.
    AudioEngine* engine() const { return engine_; }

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
    struct Kept {
        Call call;
        std::string file; // what it waits for; empty: only for the calls before it
    };
    bool arrived(const std::string& file) const;
    bool straightThrough(const std::string& file); // or kept for later
    void call(Call c, const std::string& file = {});
    void onEffect(unsigned id, void (AudioEngine::*action)(unsigned));
    unsigned engineId(unsigned id) const;

    // Ids handed out while waiting have this bit set; an engine's own ids never reach it.
    static constexpr unsigned kWaitingId = 1u << 31;

    std::future<std::unique_ptr<AudioEngine>> opening_;
    std::unique_ptr<AudioEngine> opened_;
    AudioEngine* engine_ = nullptr;
    Arrived arrived_;
    std::vector<Kept> waiting_;
    std::map<unsigned, unsigned> ids_; // an id handed out while waiting → the engine's
    unsigned lastWaitingId_ = 0;
};

} // namespace stage
