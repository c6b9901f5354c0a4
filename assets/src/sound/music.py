"""The menu's music: a sneaky tiptoe in A minor, 32 bars at 120 beats a minute (64 s),
written as note lists, played by fluidsynth with a free General MIDI soundfont and
looped without a seam.

The loop joins its last bar to its first as the bars join inside it: the 32 bars are
played twice in a row and the second pass is kept, so the notes still sounding at its
end (and the room's echo of them) sound on into its start, as they do into every other
bar. fluidsynth starts notes on the first of its 64-sample blocks at or after their
millisecond; the loop is a whole number of both (64 000 ms, 44 100 blocks), so every note
of the second pass starts exactly one loop after its twin in the first, and the second
pass is the first one moved on, sample for sample: what follows its last sample is its
first.
"""
import os
import subprocess
import tempfile

import numpy as np

import midi

SR = 44100
BPM = 120
BARS = 32
BEAT_MS = 60000 // BPM                    # a tick is a millisecond (midi.TICKS_PER_BEAT)
LOOP = BARS * 4 * BEAT_MS * SR // 1000    # samples
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SWING = 0.08                              # of a beat: how late the off-beat eighth comes

# Each voice's bars: "NOTE:BEATS" or "r:BEATS" (a rest), bars split by "|", 4 beats each;
# a note marked "~" is held to its end, into the next (the voice's others are detached).
# The tune (A, bars 1-8), taken by the bassoon under a tiptoeing clarinet (bars 9-16),
# a guard's round on muted trumpet over tremolo strings (B, 17-24), and the tune again
# with the bassoon doubling it (25-32), whose last bar turns back to the first.
TUNE = ("r:1 A4:.5 C5:.5 E5:.5 r:.5 D#5:.5 E5:.5 | F5:.5 E5:.5 r:1 C5:.25 B4:.25 A4:1 r:.5 |"
        "r:.5 D5:.5 F5:.5 A5:.5 G#5:.5 A5:.5 r:.5 F5:.5 | E5:1.5 C5:.5 A4:1 r:1 |"
        "r:.5 A4:.5 C5:.5 F5:.5 E5:.5 F5:.5 A5:.5 G5:.5 | G#5:1 F5:.5 D5:.5 B4:.5 G#4:.5 E4:1 |"
        "r:.5 A4:.5 B4:.5 C5:.5 E5:.5 D5:.25 C5:.25 B4:.5 A4:.5 |"
        "G#4:.5 A4:.5 B4:.5 D5:.5 F5:.5 E5:.5 D5:.5 B4:.5~")
TUNE_END = "E5:.5 r:.5 A4:.5 r:.5 A4:.25 r:.75 r:1"   # bar 16: a stop before the round
ROUND = ("D5:.5 r:.5 D5:.5 F5:.5 r:1 E5:.5 D5:.5 | C#5:1 D5:.5 A4:1.5 r:1 |"
         "C5:.5 r:.5 C5:.5 E5:.5 r:1 D5:.5 C5:.5 | B4:1 C5:.5 E4:1.5 r:1 |"
         "D5:.5 F5:.5 Bb5:1 A5:.5 F5:.5 D5:1 | F5:.5 D5:.5 Bb4:1 A4:.5 Bb4:.5 D5:1 |"
         "E5:.5 F5:.5 F#5:.5 G5:.5 G#5:.5 r:.5 B5:.5 r:.5 | G#5:.5 r:1.5 E5:.5 r:.5 E4:.5 r:.5")
TIPTOE = ("r:.5 E5:.5 r:1.5 C5:.5 r:1 | r:.5 E5:.5 r:1.5 C5:.5 r:1 |"
          "r:.5 F5:.5 r:1.5 D5:.5 r:1 | r:.5 E5:.5 r:1.5 C5:.5 r:1 |"
          "r:.5 F5:.5 r:1.5 C5:.5 r:1 | r:.5 G#5:.5 r:1.5 B4:.5 r:1 |"
          "r:.5 E5:.5 r:1.5 C5:.5 r:1 | r:4")
CHORDS = ("Am Am Dm Am F E7 Am E7 " "Am Am Dm Am F E7 Am Am "
          "Dm Dm Am Am Bb Bb E7 E7 " "Am Am Dm Am F E7 Am E7").split()
ROOTS = {"Am": "A2", "Dm": "D2", "F": "F2", "E7": "E2", "Bb": "Bb1"}
TONES = {"Am": ["A3", "C4", "E4"], "Dm": ["D3", "F3", "A3"], "F": ["F3", "A3", "C4"],
         "E7": ["E3", "G#3", "D4"], "Bb": ["D3", "F3", "Bb3"]}

# General MIDI programs, channel volumes and pans (0 left, 64 centre, 127 right)
BASS, PIZZ, CLARINET, BASSOON, TRUMPET, TREMOLO, XYLOPHONE, TIMPANI, DRUMS = range(9)
PROGRAMS = {BASS: (32, 112, 64), PIZZ: (45, 90, 84), CLARINET: (71, 100, 46),
            BASSOON: (70, 108, 80), TRUMPET: (59, 120, 52), TREMOLO: (44, 72, 64),
            XYLOPHONE: (13, 120, 96), TIMPANI: (47, 120, 64), DRUMS: (None, 118, 64)}
DRUM_CHANNEL = 9
KICK, SIDE_STICK, SNARE, HAT, WOOD_HIGH, WOOD_LOW = 36, 37, 38, 42, 76, 77


def key(note):
    names = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6,
             "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
    return names[note[:-1]] + 12 * (int(note[-1]) + 1)


def ms(bar, beat):
    """When a beat of a bar (counted from 0) sounds: off-beat eighths a little late."""
    whole, part = divmod(beat, 1)
    late = SWING if abs(part - 0.5) < 1e-9 else 0
    return round((bar * 4 + whole + part + late) * BEAT_MS)


class Voice:
    """One channel's notes, in milliseconds."""

    def __init__(self, rng):
        self.notes, self.rng = [], rng

    def add(self, bar, beat, beats, k, velocity, gate=0.9):
        """Key k for `beats` beats from `beat` of `bar`, sounding `gate` of that."""
        start, end = ms(bar, beat), ms(bar, beat + beats)
        v = int(np.clip(velocity + self.rng.integers(-5, 6), 1, 127))
        self.notes.append((start, max(20, round((end - start) * gate)), k, v))

    def line(self, first_bar, bars, velocity, gate=0.9, shift=0):
        for b, bar in enumerate(bars.split("|")):
            beat = 0.0
            for word in bar.split():
                note, beats = word.split(":")
                held = beats.endswith("~")
                beats = float(beats.rstrip("~"))
                if note != "r":
                    accent = 8 if beat in (0, 2) else 0
                    self.add(first_bar + b, beat, beats, key(note) + shift,
                             velocity + accent, 1 if held else gate)
                beat += beats
            if abs(beat - 4) > 1e-9:
                raise ValueError(f"bar {first_bar + b + 1} holds {beat} beats: {bar}")


def score():
    """{channel: (program, volume, pan, notes)} of one pass of the loop."""
    rng = np.random.default_rng(1414)
    v = {ch: Voice(rng) for ch in PROGRAMS}
    drums = Voice(rng)
    tune = TUNE.split("|")
    v[CLARINET].line(0, TUNE, 88, 0.8)
    v[BASSOON].line(8, "|".join(tune[:7] + [TUNE_END]), 92, 0.7, shift=-12)
    v[CLARINET].line(8, TIPTOE, 64, 0.35)
    v[TRUMPET].line(16, ROUND, 84, 0.75)
    v[CLARINET].line(24, TUNE, 90, 0.8)
    v[BASSOON].line(24, TUNE, 78, 0.7, shift=-12)
    v[XYLOPHONE].line(24, "|".join(tune[:4]), 90, 0.5, shift=12)
    for bar, chord in enumerate(CHORDS):
        root, following = key(ROOTS[chord]), key(ROOTS[CHORDS[(bar + 1) % BARS]])
        # the bass creeps: root, root again off the beat, the fifth, and the note a
        # half step under the next bar's root, held into it
        for beat, k, vel, gate in ((0, root, 96, 0.55), (1.5, root, 78, 0.55),
                                   (2, root + 7, 88, 0.55), (3.5, following - 1, 80, 1)):
            v[BASS].add(bar, beat, 0.5, k, vel, gate)
        section = bar // 8
        if section > 0:
            for beat in (1, 3):
                for note in TONES[chord]:
                    v[PIZZ].add(bar, beat, 0.5, key(note), 70 if section == 2 else 62, 0.4)
        if section == 2:
            for note in TONES[chord]:
                v[TREMOLO].add(bar, 0, 4, key(note), 52 + 6 * (bar % 2), 0.98)
            v[TIMPANI].add(bar, 0, 1, root + 12, 84, 0.9)
        # the day clock's tick-tock on every beat, a soft kick on 1 and 3, a side stick
        # on 2 and 4 once the tune is under way, brushed hats through the round and after
        for beat in range(4):
            drums.add(bar, beat, 0.25, WOOD_HIGH if beat % 2 == 0 else WOOD_LOW,
                      58 if beat % 2 == 0 else 50)
            if beat % 2 == 0:
                drums.add(bar, beat, 0.25, KICK, 78 if beat == 0 else 66)
            elif section > 0:
                drums.add(bar, beat, 0.25, SIDE_STICK, 60)
            if section >= 2:
                for half in (0, 0.5):
                    drums.add(bar, beat + half, 0.25, HAT, 34 if half else 42)
    # the round ends on a snare roll that rises into the tune
    for i in range(8):
        drums.add(23, 2 + i * 0.25, 0.25, SNARE, 40 + 8 * i)
    out = {ch: (p, vol, pan, v[ch].notes) for ch, (p, vol, pan) in PROGRAMS.items()
           if ch != DRUMS and v[ch].notes}
    out[DRUM_CHANNEL] = (None, PROGRAMS[DRUMS][1], PROGRAMS[DRUMS][2], drums.notes)
    return out


def _twice(channels):
    """The score played twice in a row."""
    loop_ms = BARS * 4 * BEAT_MS
    return {ch: (p, vol, pan, notes + [(t + loop_ms, n, k, vel) for t, n, k, vel in notes])
            for ch, (p, vol, pan, notes) in channels.items()}


def room(x, seed=77):
    """A small room's echo, folded round the loop (its tail at the end sounds on into
    the start): convolution with decaying noise, a little apart on each side."""
    n = int(1.4 * SR)
    t = np.arange(n) / SR
    rng = np.random.default_rng(seed)
    wet = []
    for side in range(2):
        ir = rng.standard_normal(n) * np.exp(-t / 0.22) * np.minimum(1, t / 0.012)
        ir[: int(0.008 * SR)] = 0
        ir /= np.sqrt(np.sum(ir ** 2))
        spectrum = np.fft.rfft(x[:, side]) * np.fft.rfft(ir, len(x))
        wet.append(np.fft.irfft(spectrum, len(x)))
    return x + 0.22 * np.stack(wet, axis=1)


def render():
    """The loop as float stereo samples at 44 100 Hz, shape (LOOP, 2)."""
    with tempfile.TemporaryDirectory(prefix="music-") as tmp:
        song, raw = os.path.join(tmp, "song.mid"), os.path.join(tmp, "song.raw")
        end = 2 * BARS * 4 * BEAT_MS + 1000
        midi.write(song, BEAT_MS * 1000, _twice(score()), end)
        subprocess.run(["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-g", "0.5",
                        "-r", str(SR), "-o", "synth.cpu-cores=1", "-o", "synth.polyphony=256",
                        "-O", "float", "-T", "raw", "-F", raw, SOUNDFONT, song],
                       check=True, stdout=subprocess.DEVNULL)
        played = np.fromfile(raw, "<f4").astype(float).reshape(-1, 2)
    if len(played) < 2 * LOOP:
        raise RuntimeError(f"fluidsynth played {len(played)} samples of {2 * LOOP}")
    return room(played[LOOP:2 * LOOP])
