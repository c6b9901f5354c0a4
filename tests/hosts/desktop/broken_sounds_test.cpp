// Sound files that are empty, cut short, garbage, lying about their size, or too big (a
// file over the limit, or one that would decode to more samples than an effect may hold):
// the game plays nothing there, names the file once, and carries on. (Without a sound
// device at all, see the desktop game's tests.)
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/sdl2/mixer_audio.h"
#include "engine/platform/sdl2/sound_loader.h"
#include "engine/platform/sound_files.h"
#include "hosts/headless/headless_game.h"
#include "tests/support/png_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace stage;

namespace {

namespace fs = std::filesystem;

struct Lines : LogSink {
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
};

std::vector<uint8_t> shippedSound(const char* name) {
    std::ifstream in(fs::path(headless::HeadlessGame::defaultAssets()) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped drilling sound over and over, past the size a sound file may have: a real
// MP3 of half an hour.
std::vector<uint8_t> overTheFileLimit() {
    const std::vector<uint8_t> drilling = shippedSound("Drilling.mp3");
    std::vector<uint8_t> out;
    while (out.size() <= kSoundFileLimit) out.insert(out.end(), drilling.begin(), drilling.end());
    return out;
}

// Seven minutes of silence in frames of 8 kbps at 8 kHz: a small file whose samples at the
// device's rate would take more than an effect may.
std::vector<uint8_t> overTheSampleLimit() {
    const uint8_t header[] = {0xFF, 0xE3, 0x18, 0xC0}; // MPEG 2.5 layer III, mono, 8 kbps
    std::vector<uint8_t> frame(72, 0);
    std::copy(std::begin(header), std::end(header), frame.begin());
    std::vector<uint8_t> out;
    for (int i = 0; i < 6000; ++i) out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

TEST(BrokenSoundsTest, EachBrokenFilePlaysNothingAndIsNamedOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path folder = fs::temp_directory_path() / "fourteen-days-broken-sounds";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<uint8_t> good = shippedSound("Button.mp3");
    ASSERT_GT(good.size(), 100u);
    std::vector<uint8_t> tagOnly = {'I', 'D', '3', 4, 0, 0, 0x7f, 0x7f, 0x7f, 0x7f}; // 256 MB tag
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty.mp3", {}},
        {"garbage.mp3", stage::testing::png::noise(5000, 7)},
        {"a picture.mp3", stage::testing::png::encode(16, 16)},
        {"tag claiming 256 MB.mp3", tagOnly},
        {"first bytes only.mp3", stage::testing::png::truncated(good, 64)},
        {"over the file limit.mp3", overTheFileLimit()},
        {"over the sample limit.mp3", overTheSampleLimit()},
    };
    for (const auto& c : cases)
        std::ofstream(folder / c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    Files::setRoot(folder.string());
    Lines log;
    setLogSink(&log);
    {
        ASSERT_TRUE(startSdlAudio());
        std::unique_ptr<AudioEngine> audio = openSound();
        auto* mixer = dynamic_cast<MixerAudio*>(audio.get());
        ASSERT_NE(mixer, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            log.lines.clear();
            for (int i = 0; i < 3; ++i) {
                const unsigned id = audio->playEffect(c.name, i == 0, 1, 0, 1);
                audio->stopEffect(id);
            }
            audio->playEffect(c.name, true, 1, 0, 1);
            mixer->waitForDecodes();
            EXPECT_EQ(mixer->effectsPlaying(), 0);
            audio->playMusic(c.name, true);
            audio->pauseMusic();
            audio->resumeMusic();
            EXPECT_GE(log.lines.size(), 1u);
            EXPECT_LE(log.lines.size(), 2u) << "one line for the effect, one for the music";
            for (const std::string& line : log.lines)
                EXPECT_NE(line.find(c.name), std::string::npos) << line;
        }
    }
    setLogSink(nullptr);
    fs::remove_all(folder);
}

} // namespace
