// Sound asked for while the sound device is still opening on its own thread, or before
// the file it names has arrived: nothing is dropped, the calls reach the device in order
// once they can, and the effect ids handed out meanwhile reach the effects they named.
#include "engine/audio/audio_queue.h"
#include "engine/audio/queued_audio.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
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

// Sound files that reach the host one by one, as a web page's do.
struct Arriving {
    std::vector<std::string> calls;
    Written engine{&calls};
    std::vector<std::string> in;
    AudioQueue::Arrived arrived() {
        return [this](const std::string& file) {
            return std::find(in.begin(), in.end(), file) != in.end();
        };
    }
};

TEST(AudioQueue, ACallNamingASoundOnItsWayWaitsWithEveryCallAfterIt) {
    Arriving files;
    files.in = {"Button.mp3"};
    AudioQueue audio;
    audio.use(files.engine, files.arrived());
    EXPECT_EQ(audio.playEffect("Button.mp3", false, 1, 0, 1), 1u); // in: straight through
    audio.preloadMusic("Main screen.mp3");
    audio.playMusic("Main screen.mp3", true);
    audio.setMusicVolume(0);
    audio.pauseMusic();
    const unsigned tap = audio.playEffect("Button.mp3", false, 1, 0, 1); // behind the music
    audio.stopEffect(tap);
    EXPECT_TRUE(audio.update());
    EXPECT_EQ(files.calls, (std::vector<std::string>{"effect Button.mp3 as 1"}));

    files.in.push_back("Main screen.mp3");
    files.calls.clear();
    audio.update();
    EXPECT_EQ(files.calls,
              (std::vector<std::string>{"preload Main screen.mp3", "music Main screen.mp3 looped",
                                        "music volume 0.000000", "pause music",
                                        "effect Button.mp3 as 2", "stop 2"}));
    files.calls.clear();
    audio.resumeMusic();
    EXPECT_EQ(files.calls, (std::vector<std::string>{"resume music"}));
}

TEST(AudioQueue, WhatWaitsIsPlayedUpToTheFirstCallWhoseFileIsStillOnItsWay) {
    Arriving files;
    AudioQueue audio;
    audio.use(files.engine, files.arrived());
    audio.playMusic("Main screen.mp3", true);
    const unsigned pencil = audio.playEffect("Pencil writng task.mp3", true, 1, 0, 1);
    audio.pauseEffect(pencil);
    files.in = {"Main screen.mp3"};
    audio.update();
    EXPECT_EQ(files.calls, (std::vector<std::string>{"music Main screen.mp3 looped"}));
    files.in.push_back("Pencil writng task.mp3");
    audio.update();
    EXPECT_EQ(files.calls,
              (std::vector<std::string>{"music Main screen.mp3 looped",
                                        "effect Pencil writng task.mp3 as 1", "pause 1"}));
}
