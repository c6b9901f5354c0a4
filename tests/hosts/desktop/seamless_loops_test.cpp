// The game's looping sounds, mixed through SDL's disk audio driver as the game plays them:
// the menu's music for a minute and each looping effect for a few rounds. At each seam
// the loop starts again with the track's first sample: no silence is added there, and
// what follows the seam is what followed the start. The music goes on at its own level
// through the seam: the 50 ms around it, and each half of them, are within a few dB of
// the loop's average. And the same sounds with gapless tags that do not fit them, patched
// into copies: those play whole.
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/sdl2/mixer_audio.h"
#include "engine/platform/sdl2/sound_loader.h"
#include "hosts/headless/headless_game.h"
#include "tests/support/captured_log.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

using namespace stage;

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where an MP3's Info frame keeps its frame count and its LAME tag the encoder's delay and
// padding (3 bytes, 12 bits each); 0 without such a frame.
struct TagPlaces {
    size_t frames = 0, delayAndPadding = 0;
    int samplesPerFrame = 0, rate = 0;
};

TagPlaces tagPlaces(const std::vector<uint8_t>& mp3) {
    if (mp3.size() < 200 || mp3[0] != 0xFF || (mp3[1] & 0xE6) != 0xE2) return {};
    const int version = mp3[1] >> 3 & 3, rateIndex = mp3[2] >> 2 & 3;
    const bool mpeg1 = version == 3, mono = mp3[3] >> 6 == 3;
    static const int rates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const size_t xing = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (rateIndex == 3 || std::memcmp(&mp3[xing], "Info", 4) != 0 || mp3[xing + 7] != 15) return {};
    return {xing + 8, xing + 141, mpeg1 ? 1152 : 576, rates[version][rateIndex]};
}

long number(const std::vector<uint8_t>& mp3, size_t at, int bytes) {
    long v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | mp3[at + size_t(i)];
    return v;
}

void setNumber(std::vector<uint8_t>& mp3, size_t at, int bytes, long value) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) mp3[at + size_t(i)] = uint8_t(value & 0xFF);
}

// The seconds of sound in an MP3 as its Info frame tells them: its frames' samples less
// the encoder's delay and padding. 0 without such a frame.
double soundSeconds(const std::vector<uint8_t>& mp3) {
    const TagPlaces at = tagPlaces(mp3);
    if (!at.frames) return 0;
    const long delayAndPadding = number(mp3, at.delayAndPadding, 3);
    const long samples = number(mp3, at.frames, 4) * at.samplesPerFrame - (delayAndPadding >> 12) -
                         (delayAndPadding & 0xFFF);
    return double(samples) / at.rate;
}

struct Mixed {
    std::vector<int16_t> left; // the left channel of what the device played
    int rate = 0;
};

// Plays `file` looping, as music or as an effect, and keeps what the device mixed.
Mixed mix(const std::string& file, bool music, double seconds) {
    const fs::path out = fs::temp_directory_path() / ("fourteen-days-mix-" + file + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1); // as fast as it mixes
    Mixed mixed;
    int channels = 0;
    {
        EXPECT_TRUE(startSdlAudio());
        std::unique_ptr<AudioEngine> audio = openSound();
        auto* mixer = dynamic_cast<MixerAudio*>(audio.get());
        if (!mixer) return mixed;
        mixed.rate = mixer->format().rate;
        channels = mixer->format().channels;
        EXPECT_EQ(mixer->format().format, AUDIO_S16SYS);
        if (music)
            audio->playMusic(file, true);
        else
            audio->playEffect(file, true, 1, 0, 1);
        // The device mixes silence while an effect decodes: count from when it sounds.
        mixer->waitForDecodes();
        std::error_code no;
        const auto wanted = fs::file_size(out, no) + uintmax_t(seconds * mixed.rate * channels * 2);
        for (int tries = 0; tries < 10000; ++tries) {
            if (fs::file_size(out, no) >= wanted) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const std::vector<uint8_t> bytes = bytesOf(out);
    fs::remove(out);
    for (size_t at = 0; at + 2 * size_t(channels) <= bytes.size(); at += 2 * size_t(channels)) {
        int16_t sample;
        std::memcpy(&sample, &bytes[at], 2);
        mixed.left.push_back(sample);
    }
    return mixed;
}

constexpr int kQuiet = 33; // -60 dBFS

int peak(const std::vector<int16_t>& s, size_t from, size_t count) {
    int most = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i)
        most = std::max(most, std::abs(s[i]));
    return most;
}

double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

constexpr double kSteadyDb = 4; // how far the seam's level may be from the loop's average

// The mixed sound starts again every `loop` seconds from where it first sounded: no silence
// at the seams, and what follows each seam is what followed the start. `steady`: and its
// level goes on through each seam, as the music's must.
void expectLoopsEvery(const Mixed& m, double loop, bool steady = false) {
    ASSERT_GT(m.rate, 0);
    size_t start = 0;
    while (start < m.left.size() && std::abs(m.left[start]) < kQuiet) ++start;
    const auto ms = [&](double n) { return size_t(n * m.rate / 1000); };
    const auto loopSamples = size_t(std::lround(loop * m.rate));
    ASSERT_GE(m.left.size(), start + loopSamples);
    const double average = rms(m.left, start, loopSamples);
    const auto db = [&](size_t from, size_t count) {
        return 20 * std::log10(rms(m.left, from, count) / average);
    };
    int seams = 0;
    for (int k = 1;; ++k) {
        const auto seam = start + size_t(std::lround(k * loop * m.rate));
        if (seam + ms(20) > m.left.size()) break;
        ++seams;
        EXPECT_GE(peak(m.left, seam - ms(2.5), ms(5)), kQuiet) << "silence at seam " << k;
        int off = 0;
        for (size_t i = 0; i < ms(20); ++i)
            off = std::max(off, std::abs(m.left[seam + i] - m.left[start + i]));
        EXPECT_LE(off, 64) << "seam " << k << " does not start the sound again";
        if (!steady) continue;
        const double around = db(seam - ms(25), ms(50)), before = db(seam - ms(25), ms(25)),
                     after = db(seam, ms(25));
        std::printf("seam %d: the 50 ms around it %+.1f dB, the 25 ms before %+.1f dB, "
                    "after %+.1f dB against the loop's average\n",
                    k, around, before, after);
        for (const double level : {around, before, after})
            EXPECT_LE(std::abs(level), kSteadyDb)
                << "seam " << k << ": " << around << " dB around, " << before << " before, "
                << after << " after";
    }
    EXPECT_GE(seams, 2) << "mixed " << m.left.size() << " samples";
}

TEST(SeamlessLoops, EachLoopStartsAgainWithItsFirstSample) {
    Files::setRoot(headless::HeadlessGame::defaultAssets());
    const struct {
        const char* file;
        bool music; // played as music, and so at an even level through the seam
        double seconds;
    } cases[] = {
        {"Main screen.mp3", true, 130},       {"Pencil writng task.mp3", false, 7},
        {"Drill making.mp3", false, 7},       {"Drilling.mp3", false, 7},
        {"Footstep of police.mp3", false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const double loop = soundSeconds(bytesOf(Files::pathOf(c.file)));
        ASSERT_GT(loop, 0) << "no Info frame";
        expectLoopsEvery(mix(c.file, c.music, c.seconds), loop, c.music);
    }
}

// A gapless tag that does not fit the audio (a frame count of 0 or 1, as an encoder writes
// that could not seek back to its tag, or one far off; a delay and padding longer than the
// sound) is left out with one log line: the sound plays whole, every frame from its first,
// and loops at the length of all its frames.
TEST(SeamlessLoops, ATagThatDoesNotFitItsAudioIsLeftOutAndTheSoundPlaysWhole) {
    const fs::path folder = fs::temp_directory_path() / "fourteen-days-gapless-tags";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const struct {
        const char* name;
        const char* shipped;
        long frames, delay, padding; // -1: as shipped
        bool music;
        double seconds;
    } cases[] = {
        {"a count of 0", "Button.mp3", 0, -1, -1, false, 1},
        {"a count of 1", "Drilling.mp3", 1, -1, -1, false, 7},
        {"a count of 2^32 - 1", "Button.mp3", 0xFFFFFFFF, -1, -1, false, 1},
        {"a count two frames short", "Drilling.mp3", 77, -1, -1, false, 7},
        {"delay and padding longer than the sound", "Button.mp3", -1, 4095, 4095, false, 1},
        {"music with a count of 1", "Main screen.mp3", 1, -1, -1, true, 135},
    };
    stage::testing::CapturedLog log;
    setLogSink(&log);
    Files::setRoot(folder.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> mp3 =
            bytesOf(fs::path(headless::HeadlessGame::defaultAssets()) / c.shipped);
        const TagPlaces at = tagPlaces(mp3);
        ASSERT_NE(at.frames, 0u) << "no Info frame";
        const long frames = number(mp3, at.frames, 4), shipped = number(mp3, at.delayAndPadding, 3);
        const long delay = c.delay < 0 ? shipped >> 12 : c.delay;
        const long padding = c.padding < 0 ? shipped & 0xFFF : c.padding;
        setNumber(mp3, at.frames, 4, c.frames < 0 ? frames : c.frames);
        setNumber(mp3, at.delayAndPadding, 3, delay << 12 | padding);
        const std::string file = std::string(c.name) + ".mp3";
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(mp3.data()), std::streamsize(mp3.size()));
        log.lines.clear();
        expectLoopsEvery(mix(file, c.music, c.seconds),
                         double(frames * at.samplesPerFrame) / at.rate);
        EXPECT_EQ(log.lines,
                  (std::vector<std::string>{
                      "the gapless tag of " + file + " does not fit its audio (frames " +
                      std::to_string(c.frames < 0 ? frames : c.frames) + ", delay " +
                      std::to_string(delay) + ", padding " + std::to_string(padding) + ", for " +
                      std::to_string(frames) + " frames of " + std::to_string(at.samplesPerFrame) +
                      " samples in the file): it plays whole"}));
    }
    setLogSink(nullptr);
    fs::remove_all(folder);
}

} // namespace
