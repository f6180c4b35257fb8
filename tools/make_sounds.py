#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/audio/.

A small synthesiser: oscillators, envelopes, filters, a handful of
instruments (drums, bass, pluck, pad, bell, voice) and a step sequencer
that renders the two music loops and the story's music. Everything comes
from arithmetic and seeded noise, so a run always gives the same files.
Standard library only; oggenc (Debian package vorbis-tools) encodes the
music, which stays WAV when it is missing.

Short effects are 16-bit mono WAV at 22050 Hz (the mixer resamples them;
they start and end in silence, so nothing of that is heard). Music is made
at the mixer's own 44100 Hz: resampling would bend the last samples of a
loop towards silence and click at every turn. A loop is rendered on a
circle, every note tail that runs past the end sounding again from the
start, so its last sample leads into its first.

Levels: effects are scaled to a peak of PEAK_FX, music to PEAK_MUSIC; the
event volumes in events.json then set the balance (assets/audio/README.md
has the measured figures).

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

FX_RATE = 22050
MUSIC_RATE = 44100
TAU = 2 * math.pi
PEAK_FX = 0.89     # -1 dBFS
PEAK_MUSIC = 0.7   # -3 dBFS

RATE = FX_RATE     # the rate the building blocks below work at; set per sound


# --- Building blocks --------------------------------------------------------

def count(seconds):
    return max(1, int(seconds * RATE))


def adsr(n, attack=0.005, decay=0.1, sustain=0.7, release=0.1, hold=None):
    """Attack, decay to sustain, then release over the last `release` s.
    Exponential decay and release, as a struck or plucked thing fades."""
    a, d, r = count(attack), count(decay), count(release)
    held = n - r if hold is None else min(n, count(hold))
    out = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < a:
            level = i / a
        elif i < held:
            level = sustain + (1 - sustain) * math.exp(-5 * (i - a) / d)
        if i >= held:
            # From whatever level was reached, down to silence by n.
            k = (i - held) / max(1, n - held)
            out[i] = level * (1 - k) * math.exp(-4 * k)
        else:
            out[i] = level
    return out


def perc(n, decay):
    """A hit: instant attack, exponential decay of time constant `decay` s,
    forced to silence at the end."""
    return [math.exp(-i / (decay * RATE)) * min(1.0, (n - i) / (0.004 * RATE)) for i in range(n)]


def sweep(f0, f1, n, curve=1.0):
    """Frequencies moving exponentially from f0 to f1 over n samples."""
    return [f0 * (f1 / f0) ** ((i / n) ** curve) for i in range(n)]


def osc(kind, freqs, vibrato=0.0, rate_hz=5.5, seed=0):
    """One cycle shape driven by a list of frequencies."""
    out, phase = [], random.Random(seed).random() if seed else 0.0
    for i, f in enumerate(freqs):
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * rate_hz * i / RATE)
        phase = (phase + f / RATE) % 1.0
        if kind == "sine":
            v = math.sin(TAU * phase)
        elif kind == "triangle":
            v = 4 * abs(phase - 0.5) - 1
        elif kind == "saw":
            v = 2 * phase - 1
            v -= blep(phase, f / RATE)
        elif kind == "square":
            v = (1 if phase < 0.5 else -1) + blep(phase, f / RATE) - blep((phase + 0.5) % 1.0, f / RATE)
        else:
            raise ValueError(kind)
        out.append(v)
    return out


def blep(t, dt):
    """Polynomial band-limited step: takes the alias-making corner off a saw
    or square at each jump."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1
    if t > 1 - dt:
        t = (t - 1) / dt
        return t * t + t + t + 1
    return 0.0


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(n)]


def svf(samples, cutoff, q=0.7, mode="low"):
    """State-variable filter (Chamberlin), cutoff in Hz, a number or a list
    per sample; mode low, band or high."""
    low = band = 0.0
    damp = 1 / q
    out = []
    fixed = not isinstance(cutoff, list)
    f = 2 * math.sin(math.pi * min(cutoff, RATE / 6) / RATE) if fixed else 0.0
    for i, x in enumerate(samples):
        if not fixed:
            f = 2 * math.sin(math.pi * min(cutoff[i], RATE / 6) / RATE)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out.append(low if mode == "low" else band if mode == "band" else high)
    return out


def gain(samples, env):
    return [s * e for s, e in zip(samples, env)]


def mix(*layers):
    n = max(len(layer) for layer, _ in layers)
    out = [0.0] * n
    for layer, g in layers:
        for i, v in enumerate(layer):
            out[i] += v * g
    return out


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * count(seconds)


def soft_clip(samples, drive=1.5):
    return [math.tanh(drive * s) / math.tanh(drive) for s in samples]


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


# --- Instruments ------------------------------------------------------------
# Each takes a MIDI note (drums none), a length in seconds and returns samples
# of about peak 1; the sequencer scales them.

def kick(seconds=0.35, note=None):
    n = count(seconds)
    body = gain(osc("sine", sweep(160, 48, n, 0.35)), perc(n, 0.12))
    click = gain(svf(noise(count(0.01), 5), 3000, 0.8, "band"), perc(count(0.01), 0.002))
    return mix((body, 1.0), (click, 0.4))


def snare(seconds=0.2, note=None):
    n = count(seconds)
    rattle = gain(svf(noise(n, 9), 3200, 0.9, "band"), perc(n, 0.05))
    tone = gain(osc("triangle", [190] * n), perc(n, 0.03))
    return mix((rattle, 1.6), (tone, 0.5))


def hat(seconds=0.05, note=None):
    n = count(seconds)
    return gain(svf(noise(n, 13), 7000 if RATE > 30000 else 5000, 0.8, "high"), perc(n, 0.012))


def bass(note, seconds):
    n = count(seconds)
    f = midi(note)
    tone = mix((osc("saw", [f] * n), 0.7), (osc("sine", [f] * n), 0.6))
    cutoff = [250 + 900 * math.exp(-i / (0.08 * RATE)) for i in range(n)]
    return gain(svf(tone, cutoff, 1.2), adsr(n, 0.004, 0.15, 0.6, min(0.06, seconds / 3)))


def pluck(note, seconds, bright=0.5):
    """Karplus-Strong: a burst of noise round a delay line of one period,
    averaged each turn, rings like a plucked string."""
    n = count(seconds)
    period = max(2, int(round(RATE / midi(note))))
    line = svf(noise(period, note * 31 + 1), 2000 + 6000 * bright, 0.7)
    out = []
    for i in range(n):
        j = i % period
        v = line[j]
        line[j] = 0.497 * (v + line[(j + 1) % period])
        out.append(v)
    return gain(out, adsr(n, 0.001, 0.3, 0.5, min(0.08, seconds / 2)))


def bell(note, seconds, index=2.0):
    """Two-operator FM: a sine modulated at twice its pitch, the modulation
    dying faster than the tone, like a soft electric piano."""
    n = count(seconds)
    f = midi(note)
    out = []
    for i in range(n):
        t = i / RATE
        mod = index * math.exp(-t * 6) * math.sin(TAU * 2 * f * t)
        out.append(math.sin(TAU * f * t + mod))
    return gain(out, adsr(n, 0.003, 0.4, 0.25, min(0.25, seconds / 2)))


def pad(note, seconds):
    n = count(seconds)
    f = midi(note)
    tone = mix((osc("saw", [f * 1.004] * n, seed=note), 0.5), (osc("saw", [f * 0.996] * n, seed=note + 7), 0.5))
    return gain(svf(tone, 1400, 0.7), adsr(n, min(0.3, seconds / 3), 0.5, 0.9, min(0.5, seconds / 3)))


def lead(note, seconds):
    n = count(seconds)
    tone = osc("square", [midi(note)] * n, vibrato=0.004)
    return gain(svf(tone, 2600, 0.8), adsr(n, 0.01, 0.2, 0.6, min(0.1, seconds / 2)))


def whoosh(seconds, f0, f1, seed, q=1.5):
    """Noise through a band-pass whose centre slides from f0 to f1."""
    n = count(seconds)
    return svf(noise(n, seed), sweep(f0, f1, n), q, "band")


def voice(f0, f1, seconds, vowels, vibrato=0.02):
    """A sung glide: a saw through two formant band-passes that move from
    the first vowel's formants to the second's ("oo" 300/870 Hz to "oh"
    500/1000 Hz, as in a cheer)."""
    n = count(seconds)
    src = osc("saw", sweep(f0, f1, n, 0.6), vibrato=vibrato, rate_hz=7)
    (a1, a2), (b1, b2) = vowels
    one = svf(src, sweep(a1, b1, n), 6, "band")
    two = svf(src, sweep(a2, b2, n), 8, "band")
    return gain(mix((one, 1.0), (two, 0.6)), adsr(n, 0.03, 0.2, 0.8, seconds * 0.4))


INSTRUMENTS = {"kick": kick, "snare": snare, "hat": hat, "bass": bass, "pluck": pluck,
               "bell": bell, "pad": pad, "lead": lead}


# --- Sequencer --------------------------------------------------------------

class Song:
    """Notes placed on beats; rendered once or as a seamless loop."""

    def __init__(self, bpm, beats):
        self.beat = 60.0 / bpm
        self.beats = beats
        self.notes = []  # (start beat, instrument, MIDI note or None, length in beats, gain)

    def add(self, instrument, start, note=None, length=0.25, level=1.0):
        self.notes.append((start, instrument, note, length, level))

    def drums(self, instrument, pattern, bars, level=1.0, steps_per_beat=4):
        """A pattern like "x...x..." per bar; x full, o softer."""
        steps = len(pattern)
        for bar in range(bars):
            for k, c in enumerate(pattern):
                if c in "xo":
                    self.add(instrument, bar * steps / steps_per_beat + k / steps_per_beat,
                             level=level * (1.0 if c == "x" else 0.5))

    def render(self, looped, tail=0.0):
        n = int(round(self.beats * self.beat * RATE)) + (0 if looped else count(tail))
        out = [0.0] * n
        cache = {}
        for start, instrument, note, length, level in self.notes:
            seconds = length * self.beat
            key = (instrument, note, seconds)
            if key not in cache:
                make = INSTRUMENTS[instrument]
                cache[key] = make(seconds) if note is None else make(note, seconds)
            first = int(round(start * self.beat * RATE))
            for i, v in enumerate(cache[key]):
                j = first + i
                if looped:
                    out[j % n] += v * level
                elif j < n:
                    out[j] += v * level
        return out


def chord_notes(root, kind):
    return [root + k for k in ((0, 4, 7) if kind == "maj" else (0, 3, 7))]


def game_music():
    # The run: 124 bpm, eight bars of I-V-vi-IV in D with a four-on-the-floor
    # kick, off-beat hats, a pluck arpeggio and a short lead call in the
    # second half. Busy enough to drive, thin in the 1-4 kHz band where
    # the effects sit.
    song = Song(124, 32)
    prog = [(62, "maj"), (57, "maj"), (59, "min"), (55, "maj")] * 2
    song.drums("kick", "x...x...x...x...", 8, 0.9)
    song.drums("snare", "....x.......x...", 8, 0.35)
    song.drums("hat", "..x...x...x...xo", 8, 0.25)
    for bar, (root, kind) in enumerate(prog):
        tones = chord_notes(root, kind)
        for note in tones:
            song.add("pad", bar * 4, note, 5.0, 0.06)
        for k in range(8):
            song.add("bass", bar * 4 + k * 0.5, root - 24 + (12 if k % 4 == 3 else 0), 0.45, 0.5)
        arp = [tones[0], tones[1], tones[2], tones[1] + 12, tones[2], tones[1], tones[0] + 12, tones[2]]
        for k, note in enumerate(arp):
            song.add("pluck", bar * 4 + k * 0.5, note + 12, 0.5, 0.28)
    call = [(0, 74, 1), (1, 76, 0.5), (1.5, 78, 1.5), (3, 81, 1)]
    for bar in (4, 6):
        for beat, note, length in call:
            song.add("lead", bar * 4 + beat, note + (-2 if bar == 6 and beat == 3 else 0), length, 0.12)
    return song.render(looped=True)


def home_music():
    # Home: 92 bpm, eight bars, a calm bell melody over soft pads and a
    # round bass, a light shaker of hats; vi-IV-I-V in C.
    song = Song(92, 32)
    prog = [(57, "min"), (53, "maj"), (60, "maj"), (55, "maj")] * 2
    song.drums("hat", "..o...o...o...o.", 8, 0.15)
    song.drums("kick", "x.......x.......", 8, 0.35)
    melody = [76, 72, 74, 76, 72, 69, 72, 74, 79, 76, 74, 72, 74, 71, 67, 71,
              76, 72, 74, 76, 77, 76, 72, 69, 72, 74, 76, 79, 74, 72, 71, 67]
    for bar, (root, kind) in enumerate(prog):
        for note in chord_notes(root, kind):
            song.add("pad", bar * 4, note, 4.8, 0.09)  # overlaps the next chord: no dip
        song.add("bass", bar * 4, root - 24, 1.8, 0.4)
        song.add("bass", bar * 4 + 2.5, root - 24, 1.4, 0.3)
    for k, note in enumerate(melody):
        song.add("bell", k, note, 1.6, 0.22)
    return song.render(looped=True)


def story_music():
    # Sixteen seconds, one bar of four beats (60 bpm) per story panel: a
    # quiet minor night, a rising line as the web flies, the swing, then a
    # bright close. A whoosh marks each turn of the page. Not a loop: the
    # story plays it once and ends in silence.
    song = Song(60, 16)
    chords = [(57, "min"), (53, "maj"), (55, "maj"), (60, "maj")]
    melodies = [[69, 72, 76, 72], [72, 74, 76, 77], [79, 76, 79, 81], [84, 79, 76, 84]]
    for bar, ((root, kind), melody) in enumerate(zip(chords, melodies)):
        for note in chord_notes(root, kind):
            song.add("pad", bar * 4, note, 4.0 if bar < 3 else 3.0, 0.08)
        song.add("bass", bar * 4, root - 24, 3.6 if bar < 3 else 3.0, 0.3)
        for k, note in enumerate(melody):
            song.add("bell", bar * 4 + k, note, 1.2, 0.2 + 0.03 * bar)
    out = song.render(looped=False)
    for bar in range(1, 4):
        w = gain(whoosh(0.5, 500, 3000, 20 + bar, 1.2), adsr(count(0.5), 0.3, 0.1, 1.0, 0.2))
        first = count(bar * 4 - 0.4)
        for i, v in enumerate(w):
            out[first + i] += v * 0.35
    fade = count(1.0)
    for i in range(fade):
        out[len(out) - fade + i] *= (1 - i / fade) ** 2
    return out


# --- Effects ------------------------------------------------------------------

def fx_linked():
    # "Thwip": a snap of bright noise and a quick rising chirp, the web
    # catching a tower.
    n = count(0.16)
    snap = gain(whoosh(0.05, 5000, 2500, 41, 2.0), perc(count(0.05), 0.012))
    chirp = gain(osc("sine", sweep(900, 1900, n, 0.5)), adsr(n, 0.002, 0.06, 0.6, 0.08))
    ring = gain(osc("sine", sweep(1800, 3800, n, 0.5)), perc(n, 0.03))
    return soft_clip(mix((snap, 0.35), (chirp, 1.0), (ring, 0.25)), 1.5)


def fx_not_linked():
    # A dull falling buzz, filtered: the shot found nothing.
    n = count(0.26)
    buzz = osc("square", sweep(300, 150, n))
    return gain(svf(buzz, sweep(1800, 400, n), 1.0), adsr(n, 0.005, 0.1, 0.7, 0.12))


def fx_release():
    # A short airy whoosh rising in pitch: the web lets go.
    n = count(0.3)
    air = whoosh(0.3, 500, 2400, 3, 3.0)
    return gain(soft_clip(normalise(air, 1.0), 1.8), adsr(n, 0.06, 0.1, 0.8, 0.18))


def fx_woohoo():
    # "Woo-hoo!": two sung rising glides, the second higher.
    oo, oh = (300, 870), (520, 1000)
    return then(voice(300, 420, 0.2, (oo, oh)), silence(0.035), voice(400, 680, 0.34, (oo, oh), 0.03))


def fx_hit():
    # A thud with a crunch: the character strikes a tower.
    n = count(0.3)
    thud = gain(osc("sine", sweep(150, 45, n, 0.4)), perc(n, 0.09))
    crunch = gain(svf(noise(count(0.08), 7), 1800, 0.8, "band"), perc(count(0.08), 0.02))
    return soft_clip(mix((thud, 1.0), (crunch, 0.9)), 2.0)


def fx_fall():
    # A falling slide whistle with a wobble: the character drops out of the sky.
    n = count(1.1)
    tone = osc("sine", sweep(1000, 170, n, 0.8), vibrato=0.015, rate_hz=6)
    air = svf(noise(n, 17), sweep(3000, 600, n), 2.0, "band")
    return gain(mix((tone, 1.0), (air, 0.12)), adsr(n, 0.02, 0.3, 0.85, 0.35))


def click():
    # A soft wooden tick for buttons: a short knock with a snap on top.
    n = count(0.06)
    knock = gain(osc("sine", sweep(1500, 1100, n)), adsr(n, 0.001, 0.02, 0.3, 0.03))
    snap = gain(svf(noise(count(0.015), 11), 4000, 1.0, "band"), perc(count(0.015), 0.004))
    return soft_clip(mix((knock, 1.0), (snap, 0.4)), 1.5)


EFFECTS = {
    "fx_linked.wav": fx_linked,
    "fx_not_linked.wav": fx_not_linked,
    "fx_release.wav": fx_release,
    "fx_woohoo.wav": fx_woohoo,
    "fx_hit.wav": fx_hit,
    "fx_fall.wav": fx_fall,
    "click.wav": click,
}

MUSIC = {"game_music": game_music, "home_music": home_music, "story_music": story_music}


# --- Output -------------------------------------------------------------------

def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_ends(samples, seconds=0.001):
    """One-shots start and end on zero, so they never click."""
    k = count(seconds)
    out = list(samples)
    for i in range(min(k, len(out))):
        out[i] *= i / k
        out[-1 - i] *= i / k
    return out


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, s)) * 32767))) for s in samples))


def main():
    global RATE
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio")
    only = set(sys.argv[2:])
    os.makedirs(out, exist_ok=True)
    RATE = FX_RATE
    for name, make in EFFECTS.items():
        if only and name not in only:
            continue
        write_wav(os.path.join(out, name), fade_ends(normalise(make(), PEAK_FX)), FX_RATE)
        print(name)
    RATE = MUSIC_RATE
    oggenc = shutil.which("oggenc")
    for name, make in MUSIC.items():
        if only and name not in only:
            continue
        samples = normalise(make(), PEAK_MUSIC)
        if oggenc:
            with tempfile.TemporaryDirectory() as tmp:
                wav = os.path.join(tmp, name + ".wav")
                write_wav(wav, samples, MUSIC_RATE)
                # A fixed stream serial keeps the file the same from run to run.
                subprocess.run([oggenc, "-Q", "-q", "0", "-s", "1", "-o", os.path.join(out, name + ".ogg"), wav],
                               check=True)
            print(name + ".ogg")
        else:
            write_wav(os.path.join(out, name + ".wav"), samples, MUSIC_RATE)
            print(name + ".wav (no oggenc: events.json names the .ogg)")


if __name__ == "__main__":
    main()
