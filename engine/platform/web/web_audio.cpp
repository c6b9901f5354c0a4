/*
 * Forwards the audio engine's calls to C functions that the page's script provides. Calls that
 * name a file first pass checkSoundFile and have the name turned into a path; the others go
 * straight through. No state is kept here, so effect ids come from the script and go back to it
 * unchanged.
 */
#include "engine/platform/web/web_audio.h"

#include "engine/core/files.h"
#include "engine/platform/sound_files.h"

extern "C" {
// C linkage matches by name alone, so a changed parameter list or order here must be changed in
// the script as well.
void stage_web_audio_init();
void stage_web_audio_preload_music(const char* path);
void stage_web_audio_play_music(const char* path, int loop);
void stage_web_audio_pause_music();
void stage_web_audio_resume_music();
void stage_web_audio_set_music_volume(float volume);
unsigned stage_web_audio_play_effect(const char* path, int loop, float pitch, float pan,
                                     float gain);
void stage_web_audio_stop_effect(unsigned id);
void stage_web_audio_pause_effect(unsigned id);
void stage_web_audio_resume_effect(unsigned id);
void stage_web_audio_pause_all_effects();
void stage_web_audio_resume_all_effects();
void stage_web_audio_set_effects_volume(float volume);
void stage_web_audio_set_background(int inBackground);
}

namespace stage::web {

// Runs before any other member except setInBackground, which is static and needs no engine.
WebAudio::WebAudio() {
    stage_web_audio_init();
}

void WebAudio::preloadMusic(const std::string& file) {
    // The path is a temporary string, so its pointer is good only until the call returns.
    if (checkSoundFile(file)) stage_web_audio_preload_music(Files::pathOf(file).c_str());
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    // A refused file sends nothing on, so this call does not disturb music already playing.
    if (checkSoundFile(file)) stage_web_audio_play_music(Files::pathOf(file).c_str(), loop);
}

void WebAudio::pauseMusic() {
    stage_web_audio_pause_music();
}
void WebAudio::resumeMusic() {
    stage_web_audio_resume_music();
}
void WebAudio::setMusicVolume(float volume) {
    stage_web_audio_set_music_volume(volume);
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    // A refused effect returns 0 without reaching the script.
    if (!checkSoundFile(file)) return 0;
    return stage_web_audio_play_effect(Files::pathOf(file).c_str(), loop, pitch, pan, gain);
}

void WebAudio::stopEffect(unsigned id) {
    stage_web_audio_stop_effect(id);
}
void WebAudio::pauseEffect(unsigned id) {
    stage_web_audio_pause_effect(id);
}
void WebAudio::resumeEffect(unsigned id) {
    stage_web_audio_resume_effect(id);
}
void WebAudio::pauseAllEffects() {
    stage_web_audio_pause_all_effects();
}
void WebAudio::resumeAllEffects() {
    stage_web_audio_resume_all_effects();
}
void WebAudio::setEffectsVolume(float volume) {
    stage_web_audio_set_effects_volume(volume);
}

// Sent as a state of its own, not through the pause calls above. The host sends it after telling
// the game of the change, in both directions.
void WebAudio::setInBackground(bool inBackground) {
    stage_web_audio_set_background(inBackground);
}

} // namespace stage::web
