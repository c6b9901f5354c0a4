// Sound files that are empty, cut short, garbage or lying about their size: the game plays
// nothing there, names the file once, and carries on. (Without a sound device at all, see
// the desktop game's tests.)
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/sdl2/mixer_audio.h"
#include "engine/platform/sdl2/sound_loader.h"
#include "hosts/headless/headless_game.h"
#include "tests/support/png_bytes.h"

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

std::vector<uint8_t> shippedSound() {
    std::ifstream in(fs::path(headless::HeadlessGame::defaultAssets()) / "Button.mp3",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BrokenSoundsTest, EachBrokenFilePlaysNothingAndIsNamedOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path folder = fs::temp_directory_path() / "fourteen-days-broken-sounds";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<uint8_t> good = shippedSound();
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
            audio->playMusic(c.name, true);
            audio->pauseMusic();
            audio->resumeMusic();
            EXPECT_LE(log.lines.size(), 2u) << "one line for the effect, one for the music";
            for (const std::string& line : log.lines)
                EXPECT_NE(line.find(c.name), std::string::npos) << line;
        }
    }
    setLogSink(nullptr);
    fs::remove_all(folder);
}

} // namespace
