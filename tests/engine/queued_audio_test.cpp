// Sound asked for while the sound device is still opening on its own thread: nothing is
// dropped, the calls reach the device in order once it is open. Sound asked for before the
// file it names has arrived: it waits for that file alone, and a one-shot that would start
// too late is dropped. Either way the effect ids handed out meanwhile reach the effects
// they named.
#include "engine/audio/audio_queue.h"
#include "engine/audio/queued_audio.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace stage;

namespace {

// Writes down every call it gets, as text; effects get ids from 1 up.
class Written : public AudioEngine {
public:
    explicit Written(std::vector<std::string>* calls) : calls_(calls) {}
    void preloadMusic(const std::string& file) override { add("preload " + file); }
    void playMusic(const std::string& file, bool loop) override {
        add("music " + file + (loop ? " looped" : ""));
    }
    void pauseMusic() override { add("pause music"); }
    void resumeMusic() override { add("resume music"); }
    void setMusicVolume(float volume) override { add("music volume " + std::to_string(volume)); }
    unsigned playEffect(const std::string& file, bool, float, float, float) override {
        add("effect " + file + " as " + std::to_string(++lastId_));
        return lastId_;
    }
    void stopEffect(unsigned id) override { add("stop " + std::to_string(id)); }
    void pauseEffect(unsigned id) override { add("pause " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { add("resume " + std::to_string(id)); }
    void pauseAllEffects() override { add("pause all"); }
    void resumeAllEffects() override { add("resume all"); }
    void setEffectsVolume(float volume) override {
        add("effects volume " + std::to_string(volume));
    }

private:
    void add(const std::string& call) { calls_->push_back(call); }
    std::vector<std::string>* calls_;
    unsigned lastId_ = 0;
};

// An engine whose opening waits until the test lets it finish.
struct Opening {
    std::promise<void> gate;
    std::vector<std::string> calls;
    bool fails = false;
    QueuedAudio::Opener opener() {
        return [this, done = gate.get_future().share()]() -> std::unique_ptr<AudioEngine> {
            done.wait();
            if (fails) return nullptr;
            return std::make_unique<Written>(&calls);
        };
    }
    // Lets the opening finish and waits for the audio to see it (a few milliseconds).
    bool finish(QueuedAudio& audio) {
        gate.set_value();
        for (int tries = 0; tries < 5000; ++tries) {
            if (audio.update()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

} // namespace

TEST(QueuedAudio, WhatIsAskedForWhileTheDeviceOpensReachesItInOrderOnceOpen) {
    Opening device;
    QueuedAudio audio;
    audio.preloadMusic("Main screen.mp3"); // before the opening has even started
    audio.open(device.opener());
    audio.playMusic("Main screen.mp3", true);
    audio.setMusicVolume(0.5f);
    const unsigned drill = audio.playEffect("Drilling.mp3", true, 1, 0, 1);
    const unsigned steps = audio.playEffect("Footstep of police.mp3", true, 1, 0, 1);
    EXPECT_NE(drill, steps);
    audio.pauseEffect(steps);
    audio.stopEffect(drill);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.25f);
    EXPECT_FALSE(audio.update());
    EXPECT_EQ(audio.engine(), nullptr);
    EXPECT_TRUE(device.calls.empty());

    ASSERT_TRUE(device.finish(audio));
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"preload Main screen.mp3", "music Main screen.mp3 looped",
                                        "music volume 0.500000", "effect Drilling.mp3 as 1",
                                        "effect Footstep of police.mp3 as 2", "pause 2", "stop 1",
                                        "pause all", "resume all", "effects volume 0.250000"}));

    // Once open, calls go straight through, and the early ids still name their effects.
    device.calls.clear();
    const unsigned tap = audio.playEffect("Button.mp3", false, 1, 0, 1);
    EXPECT_EQ(tap, 3u);
    audio.resumeEffect(steps);
    audio.stopEffect(tap);
    audio.pauseMusic();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"effect Button.mp3 as 3", "resume 2",
                                                      "stop 3", "pause music"}));
}

TEST(QueuedAudio, TheFirstCallAfterTheDeviceOpensPlaysWhatWaitedBeforeItself) {
    Opening device;
    QueuedAudio audio;
    audio.open(device.opener());
    audio.playMusic("Main screen.mp3", true);
    device.gate.set_value();
    // A host that never calls update: the next call plays the queue first, once open.
    unsigned id = 0;
    for (int tries = 0; tries < 5000 && !audio.engine(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        id = audio.playEffect("Button.mp3", false, 1, 0, 1);
    }
    ASSERT_NE(audio.engine(), nullptr);
    ASSERT_GE(device.calls.size(), 2u);
    EXPECT_EQ(device.calls.front(), "music Main screen.mp3 looped");
    EXPECT_EQ(device.calls.back(), "effect Button.mp3 as " + std::to_string(id));
}

TEST(QueuedAudio, ADeviceThatFailsToOpenLeavesTheGameSilent) {
    Opening device;
    device.fails = true;
    QueuedAudio audio;
    audio.open(device.opener());
    const unsigned early = audio.playEffect("Drilling.mp3", true, 1, 0, 1);
    EXPECT_NE(early, 0u);
    ASSERT_TRUE(device.finish(audio));
    EXPECT_NE(audio.engine(), nullptr);
    audio.stopEffect(early);
    EXPECT_EQ(audio.playEffect("Button.mp3", false, 1, 0, 1), 0u); // as a silent engine says
    EXPECT_TRUE(device.calls.empty());
}

// A device can hang while it opens (a disk file that is a pipe nobody reads): the game
// gives up on it after a while, plays silent, and ends without waiting for it.
TEST(QueuedAudio, ADeviceThatDoesNotOpenIsGivenUpOnAndNeverWaitedFor) {
    Opening device;
    std::promise<void> returned;
    int gaveUp = 0;
    {
        QueuedAudio audio;
        auto opener = device.opener();
        audio.open(
            [&, opener] {
                auto engine = opener();
                returned.set_value();
                return engine;
            },
            std::chrono::milliseconds(0), [&] { ++gaveUp; });
        audio.playMusic("Main screen.mp3", true);
        const unsigned early = audio.playEffect("Drilling.mp3", true, 1, 0, 1);
        EXPECT_TRUE(audio.update());
        EXPECT_TRUE(audio.update());
        EXPECT_EQ(gaveUp, 1);
        audio.stopEffect(early);
        EXPECT_EQ(audio.playEffect("Button.mp3", false, 1, 0, 1), 0u); // silent
    } // the opening is still under way here
    device.gate.set_value();
    returned.get_future().wait();
    EXPECT_TRUE(device.calls.empty()); // the game has gone: nothing is left to hear it
}

// Sound files that reach the host one by one, as a web page's do, on the game's clock.
struct Arriving {
    std::vector<std::string> calls;
    Written engine{&calls};
    std::vector<std::string> in;
    double time = 0;
    AudioQueue audio;
    Arriving() {
        audio.use(
            engine,
            [this](const std::string& file) {
                return std::find(in.begin(), in.end(), file) != in.end();
            },
            [this] { return time; });
    }
    // What reaches the engine once `file` arrives at `at` seconds, with what reached it
    // since the last look.
    std::vector<std::string> arrive(const std::string& file, double at) {
        time = at;
        in.push_back(file);
        audio.update();
        return taken();
    }
    std::vector<std::string> taken() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST(AudioQueue, ASoundOnItsWayWaitsForItsOwnFileAloneAndWhatIsAskedOfItMeanwhileIsKept) {
    Arriving files;
    files.in = {"Button.mp3"};
    AudioQueue& audio = files.audio;
    audio.preloadMusic("Main screen.mp3");
    audio.playMusic("Main screen.mp3", true);
    audio.setMusicVolume(0);
    audio.pauseMusic();
    EXPECT_EQ(audio.playEffect("Button.mp3", false, 1, 0, 1), 1u); // not behind the music
    audio.stopEffect(1);
    EXPECT_EQ(files.taken(),
              (Calls{"music volume 0.000000", "pause music", "effect Button.mp3 as 1", "stop 1"}));

    EXPECT_EQ(files.arrive("Main screen.mp3", 0.1),
              (Calls{"preload Main screen.mp3", "music Main screen.mp3 looped", "pause music"}));
    audio.resumeMusic();
    EXPECT_EQ(files.taken(), (Calls{"resume music"}));
}

TEST(AudioQueue, AOneShotWhoseFileComesTooLateIsDroppedWhileTheMusicAndLoopsStartWhenTheirsCome) {
    Arriving files;
    AudioQueue& audio = files.audio;
    audio.playMusic("Main screen.mp3", true);
    const unsigned soon = audio.playEffect("Button.mp3", false, 1, 0, 1);
    const unsigned late = audio.playEffect("Footstep of police.mp3", false, 1, 0, 1);
    const unsigned loop = audio.playEffect("Drilling.mp3", true, 1, 0, 1);
    EXPECT_TRUE(files.calls.empty());
    // Half a second, the patience, is still the moment it was asked for.
    EXPECT_EQ(files.arrive("Button.mp3", AudioQueue::kOneShotPatience),
              (Calls{"effect Button.mp3 as 1"}));
    // A step later, the footsteps' moment has passed, whenever their file comes.
    EXPECT_EQ(files.arrive("Police.mp3", AudioQueue::kOneShotPatience + 1.0 / 60), Calls{});
    EXPECT_EQ(files.arrive("Footstep of police.mp3", 12), Calls{});
    EXPECT_EQ(files.arrive("Drilling.mp3", 12), (Calls{"effect Drilling.mp3 as 2"}));
    EXPECT_EQ(files.arrive("Main screen.mp3", 24), (Calls{"music Main screen.mp3 looped"}));

    // The dropped effect's id stands for nothing; the others' for their effects.
    for (const unsigned id : {late, soon, loop}) {
        audio.pauseEffect(id);
        audio.resumeEffect(id);
        audio.stopEffect(id);
    }
    EXPECT_EQ(files.taken(),
              (Calls{"pause 1", "resume 1", "stop 1", "pause 2", "resume 2", "stop 2"}));
}

TEST(AudioQueue, AStopCancelsAWaitingEffectAndAPauseOrAPauseOfAllPausesItAsItStarts) {
    Arriving files;
    AudioQueue& audio = files.audio;
    const unsigned stopped = audio.playEffect("Footstep of police.mp3", true, 1, 0, 1);
    audio.stopEffect(stopped);
    const unsigned paused = audio.playEffect("Police.mp3", false, 1, 0, 1);
    audio.pauseEffect(paused);
    const unsigned resumed = audio.playEffect("Drilling.mp3", true, 1, 0, 1);
    audio.pauseEffect(resumed);
    audio.resumeEffect(resumed);
    audio.setEffectsVolume(0.1f);
    EXPECT_EQ(files.taken(), (Calls{"effects volume 0.100000"}));
    EXPECT_EQ(files.arrive("Footstep of police.mp3", 0.1), Calls{});
    EXPECT_EQ(files.arrive("Police.mp3", 0.2), (Calls{"effect Police.mp3 as 1", "pause 1"}));
    EXPECT_EQ(files.arrive("Drilling.mp3", 0.3), (Calls{"effect Drilling.mp3 as 2"}));
    audio.resumeEffect(paused);
    audio.stopEffect(stopped);
    EXPECT_EQ(files.taken(), (Calls{"resume 1"}));

    // The game going to the background and back, and a sound arriving between or after.
    const unsigned between = audio.playEffect("Busted.mp3", false, 1, 0, 1);
    const unsigned after = audio.playEffect("Hammer making.mp3", true, 1, 0, 1);
    audio.pauseAllEffects();
    EXPECT_EQ(files.arrive("Busted.mp3", 0.4),
              (Calls{"pause all", "effect Busted.mp3 as 3", "pause 3"}));
    audio.resumeAllEffects();
    EXPECT_EQ(files.arrive("Hammer making.mp3", 5),
              (Calls{"resume all", "effect Hammer making.mp3 as 4"}));
    audio.stopEffect(between);
    audio.stopEffect(after);
    EXPECT_EQ(files.taken(), (Calls{"stop 3", "stop 4"}));
}
