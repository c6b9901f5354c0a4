// A sound effect decoded whole, in the sound device's sample format. The MP3 decoder skips
// the encoder's delay and padding that the file's Info frame records, so a looping effect
// joins its last sample to its first.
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
};

// Refuses a sound whose samples would take more than `limit` bytes.
DecodedSound decodeSound(const std::string& path, const SampleFormat& device, size_t limit);

} // namespace stage
