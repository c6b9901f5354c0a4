/*
 * Walks an MP3 held in memory frame by frame to learn how many samples its encoder added at the
 * start and end. The first frame must carry an Info or Xing tag with an encoder block behind it;
 * the frames after it are then counted by hopping from header to header. The caller can weigh the
 * tag's claims against that count with `fits`, and put both into words with `misfit`.
 */
#include "engine/platform/sdl2/gapless_tag.h"

#include <cstdlib>
#include <cstring>

namespace stage {

namespace {

// A layer III frame's header, as far as its length and its samples go.
struct Frame {
    bool mpeg1 = false, mono = false;
    long samples = 0;
    size_t bytes = 0;
};

std::optional<Frame> frameAt(const std::vector<uint8_t>& b, size_t at) {
    // The mask tests the rest of the sync bits and the layer, leaving the version open: 0xFB &
    // 0xE6 is 0xE2.
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE6) != 0xE2) return std::nullopt;
    const int version = b[at + 1] >> 3 & 3, rateIndex = b[at + 2] >> 2 & 3,
              rateCode = b[at + 2] >> 4;
    static const long rates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    static const long kbps[2][15] = {
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    // These codes must go before the tables are read: version 1 would divide by zero, and 3 and 15
    // lie past the rows' ends.
    if (version == 1 || rateIndex == 3 || rateCode == 0 || rateCode == 15) return std::nullopt;
    Frame f;
    f.mpeg1 = version == 3;
    f.mono = b[at + 3] >> 6 == 3;
    f.samples = f.mpeg1 ? 1152 : 576;
    // At 128 kbps and 44100 Hz, 144000 * 128 / 44100 gives 417, or 418 with the padding bit.
    f.bytes = static_cast<size_t>((f.mpeg1 ? 144000 : 72000) * kbps[f.mpeg1][rateCode] /
                                  rates[version][rateIndex]) +
              static_cast<size_t>(b[at + 2] >> 1 & 1);
    if (at + f.bytes > b.size()) return std::nullopt;
    return f;
}

long bigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    long value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | b[at + static_cast<size_t>(i)];
    return value;
}

} // namespace

std::optional<GaplessTag> readGaplessTag(const std::vector<uint8_t>& file) {
    const auto first = frameAt(file, 0);
    if (!first) return std::nullopt;
    // The tag follows the header and the side information: at byte 36 for MPEG-1 stereo.
    const size_t xing = 4 + (first->mpeg1 ? (first->mono ? 17 : 32) : (first->mono ? 9 : 17));
    if (xing + 8 > first->bytes ||
        (std::memcmp(&file[xing], "Info", 4) != 0 && std::memcmp(&file[xing], "Xing", 4) != 0))
        return std::nullopt;
    const long flags = bigEndian(file, xing + 4, 4);
    if (!(flags & 1)) return std::nullopt; // no frame count
    // Each flag bit adds an optional field: with all four set, the block starts 120 bytes after
    // the tag.
    const size_t lame =
        xing + 12 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (lame + 24 > first->bytes ||
        (std::memcmp(&file[lame], "LAME", 4) != 0 && std::memcmp(&file[lame], "Lavf", 4) != 0 &&
         std::memcmp(&file[lame], "Lavc", 4) != 0))
        return std::nullopt;
    GaplessTag tag;
    tag.frames = bigEndian(file, xing + 8, 4);
    // Two 12-bit numbers share three bytes: 0x240480 is a delay of 576 and a padding of 1152.
    const long code = bigEndian(file, lame + 21, 3);
    tag.delay = code >> 12;
    tag.padding = code & 0xFFF;
    tag.samplesPerFrame = first->samples;
    tag.tagBytes = first->bytes;
    // The tag's own frame is left out, and a frame cut short ends the count.
    for (size_t at = tag.tagBytes;;) {
        const auto frame = frameAt(file, at);
        if (!frame) break;
        ++tag.fileFrames;
        at += frame->bytes;
    }
    return tag;
}

bool GaplessTag::fits() const {
    // A count one off still passes, as 101 for 100 frames found.
    return fileFrames > 0 && std::labs(frames - fileFrames) <= 1 &&
           delay + padding < fileFrames * samplesPerFrame;
}

std::string GaplessTag::misfit() const {
    return "frames " + std::to_string(frames) + ", delay " + std::to_string(delay) + ", padding " +
           std::to_string(padding) + ", for " + std::to_string(fileFrames) + " frames of " +
           std::to_string(samplesPerFrame) + " samples in the file";
}

} // namespace stage
