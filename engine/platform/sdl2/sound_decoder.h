// A sound effect decoded whole, in the sound device's sample format. The MP3 decoder skips
// the encoder's delay and padding that the file's Info frame records, so a looping effect
// joins its last sample to its first; a tag that does not fit the audio is not used, and
// the sound is decoded whole from its first frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stage {

struct SampleFormat {
    int rate = 44100;
    uint16_t format = 0; // an SDL audio format
    int channels = 2;
};

struct DecodedSound {
    std::vector<uint8_t> samples; // empty when the file cannot be played
    std::string error;            // then, why
    std::string misfitTag;        // a gapless tag left out, what it says; else empty
};

// Refuses a sound whose samples would take more than `limit` bytes.
DecodedSound decodeSound(const std::string& path, const SampleFormat& device, size_t limit);

} // namespace stage
