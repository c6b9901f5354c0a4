// The game's audio calls kept in order while the engine cannot take them yet, and played
// into it, on the game's thread, once it can. A call waits while there is no engine yet
// (a sound device still opening: QueuedAudio), or while a sound file it names is still on
// its way (a web page's files arrive one by one while the game runs), and every call after
// it waits behind it; from then on calls go straight through. Effect ids handed out
// meanwhile stay good: each stands for the id the engine gives when its effect is played.
#pragma once

#include "engine/audio/audio_engine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace stage {

class AudioQueue : public AudioEngine {
public:
    // Whether a sound file is there to be played; one that is not waits for it.
    using Arrived = std::function<bool(const std::string& file)>;

    // Plays into an engine that is open already (not owned), holding only the calls that
    // wait for a file to arrive.
    void use(AudioEngine& engine, Arrived arrived);
    // Plays what was asked for into the engine if there is one, up to the first call whose
    // file has not arrived. Every call below does the same first; a host calls this each
    // frame, so that nothing waits for the next call. Returns whether there is an engine.
    bool update();
    // The engine calls go to; null until there is one.
    AudioEngine* engine() const { return engine_; }
    // Hears the file of every effect the game asks for, as it asks (whether or not the
    // effect can be played yet): for a host that answers a sound with something else.
    void watchEffects(std::function<void(const std::string& file)> asked) {
        effectAsked_ = std::move(asked);
    }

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

protected:
    // Asked by `update` while there is no engine: one that has opened meanwhile, or null.
    virtual AudioEngine* opened() { return nullptr; }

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

    AudioEngine* engine_ = nullptr;
    Arrived arrived_;
    std::function<void(const std::string&)> effectAsked_;
    std::vector<Kept> waiting_;
    std::map<unsigned, unsigned> ids_; // an id handed out while waiting → the engine's
    unsigned lastWaitingId_ = 0;
};

} // namespace stage
