#include "engine/platform/sdl2/sound_decoder.h"

#include "engine/core/files.h"
#include "engine/platform/sdl2/gapless_tag.h"
#include "engine/platform/sound_files.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <mpg123.h>

namespace stage {

namespace {
using Handle = std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)>;
using Stream = std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)>;

DecodedSound failed(std::string why) {
    return {{}, std::move(why)};
}

size_t bytesPerFrame(const SampleFormat& f) {
    return size_t(SDL_AUDIO_BITSIZE(f.format) / 8) * size_t(f.channels);
}

// Moves what the converter has ready to the end of `out`.
void drain(SDL_AudioStream* convert, std::vector<uint8_t>& out) {
    const size_t had = out.size();
    out.resize(had + size_t(SDL_AudioStreamAvailable(convert)));
    const int got = SDL_AudioStreamGet(convert, out.data() + had, int(out.size() - had));
    out.resize(had + size_t(got > 0 ? got : 0));
}
} // namespace

DecodedSound decodeSound(const std::string& path, const SampleFormat& device, size_t limit) {
    int error = MPG123_OK;
    Handle mp3(mpg123_new(nullptr, &error), &mpg123_delete);
    if (!mp3) return failed(mpg123_plain_strerror(error));
    DecodedSound out;
    const auto bytes = Files::readPath(path, kSoundFileLimit);
    const auto tag = bytes ? readGaplessTag(*bytes) : std::nullopt;
    if (tag && !tag->fits()) out.misfitTag = tag->misfit();
    mpg123_param(mp3.get(), out.misfitTag.empty() ? MPG123_ADD_FLAGS : MPG123_REMOVE_FLAGS,
                 MPG123_GAPLESS, 0);
    mpg123_param(mp3.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // 16-bit samples at the file's own rate: the converter below resamples.
    mpg123_format_none(mp3.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mp3.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(mp3.get(), path.c_str()) != MPG123_OK ||
        mpg123_getformat(mp3.get(), &rate, &channels, &encoding) != MPG123_OK)
        return failed(mpg123_strerror(mp3.get()));

    const SampleFormat file{int(rate), AUDIO_S16SYS, channels};
    Stream convert(SDL_NewAudioStream(file.format, uint8_t(file.channels), file.rate, device.format,
                                      uint8_t(device.channels), device.rate),
                   &SDL_FreeAudioStream);
    if (!convert) return failed(SDL_GetError());
    // What the decoded bytes become in the device's format, to hold the limit before
    // converting them.
    const double growth = double(device.rate) / file.rate * double(bytesPerFrame(device)) /
                          double(bytesPerFrame(file));
    // Room for all of it at once (the Info frame tells the length, else the first frame
    // and the file's size), so that it is not copied as it grows.
    if (const off_t length = mpg123_length(mp3.get()); length > 0)
        out.samples.reserve(size_t(std::min(
            double(limit), double(length) * double(bytesPerFrame(file)) * growth + 65536)));
    size_t decoded = 0;
    unsigned char chunk[16384];
    for (;;) {
        size_t got = 0;
        const int status = mpg123_read(mp3.get(), chunk, sizeof chunk, &got);
        decoded += got;
        if (double(decoded) * growth > double(limit))
            return failed("more than " + std::to_string(limit >> 20) + " MB of samples");
        if (got > 0) {
            if (SDL_AudioStreamPut(convert.get(), chunk, int(got)) != 0)
                return failed(SDL_GetError());
            drain(convert.get(), out.samples);
        }
        if (status == MPG123_DONE) break;
        if (status == MPG123_NEW_FORMAT) return failed("its sample format changes");
        if (status != MPG123_OK) return failed(mpg123_strerror(mp3.get()));
    }
    if (decoded == 0) return failed("no sound in it");
    // SDL's converter keeps back the end of its input for its filter, even on a flush: it
    // is given silence until all of the sound is out, which is then cut at its length.
    const size_t frames = decoded / bytesPerFrame(file);
    const size_t length =
        size_t(std::llround(double(frames) * device.rate / file.rate)) * bytesPerFrame(device);
    const std::vector<uint8_t> silence(1024 * bytesPerFrame(file), 0);
    for (int block = 0; block < 64 && out.samples.size() < length; ++block) {
        SDL_AudioStreamPut(convert.get(), silence.data(), int(silence.size()));
        drain(convert.get(), out.samples);
    }
    out.samples.resize(length);
    return out;
}

} // namespace stage
