// An MP3's gapless tag: the frame count in its Info frame (a Xing header) and the encoder's
// delay and padding in the LAME tag after it, which say where the sound lies among the
// decoded samples, so that a loop joins its last sample to its first. A tag is used only
// when it fits the audio the file holds; an encoder that could not seek back to it writes
// a count of 0 or 1, and a damaged or hostile file anything at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

struct GaplessTag {
    long frames = 0;  // the audio's frames, as the tag counts them
    long delay = 0;   // samples of the encoder's at the start
    long padding = 0; // and at the end
    long samplesPerFrame = 0;
    size_t tagBytes = 0; // the Info frame's: the audio's first frame follows it
    long fileFrames = 0; // the audio's frames, as the file holds them

    // The frame count within a frame of the file's, and the delay and padding shorter
    // than the audio.
    bool fits() const;
    // What it says against what the file holds, for the line that says it is not used.
    std::string misfit() const;
};

// Null for a file that does not begin with an Info frame that counts its frames and
// carries a LAME tag.
std::optional<GaplessTag> readGaplessTag(const std::vector<uint8_t>& file);

} // namespace stage
