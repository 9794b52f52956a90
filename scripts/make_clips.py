#!/usr/bin/env python3
"""Makes the game's sound clips: tones and noise shaped into small WAV files
(mono, 22050 Hz, 16-bit). The output is committed; run again to regenerate:

  python3 scripts/make_clips.py [--out assets/audio]
"""
import argparse
import math
import os
import struct
import wave

RATE = 22050


class Noise:
    """A fixed linear congruential generator, so every run writes the same bytes."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def __call__(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def note(freq, seconds, shape="sine", attack=0.005, decay=None, vol=1.0):
    """One tone: a short attack, then an exponential decay (or a hold with a short release)."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        release = min(1.0, (seconds - t) / 0.01)  # no click at the end
        out.append(s * env * release * vol)
    return out


def noise(seconds, decay, vol=1.0, seed=1, lowpass=0.0):
    rnd = Noise(seed)
    n = int(seconds * RATE)
    out = []
    last = 0.0
    for i in range(n):
        t = i / RATE
        x = rnd()
        last = last * lowpass + x * (1 - lowpass)
        release = min(1.0, (seconds - t) / 0.005)
        out.append(last * math.exp(-t / decay) * release * vol)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def place(track, at, length):
    """Puts a sound at a time within a track of a given length (for the music loop)."""
    out = [0.0] * int(length * RATE)
    start = int(at * RATE)
    for i, s in enumerate(track):
        if start + i < len(out):
            out[start + i] += s
    return out


def write(path, samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    gain = peak / top
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def clips():
    c = {}
    # A button click: a short high blip over a tick of noise.
    c["click"] = mix(note(1800, 0.04, decay=0.008), noise(0.04, 0.004, vol=0.4, seed=7))
    # A shot: a falling zap and a burst of noise.
    c["shot"] = mix(note(lambda t: 1400 - 5000 * t, 0.15, shape="square", decay=0.04, vol=0.6),
                    noise(0.15, 0.03, vol=0.7, seed=11, lowpass=0.3))
    # A hit: a low thump with a crack of noise.
    c["hit"] = mix(note(lambda t: 140 - 300 * t, 0.14, decay=0.05), noise(0.14, 0.02, vol=0.6, seed=23, lowpass=0.6))
    # A coin: two bright notes, up a fourth.
    c["coin"] = concat(note(988, 0.07, shape="square", decay=0.05, vol=0.7),
                       note(1319, 0.22, shape="square", decay=0.08, vol=0.7))
    # A win jingle: an arpeggio up to the octave, the last note held.
    c["win"] = concat(*[note(f, 0.11, shape="triangle", decay=0.2) for f in (523, 659, 784)],
                      note(1047, 0.45, shape="triangle", decay=0.3))
    # A loop of music: four beats at 100 a minute, bass on the beats and a
    # light melody on the half-beats; every note ends inside the loop, so it
    # joins seamlessly.
    beat = 0.6
    length = 4 * beat
    bass_notes = [110, 110, 147, 131]
    melody = [440, 523, 587, 523, 659, 587, 523, 494]
    tracks = []
    for i, f in enumerate(bass_notes):
        tracks.append(place(note(f, beat * 0.9, shape="triangle", decay=0.35, vol=0.8), i * beat, length))
    for i, f in enumerate(melody):
        tracks.append(place(note(f, beat * 0.45, shape="square", decay=0.12, vol=0.25), i * beat / 2, length))
    for i in range(4):
        tracks.append(place(noise(0.05, 0.01, vol=0.25, seed=31 + i), i * beat + beat / 2, length))
    c["music"] = mix(*tracks)
    return c


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(root, "assets", "audio"))
    opts = ap.parse_args()
    os.makedirs(opts.out, exist_ok=True)
    for name, samples in clips().items():
        path = os.path.join(opts.out, name + ".wav")
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
