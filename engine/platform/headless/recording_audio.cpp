#include "engine/platform/headless/recording_audio.h"

#include "engine/platform/sound_files.h"

namespace stage {

void RecordingAudio::preloadMusic(const std::string& file) {
    checkSoundFile(file);
    report_({true, "preload", file});
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    checkSoundFile(file);
    report_({true, "play", file, loop});
}

void RecordingAudio::setMusicVolume(float volume) {
    musicVolume_ = volume;
    report_({true, "volume", {}, {}, {}, volume});
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float) {
    // A missing file still gets an id, as a real device would hand out for silence.
    checkSoundFile(file);
    const unsigned id = ++nextId_;
    report_({false, "play", file, loop, id});
    return id;
}

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    report_({false, "volume", {}, {}, {}, volume});
}

} // namespace stage
