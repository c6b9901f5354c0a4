// The game's audio calls kept while the engine cannot take them yet, and played into it, on
// the game's thread, once it can. While there is no engine yet (a sound device still
// opening: QueuedAudio) every call waits, in order. Once there is one, a sound whose file
// is still on its way (a web page's files arrive one by one while the game runs) waits for
// that file alone: every other call goes straight through, and what is asked of a waiting
// sound meanwhile is kept with it (a stop cancels it; a pause, or a pause of all effects,
// pauses it as it starts; volumes are the engine's and apply as it starts). A one-shot
// effect whose file comes more than kOneShotPatience of game time after it was asked for is
// dropped, not played late; the music and looped effects start when their file comes.
// Effect ids handed out meanwhile stay good: each stands for the id the engine gives when
// its effect is played, or for nothing once it is dropped.
#pragma once

#include "engine/audio/audio_engine.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class AudioQueue : public AudioEngine {
public:
    // Whether a sound file is there to be played; one that is not waits for it.
    using Arrived = std::function<bool(const std::string& file)>;
    // The game's time, in seconds.
    using Clock = std::function<double()>;
    // How long after it was asked for a one-shot effect may still start.
    static constexpr double kOneShotPatience = 0.5;

    // Plays into an engine that is open already (not owned), holding only the sounds that
    // wait for a file to arrive.
    void use(AudioEngine& engine, Arrived arrived, Clock now);
    // Plays what was asked for into the engine if there is one: every call kept while there
    // was none, then each waiting sound whose file has arrived (a one-shot that waited too
    // long is dropped). Every call below does the same first; a host calls this each frame,
    // so that nothing waits for the next call. Returns whether there is an engine.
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
    using Call = std::function<void()>;
    struct Effect {
        unsigned id; // handed out while waiting
        std::string file;
        bool loop;
        float pitch, pan, gain;
        double askedAt;
        bool paused = false;
    };
    struct Music {
        std::string file;
        bool loop;
        bool paused = false;
    };
    bool arrived(const std::string& file) const;
    double now() const { return now_ ? now_() : 0; }
    void whenOpen(Call call); // at once if there is an engine, else kept in order
    void playArrived();
    void play(const Effect& effect);
    Effect* waiting(unsigned id);
    void setPaused(bool paused); // every waiting effect
    // To the engine's id for `id`; nothing for an effect that was dropped or cancelled.
    void passOn(unsigned id, void (AudioEngine::*action)(unsigned));

    // Ids handed out while waiting have this bit set; an engine's own ids never reach it.
    static constexpr unsigned kWaitingId = 1u << 31;

    AudioEngine* engine_ = nullptr;
    Arrived arrived_;
    Clock now_;
    std::function<void(const std::string&)> effectAsked_;
    std::vector<Call> beforeEngine_;
    std::optional<Music> music_;        // the music asked for last, while its file is on its way
    std::vector<std::string> preloads_; // music files to preload once they arrive
    std::vector<Effect> effects_;       // in the order asked for
    std::map<unsigned, unsigned> ids_;  // an id handed out while waiting → the engine's
    unsigned lastWaitingId_ = 0;
};

} // namespace stage
