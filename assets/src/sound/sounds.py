"""Every sound of the game, synthesised with numpy (the music played by fluidsynth:
music.py) and encoded with lame.

The effects are mono at 22 050 Hz, the music stereo at 44 100 Hz.  Each sound is a
function returning float samples (one column a channel); `build` evens out the loudness (a common RMS over the sounding part, with a peak
ceiling), writes a 16-bit WAV, encodes it with fixed lame settings and puts the Info
frame in front that lets players loop it without a gap (gapless.py).  Random
textures (noise) come from generators with fixed seeds.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np
from scipy import signal

import gapless
import music

SR = 22050
RMS_EFFECT = 10 ** (-15 / 20)
RMS_MUSIC = 10 ** (-17 / 20)
PEAK = 10 ** (-1 / 20)


def t_(dur):
    return np.arange(int(round(dur * SR))) / SR


def noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


def env_ad(n, attack, decay):
    t = np.arange(n) / SR
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def band(x, lo, hi, order=2):
    sos = signal.butter(order, [lo, hi], btype="band", fs=SR, output="sos")
    return signal.sosfilt(sos, x)


def lowpass(x, hi, order=2):
    sos = signal.butter(order, hi, btype="low", fs=SR, output="sos")
    return signal.sosfilt(sos, x)


def place(buf, x, at, wrap=False):
    i = int(round(at * SR))
    n = len(x)
    if wrap:
        idx = (np.arange(n) + i) % len(buf)
        np.add.at(buf, idx, x)
    else:
        end = min(len(buf), i + n)
        buf[i:end] += x[:end - i]


def fade(x, fin=0.003, fout=0.01):
    x = x.copy()
    a, b = int(fin * SR), int(fout * SR)
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


# ---------------------------------------------------------------- effects
def button():
    t = t_(0.14)
    f0 = 1200 * np.exp(-t * 22) + 380
    ph = 2 * np.pi * np.cumsum(f0) / SR
    x = np.sin(ph) * env_ad(len(t), 0.002, 0.035)
    x += 0.3 * np.sin(2 * ph) * env_ad(len(t), 0.001, 0.015)
    return fade(x, 0.001, 0.02)


def _step(seed, heel=1.0):
    t = t_(0.22)
    thud = np.sin(2 * np.pi * (70 + 60 * np.exp(-t * 40)) * t) * env_ad(len(t), 0.002, 0.05)
    click = band(noise(len(t), seed), 1500, 5000) * env_ad(len(t), 0.0005, 0.012)
    scuff = band(noise(len(t), seed + 1), 300, 1400) * env_ad(len(t), 0.004, 0.04)
    return 1.0 * thud + 0.9 * heel * click + 0.5 * scuff


def footsteps():
    # two steps a second, the pace of the walk frames; a seamless 1 s loop
    buf = np.zeros(SR)
    place(buf, _step(11), 0.0, wrap=True)
    place(buf, 0.85 * _step(23, 0.8), 0.5, wrap=True)
    return buf


def police():
    # a trilled police whistle: two blasts
    out = np.zeros(int(1.25 * SR))
    for at, dur in ((0.0, 0.42), (0.55, 0.62)):
        t = t_(dur)
        trill = 0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 24 * t))
        fr = 2650 + 260 * trill
        ph = 2 * np.pi * np.cumsum(fr) / SR
        x = np.sin(ph) + 0.25 * np.sin(2 * ph) + 0.15 * band(noise(len(t), 5), 2000, 4500)
        e = np.minimum(1, t / 0.02) * np.minimum(1, (dur - t) / 0.05)
        place(out, x * e * (0.7 + 0.3 * trill), at)
    return out


def pencil():
    # scratching strokes on paper, 2 s loop: each stroke a band of noise
    n = 2 * SR
    buf = np.zeros(n)
    base = band(noise(n, 7), 2500, 7500, 2)
    t = np.arange(n) / SR
    strokes = [(0.0, 0.3), (0.36, 0.22), (0.64, 0.34), (1.05, 0.18), (1.3, 0.3),
               (1.66, 0.26)]
    e = np.zeros(n)
    for at, d in strokes:
        m = (t >= at) & (t < at + d)
        tt = t[m] - at
        e[m] += np.sin(np.pi * tt / d) ** 0.6 * (0.8 + 0.2 * np.sin(2 * np.pi * 30 * tt))
    grain = np.abs(lowpass(noise(n, 8), 60)) * 3
    return base * e * (0.6 + 0.4 * np.clip(grain, 0, 1))


def _clank(seed, pitch=1.0):
    t = t_(0.5)
    parts = [(523, 1.0, 0.12), (1371, 0.6, 0.08), (2210, 0.45, 0.05), (3320, 0.3, 0.03),
             (4100, 0.2, 0.02)]
    x = sum(a * np.sin(2 * np.pi * fr * pitch * t) * np.exp(-t / d) for fr, a, d in parts)
    x += 1.2 * band(noise(len(t), seed), 800, 6000) * env_ad(len(t), 0.0005, 0.008)
    x += 0.8 * np.sin(2 * np.pi * 90 * t) * env_ad(len(t), 0.001, 0.03)
    return x


def hammer():
    # one strike sequence under a second: a hard hit and a lighter rebound
    out = np.zeros(int(0.85 * SR))
    place(out, _clank(31), 0.0)
    place(out, 0.55 * _clank(32, 1.03), 0.3)
    return fade(out, 0.0, 0.08)


def drill_making():
    # a file rasping back and forth over a steel rod: 4 strokes in a 2 s loop
    n = 2 * SR
    t = np.arange(n) / SR
    x = band(noise(n, 41), 1800, 6000, 2) * 0.7 + band(noise(n, 42), 600, 1800, 2) * 0.5
    stroke = np.abs(np.sin(2 * np.pi * 1.0 * t)) ** 0.7
    teeth = 0.6 + 0.4 * np.sin(2 * np.pi * (180 + 40 * np.sin(2 * np.pi * 1.0 * t)) * t)
    ring = 0.12 * np.sin(2 * np.pi * 1480 * t) * stroke
    return x * stroke * teeth + ring


def drilling():
    # a hand drill grinding into stone: a crank-rate grind with gear whirr; 2 s loop,
    # every partial has a whole number of cycles in the loop so it wraps cleanly
    n = 2 * SR
    t = np.arange(n) / SR
    crank = 3.0                       # turns per second (6 in the loop)
    whirr = signal.sawtooth(2 * np.pi * 96 * t) * 0.35 + np.sin(2 * np.pi * 192 * t) * 0.2
    grind = band(noise(n, 51), 700, 3500, 2)
    grind = np.concatenate([grind[n // 2:], grind[:n // 2]])  # settle the filter start
    chatter = 0.65 + 0.35 * np.sin(2 * np.pi * crank * t) ** 2
    rattle = 0.8 + 0.2 * np.sign(np.sin(2 * np.pi * 24 * t))
    x = (whirr * 0.7 + grind * 1.2) * chatter * rattle
    # join the ends smoothly: crossfade the last 40 ms into the first
    k = int(0.04 * SR)
    w = np.linspace(0, 1, k)
    x[:k] = x[:k] * w + x[-k:] * (1 - w)
    return x


def _tone(fr, dur, kind="saw", vib=0.0, decay=None, bright=1.0):
    t = t_(dur)
    fm = fr * (1 + vib * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t / 0.15))
    ph = 2 * np.pi * np.cumsum(fm) / SR
    if kind == "saw":
        x = sum(((-1) ** (k + 1)) * np.sin(k * ph) / k * bright ** (k - 1)
                for k in range(1, 12) if k * fr < SR / 2.2)
    elif kind == "square":
        x = sum(np.sin(k * ph) / k * bright ** (k - 1) for k in range(1, 14, 2)
                if k * fr < SR / 2.2)
    elif kind == "tri":
        x = sum(((-1) ** ((k - 1) // 2)) * np.sin(k * ph) / (k * k)
                for k in range(1, 12, 2) if k * fr < SR / 2.2)
    else:
        x = np.sin(ph)
    e = np.minimum(1, t / 0.008) * np.minimum(1, (dur - t) / 0.03)
    if decay:
        e = e * np.exp(-t / decay)
    return x * e


def hz(note):
    names = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6,
             "Gb": 6, "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
    n, o = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((names[n] + 12 * (o + 1) - 69) / 12)


def busted():
    # the sad trombone: three steps down and a long wobbling last note
    out = np.zeros(int(2.3 * SR))
    notes = [("G3", 0.0, 0.36), ("F#3", 0.4, 0.36), ("F3", 0.8, 0.36), ("E3", 1.2, 1.05)]
    for nt, at, d in notes:
        vib = 0.03 if nt == "E3" else 0.006
        x = _tone(hz(nt), d, "saw", vib=vib, bright=0.8)
        x = lowpass(x, 1800)
        place(out, x, at)
    return fade(out, 0.0, 0.1)


def laugh():
    # a bright "ta-da": a quick rising arpeggio and a shimmering chord
    out = np.zeros(int(1.7 * SR))
    for i, nt in enumerate(["C5", "E5", "G5"]):
        place(out, _tone(hz(nt), 0.16, "square", bright=0.7, decay=0.12), i * 0.11)
    for nt in ["C5", "E5", "G5", "C6"]:
        place(out, 0.6 * _tone(hz(nt), 1.25, "saw", vib=0.012, bright=0.75, decay=0.6), 0.36)
    snare = band(noise(int(0.3 * SR), 61), 1500, 8000) * env_ad(int(0.3 * SR), 0.001, 0.06)
    place(out, 0.8 * snare, 0.34)
    return fade(out, 0.0, 0.15)


# name -> (function, lame bitrate in kbps, is music)
SOUNDS = {
    "Main screen.mp3": (music.render, 96, True),
    "Button.mp3": (button, 40, False),
    "Footstep of police.mp3": (footsteps, 40, False),
    "Police.mp3": (police, 40, False),
    "Pencil writng task.mp3": (pencil, 40, False),
    "Hammer making.mp3": (hammer, 40, False),
    "Drill making.mp3": (drill_making, 40, False),
    "Drilling.mp3": (drilling, 40, False),
    "Busted.mp3": (busted, 40, False),
    "Laugh after task completing.mp3": (laugh, 40, False),
}
NAMES = sorted(SOUNDS)


def even_out(x, target):
    """Scale to a common RMS over the sounding part, then keep the peak under the
    ceiling with a gentle soft clip."""
    x = x - np.mean(x, axis=0)
    loud = np.abs(x) > 0.05 * np.max(np.abs(x))
    rms = np.sqrt(np.mean(x[loud] ** 2))
    x = x * (target / rms)
    return PEAK * np.tanh(x / PEAK)


def samples(name):
    fn, _, is_music = SOUNDS[name]
    return even_out(fn(), RMS_MUSIC if is_music else RMS_EFFECT)


def write_wav(path_, x, rate):
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path_, "wb") as w:
        w.setnchannels(1 if x.ndim == 1 else x.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def build(name, out_dir, env=None):
    _, kbps, is_music = SOUNDS[name]
    x = samples(name)
    # lame's own Info frame left out (-t): ours is written the same way for every sound
    mode, rate = (["-m", "j", "-t"], music.SR) if is_music else (["-m", "m"], SR)
    with tempfile.TemporaryDirectory(prefix="snd-") as tmp:
        wav, mp3 = os.path.join(tmp, "s.wav"), os.path.join(tmp, "s.mp3")
        write_wav(wav, x, rate)
        subprocess.run(["lame", "--quiet", "--noreplaygain", *mode, "--cbr", "-b",
                        str(kbps), "-q", "2", "--resample", str(rate / 1000), wav, mp3],
                       check=True, env=env)
        with open(mp3, "rb") as fh:
            stream = fh.read()
    # the sample rate is lame's own, so each of ours is one of the stream's
    with open(os.path.join(out_dir, name), "wb") as fh:
        fh.write(gapless.add_info_frame(stream, len(x)))
    return name
