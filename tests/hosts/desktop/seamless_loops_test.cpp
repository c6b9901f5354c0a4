// The game's looping sounds, mixed through SDL's disk audio driver as the game plays them:
// the menu's music and each looping effect for a few rounds. At each seam the loop starts
// again with the track's first sample: no silence is added there, and what follows the
// seam is what followed the start. The music goes on at its own level through the seam:
// the 50 ms around it, and each half of them, are within a few dB of the loop's average.
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/sdl2/mixer_audio.h"
#include "engine/platform/sdl2/sound_loader.h"
#include "hosts/headless/headless_game.h"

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

// The seconds of sound in an MP3 as its Info frame tells them: its frames' samples less
// the encoder's delay and padding. 0 without such a frame.
double soundSeconds(const std::vector<uint8_t>& mp3) {
    if (mp3.size() < 200 || mp3[0] != 0xFF || (mp3[1] & 0xE6) != 0xE2) return 0;
    const int version = mp3[1] >> 3 & 3, rateIndex = mp3[2] >> 2 & 3;
    const bool mpeg1 = version == 3, mono = mp3[3] >> 6 == 3;
    static const int rates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const size_t xing = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    const auto number = [&](size_t at, int bytes) {
        long v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | mp3[at + size_t(i)];
        return v;
    };
    if (rateIndex == 3 || std::memcmp(&mp3[xing], "Info", 4) != 0 || number(xing + 4, 4) != 15)
        return 0;
    const long frames = number(xing + 8, 4), delayAndPadding = number(xing + 141, 3);
    const long samples =
        frames * (mpeg1 ? 1152 : 576) - (delayAndPadding >> 12) - (delayAndPadding & 0xFFF);
    return double(samples) / rates[version][rateIndex];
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
        const Mixed m = mix(c.file, c.music, c.seconds);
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
            if (!c.music) continue;
            const double around = db(seam - ms(25), ms(50)), before = db(seam - ms(25), ms(25)),
                         after = db(seam, ms(25));
            std::printf("%s seam %d: the 50 ms around it %+.1f dB, the 25 ms before %+.1f dB, "
                        "after %+.1f dB against the loop's average\n",
                        c.file, k, around, before, after);
            for (const double level : {around, before, after})
                EXPECT_LE(std::abs(level), kSteadyDb)
                    << "seam " << k << ": " << around << " dB around, " << before << " before, "
                    << after << " after";
        }
        EXPECT_GE(seams, 2) << "mixed " << m.left.size() << " samples";
    }
}

} // namespace
