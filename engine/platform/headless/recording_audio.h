// An audio engine that plays nothing and reports every request, for the headless host.
#pragma once

#include "engine/audio/audio_engine.h"

#include <functional>
#include <optional>

namespace stage {

struct AudioRequest {
    bool music;       // the music track, or an effect
    std::string op;   // preload, play, pause, resume, volume, stop, pause_all, resume_all
    std::string file; // where it applies
    std::optional<bool> loop;
    std::optional<unsigned> id;
    std::optional<float> value;
};

class RecordingAudio : public AudioEngine {
public:
    explicit RecordingAudio(std::function<void(const AudioRequest&)> report)
        : report_(std::move(report)) {}

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override { report_({true, "pause"}); }
    void resumeMusic() override { report_({true, "resume"}); }
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override { report_({false, "stop", {}, {}, id}); }
    void pauseEffect(unsigned id) override { report_({false, "pause", {}, {}, id}); }
    void resumeEffect(unsigned id) override { report_({false, "resume", {}, {}, id}); }
    void pauseAllEffects() override { report_({false, "pause_all"}); }
    void resumeAllEffects() override { report_({false, "resume_all"}); }
    void setEffectsVolume(float volume) override;

    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    std::function<void(const AudioRequest&)> report_;
    unsigned nextId_ = 0;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

} // namespace stage
