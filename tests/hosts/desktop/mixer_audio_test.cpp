// Sound through SDL2_mixer on SDL's dummy device, from the sound library as the desktop
// host loads it: the game's real sound files, effects known by ids that never reach a
// newer sound, pausing by id and all, volumes, effects asked for while their files decode,
// and the device opened on a thread of its own.
#include "engine/audio/queued_audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/sdl2/mixer_audio.h"
#include "engine/platform/sdl2/sound_loader.h"
#include "hosts/headless/headless_game.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace stage;

namespace {

struct Lines : LogSink {
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
};

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Files::setRoot(headless::HeadlessGame::defaultAssets());
        setLogSink(&log);
        ASSERT_TRUE(startSdlAudio());
        engine = openSound();
        mixer = dynamic_cast<MixerAudio*>(engine.get());
        ASSERT_NE(mixer, nullptr) << (log.lines.empty() ? "" : log.lines[0]);
    }
    void TearDown() override {
        engine.reset();
        setLogSink(nullptr);
    }
    // Plays an effect and waits for its file to be decoded, as the game never does.
    unsigned play(const char* file, bool loop = true, float gain = 1) {
        const unsigned id = mixer->playEffect(file, loop, 1.0f, 0.0f, gain);
        mixer->waitForDecodes();
        return id;
    }
    Lines log;
    std::unique_ptr<AudioEngine> engine;
    MixerAudio* mixer = nullptr;
};

} // namespace

TEST_F(MixerAudioTest, MusicPlaysPausesAndResumes) {
    mixer->preloadMusic("Main screen.mp3");
    EXPECT_FALSE(mixer->musicPlaying());
    mixer->playMusic("Main screen.mp3", true);
    EXPECT_TRUE(mixer->musicPlaying());
    mixer->pauseMusic();
    EXPECT_TRUE(mixer->musicPaused());
    mixer->resumeMusic();
    EXPECT_FALSE(mixer->musicPaused());
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
}

TEST_F(MixerAudioTest, EffectsHaveIdsToStopAndPauseThemBy) {
    const unsigned drill = play("Drilling.mp3"), steps = play("Footstep of police.mp3");
    EXPECT_NE(drill, 0u);
    EXPECT_NE(steps, drill);
    EXPECT_EQ(mixer->effectsPlaying(), 2);
    mixer->pauseEffect(drill);
    EXPECT_EQ(mixer->effectsPlaying(), 1);
    mixer->resumeEffect(drill);
    EXPECT_EQ(mixer->effectsPlaying(), 2);
    mixer->pauseAllEffects();
    EXPECT_EQ(mixer->effectsPlaying(), 0);
    mixer->resumeAllEffects();
    EXPECT_EQ(mixer->effectsPlaying(), 2);
    mixer->stopEffect(drill);
    EXPECT_EQ(mixer->effectsPlaying(), 1);
    EXPECT_LT(mixer->effectVolume(drill), 0);
    // A new sound may take the stopped one's channel; the old id must not reach it.
    const unsigned hammer = play("Hammer making.mp3");
    mixer->stopEffect(drill);
    mixer->pauseEffect(drill);
    EXPECT_EQ(mixer->effectsPlaying(), 2);
    EXPECT_GE(mixer->effectVolume(hammer), 0);
    mixer->stopEffect(0); // the id of a sound that never played
    EXPECT_EQ(mixer->effectsPlaying(), 2);
}

TEST_F(MixerAudioTest, EffectsVolumeScalesEveryEffectAndItsGain) {
    const unsigned loud = play("Drilling.mp3"), soft = play("Footstep of police.mp3", true, 0.5f);
    EXPECT_NEAR(mixer->effectVolume(loud), 1.0, 0.01);
    EXPECT_NEAR(mixer->effectVolume(soft), 0.5, 0.01);
    mixer->setEffectsVolume(0.1f); // as the drilling tasks do, with their sound already on
    EXPECT_NEAR(mixer->effectVolume(loud), 0.1, 0.01);
    EXPECT_NEAR(mixer->effectVolume(soft), 0.05, 0.01);
    const unsigned later = play("Button.mp3", false);
    EXPECT_NEAR(mixer->effectVolume(later), 0.1, 0.01);
}

// The game's calls keep their meaning while an effect's file decodes: its id is handed out
// at once, and what the game did with it meanwhile holds once it sounds. The decoder here
// waits for the test's word; a call that waited for it would never return.
TEST(EffectsWhileDecoding, KeepWhatTheGameDidWithThem) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Files::setRoot(headless::HeadlessGame::defaultAssets());
    using Audio = MixerAudio;
    const struct {
        const char* meanwhile;
        std::function<void(Audio&, unsigned id)> call;
        int sounding;
        float volume; // negative: not on a channel
    } cases[] = {
        {"nothing", [](Audio&, unsigned) {}, 1, 1},
        {"stopped", [](Audio& a, unsigned id) { a.stopEffect(id); }, 0, -1},
        {"paused", [](Audio& a, unsigned id) { a.pauseEffect(id); }, 0, 1},
        {"paused and resumed",
         [](Audio& a, unsigned id) {
             a.pauseEffect(id);
             a.resumeEffect(id);
         },
         1, 1},
        {"all paused", [](Audio& a, unsigned) { a.pauseAllEffects(); }, 0, 1},
        {"all paused and resumed",
         [](Audio& a, unsigned) {
             a.pauseAllEffects();
             a.resumeAllEffects();
         },
         1, 1},
        {"effects volume 0.1", [](Audio& a, unsigned) { a.setEffectsVolume(0.1f); }, 1, 0.1f},
        {"another of its file stopped",
         [](Audio& a, unsigned) { a.stopEffect(a.playEffect("Drilling.mp3", true, 1, 0, 1)); }, 1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        ASSERT_TRUE(startSdlAudio());
        std::promise<void> gate;
        std::unique_ptr<SoundDevice> device =
            MixerAudio::openDevice([decoding = gate.get_future().share()](
                                       const std::string& path, const SampleFormat& format) {
                decoding.wait();
                return MixerAudio::decode(path, format);
            });
        auto* mixer = dynamic_cast<MixerAudio*>(device.get());
        ASSERT_NE(mixer, nullptr);
        const unsigned id = mixer->playEffect("Drilling.mp3", true, 1, 0, 1);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(mixer->effectsPlaying(), 0);
        c.call(*mixer, id);
        gate.set_value();
        mixer->waitForDecodes();
        EXPECT_EQ(mixer->effectsPlaying(), c.sounding);
        EXPECT_NEAR(mixer->effectVolume(id), c.volume, 0.01);
        mixer->stopEffect(id);
        EXPECT_EQ(mixer->effectsPlaying(), 0) << "stopped by its id once it sounds";
    }
}

TEST(SoundLibrary, WithoutItTheGameRunsSilentAndSaysWhy) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Lines log;
    setLogSink(&log);
    ASSERT_TRUE(startSdlAudio());
    EXPECT_EQ(openSound("libno-such-sound-library.so"), nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setLogSink(nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("no sound library (", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("libno-such-sound-library.so"), std::string::npos) << log.lines[0];
}

TEST_F(MixerAudioTest, AMissingSoundPlaysNothingAndIsNamedOnce) {
    EXPECT_EQ(play("no such sound.mp3"), 0u);
    EXPECT_EQ(play("no such sound.mp3"), 0u);
    mixer->playMusic("no such music.mp3", true);
    EXPECT_FALSE(mixer->musicPlaying());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"missing sound: no such sound.mp3",
                                                   "missing sound: no such music.mp3"}));
}

// The desktop host opens the device on a thread of its own while the game launches: what
// the game plays meanwhile sounds once the device is open.
TEST(QueuedMixerAudio, SoundsAskedForBeforeTheDeviceIsOpenPlayOnceItIs) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Files::setRoot(headless::HeadlessGame::defaultAssets());
    ASSERT_TRUE(startSdlAudio());
    std::promise<void> gate;
    QueuedAudio audio;
    audio.open([opened = gate.get_future().share()] {
        opened.wait();
        return openSound();
    });
    audio.preloadMusic("Main screen.mp3");
    audio.playMusic("Main screen.mp3", true);
    const unsigned drill = audio.playEffect("Drilling.mp3", true, 1, 0, 1);
    const unsigned steps = audio.playEffect("Footstep of police.mp3", true, 1, 0, 1);
    EXPECT_FALSE(audio.update());

    gate.set_value();
    for (int tries = 0; tries < 5000 && !audio.update(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto* mixer = dynamic_cast<MixerAudio*>(audio.engine());
    ASSERT_NE(mixer, nullptr);
    mixer->waitForDecodes();
    EXPECT_TRUE(mixer->musicPlaying());
    EXPECT_EQ(mixer->effectsPlaying(), 2);
    // By the ids handed out before the device was open.
    audio.stopEffect(drill);
    EXPECT_EQ(mixer->effectsPlaying(), 1);
    audio.pauseEffect(steps);
    EXPECT_EQ(mixer->effectsPlaying(), 0);
    audio.resumeEffect(steps);
    EXPECT_EQ(mixer->effectsPlaying(), 1);
}
