"""The Info frame (Xing header and LAME tag) that tells a decoder how many samples of an
MP3 are the encoder's delay and padding, so that a loop can join its last sound to its
first.  lame writes this frame itself only when it fits in a frame of the stream's own
bitrate; at 40 and 48 kbps and 22 050 Hz it does not, so we write it here, in a 64 kbps
frame as lame does for its VBR streams, with the fields lame would give (those that
depend on its psychoacoustics, unknown to us, hold 0, the tag's "unknown").
"""
import struct

# lame 3.100 starts its first frame 576 samples early; a decoder adds 529 of its own.
ENCODER_DELAY = 576
DECODER_DELAY = 529
TAG_KBPS = 64

_KBPS = {  # bitrate index -> kbps, for MPEG-1 and for MPEG-2/2.5, layer III
    1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
    2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
}
_RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


class Frame:
    """One layer III frame header."""

    def __init__(self, data, at):
        h = struct.unpack(">I", data[at:at + 4])[0]
        if h >> 21 != 0x7FF or (h >> 17) & 3 != 1 or (h >> 19) & 3 == 1:
            raise ValueError(f"no layer III frame at byte {at}")
        self.header = h
        self.version_bits = (h >> 19) & 3
        self.mpeg1 = self.version_bits == 3
        index, rate_index = (h >> 12) & 15, (h >> 10) & 3
        if index in (0, 15) or rate_index == 3:
            raise ValueError(f"free or bad bitrate, or bad sample rate, at byte {at}")
        self.kbps = _KBPS[1 if self.mpeg1 else 2][index]
        self.rate = _RATES[self.version_bits][rate_index]
        self.mono = (h >> 6) & 3 == 3
        self.size = self.bytes_at(self.kbps) + ((h >> 9) & 1)
        self.samples = 1152 if self.mpeg1 else 576
        self.side_info = (17 if self.mono else 32) if self.mpeg1 else (9 if self.mono else 17)

    def bytes_at(self, kbps):
        return (144000 if self.mpeg1 else 72000) * kbps // self.rate

    def with_kbps(self, kbps):
        """This header at another bitrate, without padding."""
        index = _KBPS[1 if self.mpeg1 else 2].index(kbps)
        return (self.header & ~(0xF << 12) & ~(1 << 9)) | (index << 12)


def frames(data):
    """The frames of a stream of layer III frames from its first byte to its last."""
    out, at = [], 0
    while at < len(data):
        f = Frame(data, at)
        out.append((at, f))
        at += f.size
    if at != len(data):
        raise ValueError("the last frame is cut short")
    return out


def crc16(data, crc=0):
    """CRC-16 as the LAME tag has it (polynomial 0x8005, bits reflected)."""
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def _toc(positions, total):
    n = len(positions)
    return bytes(min(255, 256 * positions[i * n // 100] // total) for i in range(100))


def add_info_frame(mp3, samples):
    """`mp3` (a CBR stream from lame, with no tag) with an Info frame in front for
    `samples` samples of sound."""
    found = frames(mp3)
    first = found[0][1]
    if mp3[4 + first.side_info:8 + first.side_info] in (b"Info", b"Xing"):
        raise ValueError("the stream has an Info frame already")
    if any(f.kbps != first.kbps for _, f in found):
        raise ValueError("not a constant bitrate stream")
    padding = len(found) * first.samples - ENCODER_DELAY - samples
    if not 0 <= padding < 4096:
        raise ValueError(f"padding of {padding} samples does not fit the tag")
    size = first.bytes_at(TAG_KBPS)
    total = size + len(mp3)
    frame = bytearray(size)
    struct.pack_into(">I", frame, 0, first.with_kbps(TAG_KBPS))
    xing = 4 + first.side_info
    frame[xing:xing + 4] = b"Info"
    struct.pack_into(">III", frame, xing + 4, 0x0F, len(found), total)
    frame[xing + 16:xing + 116] = _toc([size + at for at, _ in found], total)
    lame = xing + 120  # after the quality field, left at 0
    frame[lame:lame + 9] = b"LAME3.100"
    frame[lame + 9] = 0x01  # tag revision 0, constant bitrate
    frame[lame + 20] = min(255, first.kbps)
    frame[lame + 21:lame + 24] = ((ENCODER_DELAY << 12) | padding).to_bytes(3, "big")
    struct.pack_into(">H", frame, lame + 26, min(255, first.kbps))  # preset: the bitrate
    struct.pack_into(">IH", frame, lame + 28, total, crc16(mp3))
    struct.pack_into(">H", frame, lame + 34, crc16(frame[:lame + 34]))
    return bytes(frame) + mp3


def read_info_frame(mp3):
    """{frames, bytes, delay, padding, tag_crc_ok, music_crc_ok} of a stream that starts
    with an Info frame; None without one."""
    first = Frame(mp3, 0)
    xing = 4 + first.side_info
    if mp3[xing:xing + 4] not in (b"Info", b"Xing"):
        return None
    flags, count, total = struct.unpack(">III", mp3[xing + 4:xing + 16])
    lame = xing + 120
    if flags != 0x0F or mp3[lame:lame + 4] != b"LAME":
        raise ValueError("an Info frame without the fields we write")
    code = int.from_bytes(mp3[lame + 21:lame + 24], "big")
    music_crc, tag_crc = struct.unpack(">HH", mp3[lame + 32:lame + 36])
    return {"frames": count, "bytes": total, "delay": code >> 12, "padding": code & 0xFFF,
            "tag_crc_ok": tag_crc == crc16(mp3[:lame + 34]),
            "music_crc_ok": music_crc == crc16(mp3[first.size:])}
