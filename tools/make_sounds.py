#!/usr/bin/env python3
"""Synthesises the game's placeholder sounds into assets/audio/.

Short effects are 16-bit mono WAV at 22050 Hz; the two music loops are
rendered the same way and encoded to OGG with oggenc when it is installed
(Debian package vorbis-tools), else kept as WAV. Everything is made from
sines, simple envelopes and seeded noise, so a run always gives the same
files. Standard library only.

    python3 tools/make_sounds.py [output folder]
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, n, attack, release):
    """Linear attack, exponential-ish release, both in samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / release) if release > 0 else 1.0
    return a * r * r


def glide(f0, f1, seconds, shape="sine", attack=0.005, release=None, vibrato=0.0):
    """A tone whose pitch moves exponentially from f0 to f1."""
    n = int(seconds * RATE)
    release = release if release is not None else seconds * 0.6
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 6 * i / RATE)
        phase += TAU * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "soft-square":
            v = math.tanh(3 * math.sin(phase)) * 0.7
        else:  # triangle
            v = 2 / math.pi * math.asin(math.sin(phase))
        out.append(v * envelope(i, n, attack * RATE, release * RATE))
    return out


def noise(seconds, seed, low_pass=0.2, attack=0.01, release=None):
    """Seeded white noise through a one-pole low-pass filter."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    release = release if release is not None else seconds * 0.8
    out, y = [], 0.0
    for i in range(n):
        y += low_pass * (rng.uniform(-1, 1) - y)
        out.append(y * envelope(i, n, attack * RATE, release * RATE))
    return out


def mix(*layers):
    n = max(len(l) for l, _ in layers)
    out = [0.0] * n
    for layer, gain in layers:
        for i, v in enumerate(layer):
            out[i] += v * gain
    return out


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def pluck(freq, seconds, bright=0.3):
    """A soft plucked note: a sine with a little octave and a fast decay."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        decay = math.exp(-t * 6)
        v = math.sin(TAU * freq * t) + bright * math.sin(TAU * 2 * freq * t) * math.exp(-t * 12)
        out.append(v * decay * min(1.0, i / (0.004 * RATE)))
    return out


def loop(bpm, beats, notes, bass, pad=None):
    """Renders a seamless loop: note tails that run past the end wrap round."""
    beat = 60.0 / bpm
    n = int(beats * beat * RATE)
    out = [0.0] * n

    def place(samples, start_beat, gain):
        start = int(start_beat * beat * RATE)
        for i, v in enumerate(samples):
            out[(start + i) % n] += v * gain

    for start, note, length in notes:
        place(pluck(midi(note), length * beat + 0.4), start, 0.35)
    for start, note, length in bass:
        place(glide(midi(note), midi(note), length * beat, "triangle", 0.01, length * beat * 0.5), start, 0.4)
    if pad:
        for start, chord, length in pad:
            for note in chord:
                place(glide(midi(note), midi(note), length * beat, "sine", 0.3, 0.5), start, 0.08)
    return out


def game_music():
    # Four bars of a bright arpeggio over I-V-vi-IV in C, 120 bpm.
    chords = [(60, 64, 67), (55, 59, 62), (57, 60, 64), (53, 57, 60)]
    notes, bass = [], []
    for bar, chord in enumerate(chords):
        pattern = [chord[0], chord[1], chord[2], chord[1] + 12 - 12 * (bar % 2), chord[2], chord[1], chord[0] + 12, chord[2]]
        for k, note in enumerate(pattern):
            notes.append((bar * 4 + k * 0.5, note + 12, 0.45))
        bass.append((bar * 4, chord[0] - 24, 1.8))
        bass.append((bar * 4 + 2, chord[0] - 24, 1.8))
    return loop(120, 16, notes, bass)


def home_music():
    # Calmer: slow pads and a sparse melody, 90 bpm, two bars per chord.
    chords = [(57, 60, 64), (53, 57, 60), (60, 64, 67), (55, 59, 62)]
    melody = [69, 72, 76, 72, 65, 69, 72, 69, 72, 76, 79, 76, 67, 71, 74, 71]
    notes = [(i * 1.0, m, 0.9) for i, m in enumerate(melody)]
    pad = [(i * 4, chord, 4) for i, chord in enumerate(chords)]
    bass = [(i * 4, chord[0] - 24, 3.5) for i, chord in enumerate(chords)]
    return loop(90, 16, notes, bass, pad)


def story_music():
    # Sixteen seconds, one bar of four beats (60 bpm) per story panel: a
    # quiet minor night, a rising line as the web flies, the swing, then a
    # bright close. A whoosh marks each turn of the page. Not a loop: the
    # story plays it once.
    n = int(16 * RATE)
    out = [0.0] * n

    def place(samples, start, gain):
        first = int(start * RATE)
        for i, v in enumerate(samples):
            if first + i < n:
                out[first + i] += v * gain

    chords = [(57, 60, 64), (53, 57, 60), (55, 59, 62), (60, 64, 67)]
    melodies = [[69, 72, 76, 72], [72, 74, 76, 77], [79, 76, 79, 81], [84, 79, 76, 84]]
    for bar, (chord, melody) in enumerate(zip(chords, melodies)):
        for note in chord:
            place(glide(midi(note), midi(note), 4.0, "sine", 0.4, 1.2), bar * 4, 0.09)
        place(glide(midi(chord[0] - 24), midi(chord[0] - 24), 3.8, "triangle", 0.02, 1.5), bar * 4, 0.3)
        for k, note in enumerate(melody):
            place(pluck(midi(note), 1.2, 0.4), bar * 4 + k, 0.3 + 0.04 * bar)
        if bar > 0:
            place(noise(0.5, seed=20 + bar, low_pass=0.1, attack=0.3, release=0.2), bar * 4 - 0.4, 0.35)
    # The last chord fades out before the end, so the story closes in silence.
    fade = int(1.0 * RATE)
    for i in range(fade):
        out[n - fade + i] *= 1 - i / fade
    return out


EFFECTS = {
    # A bright rising chirp: the web caught a tower.
    "fx_linked.wav": lambda: mix((glide(700, 1500, 0.14, "sine", 0.002, 0.08), 1.0),
                                 (glide(1400, 3000, 0.08, "sine", 0.002, 0.05), 0.25)),
    # A dull falling buzz: the shot found nothing.
    "fx_not_linked.wav": lambda: glide(320, 170, 0.25, "soft-square", 0.005, 0.15),
    # A short airy whoosh: the web lets go.
    "fx_release.wav": lambda: noise(0.28, seed=3, low_pass=0.12, attack=0.06, release=0.2),
    # "Woo-hoo": two rising vocal-ish glides.
    "fx_woohoo.wav": lambda: then(glide(330, 520, 0.22, "triangle", 0.02, 0.08, vibrato=0.02),
                                  silence(0.04),
                                  glide(440, 740, 0.3, "triangle", 0.02, 0.15, vibrato=0.03)),
    # A thud with a click: the character strikes a tower.
    "fx_hit.wav": lambda: mix((glide(140, 45, 0.25, "sine", 0.001, 0.2), 1.0),
                              (noise(0.05, seed=7, low_pass=0.6, attack=0.0, release=0.05), 0.5)),
    # A falling slide whistle: the character drops out of the sky.
    "fx_fall.wav": lambda: glide(950, 180, 1.0, "sine", 0.02, 0.3, vibrato=0.015),
    # A soft tick for buttons.
    "click.wav": lambda: mix((glide(1800, 1200, 0.04, "sine", 0.001, 0.035), 1.0),
                             (noise(0.02, seed=11, low_pass=0.5, attack=0.0, release=0.02), 0.3)),
}

MUSIC = {"game_music": game_music, "home_music": home_music, "story_music": story_music}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio")
    os.makedirs(out, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(out, name), normalise(make()))
        print(name)
    oggenc = shutil.which("oggenc")
    for name, make in MUSIC.items():
        samples = normalise(make(), 0.7)
        if oggenc:
            with tempfile.TemporaryDirectory() as tmp:
                wav = os.path.join(tmp, name + ".wav")
                write_wav(wav, samples)
                subprocess.run([oggenc, "-Q", "-q", "2", "-o", os.path.join(out, name + ".ogg"), wav], check=True)
            print(name + ".ogg")
        else:
            write_wav(os.path.join(out, name + ".wav"), samples)
            print(name + ".wav (no oggenc: events.json names the .ogg)")


if __name__ == "__main__":
    main()
