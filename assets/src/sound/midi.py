"""A standard MIDI file (format 1) written from note lists, for fluidsynth to play.

Times are in ticks; with `TICKS_PER_BEAT` ticks a beat and a beat of `tempo_us`
microseconds, a tick is tempo_us / TICKS_PER_BEAT microseconds.
"""
import struct

TICKS_PER_BEAT = 500


def _number(v):
    """A variable-length quantity."""
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.append(0x80 | (v & 0x7F))
        v >>= 7
    return bytes(reversed(out))


def _track(events):
    """events: [(tick, bytes)], in any order; ties keep their order, note-offs first."""
    out, now = bytearray(), 0
    for tick, data in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        out += _number(tick - now) + data
        now = tick
    out += _number(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


def write(path, tempo_us, channels, end):
    """channels: {channel: (program, volume, pan, [(tick, length, key, velocity)])};
    `end` the tick the file lasts to."""
    head = [(0, b"\xff\x51\x03" + tempo_us.to_bytes(3, "big")), (end, b"\xff\x01\x00")]
    tracks = [_track(head)]
    for ch, (program, volume, pan, notes) in sorted(channels.items()):
        ev = [(0, bytes([0xB0 | ch, 7, volume])), (0, bytes([0xB0 | ch, 10, pan])),
              (0, bytes([0xB0 | ch, 91, 0])), (0, bytes([0xB0 | ch, 93, 0]))]
        if program is not None:
            ev.append((0, bytes([0xC0 | ch, program])))
        for tick, length, key, velocity in notes:
            ev.append((tick, bytes([0x90 | ch, key, velocity])))
            ev.append((tick + length, bytes([0x80 | ch, key, 0])))
        tracks.append(_track(ev))
    with open(path, "wb") as fh:
        fh.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT))
        fh.write(b"".join(tracks))
