#!/usr/bin/env python3
"""Makes the game's sound clips: tones and noise shaped into small WAV files
(mono, 16-bit; 22050 Hz for the first clips, 11025 Hz for the game's music
tracks and its 51 sound effects, to keep them small). It also writes the
audio component's template, Prefabs/Core/AudioCtrl: a music list of 48
sources over the music tracks (0, 1 boss themes, 2 the run theme, the menu
and character themes above) and one effect source per AudioSFXType, in
order. The output is committed; run again to regenerate:

  python3 scripts/make_clips.py [--out assets/audio] [--resources assets/resources]
"""
import argparse
import json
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


def write(path, samples, peak=0.8, rate=RATE):
    top = max(1e-9, max(abs(s) for s in samples))
    gain = peak / top
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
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


# ---- the game's music and effects (11025 Hz) ---------------------------------

LOW = 11025

# The effect types, in the order of AudioSFXType.
SFX_TYPES = [
    "SELECT", "COUNTDOWN", "COINPICK", "BOOM", "GAMEOVER", "FIREWORK", "GAMEWIN", "COINSCOLLECT",
    "GAINBIGBATTERY", "GAINSMALLBATTERY", "DROP", "NOTIFY", "UPGRADE", "SHOOT", "CRASHNORMAL",
    "CRASHRIGIBODY", "CRASHBREAK", "CRASHBLOCK", "CRASHGLASS", "BREAKGOLD", "BREAKBIGGOLD", "ALERT",
    "GET", "ITEM", "BUY", "START", "ROLL", "SKILL", "CRASHGROUND", "BossWaring", "BossAttack",
    "BigAttack", "OnClickBtnVidio", "OnClickBtnVidio_AD", "TianHuang", "BossDizziness", "XuLiFull",
    "ChongCi", "BigBullet", "GaoTiao", "SBDbullet", "NianDongLi", "SanSheDuoPai", "SuSheBullet",
    "MergeAddCoin", "MergeBuy", "Merge", "MergePrsentEgg", "TankBossXuli", "TankBossJiGuang",
    "TankBossGaNon",
]
assert len(SFX_TYPES) == 51

# Music tracks; the music list maps its 48 indexes onto them.
MUSIC = ["bgm_boss1", "bgm_boss2", "bgm_run", "bgm_menu", "bgm_hero"]
MUSIC_SOURCES = 48


def music_index_clip(i):
    if i < 3:
        return MUSIC[i]
    return "bgm_menu" if i < 9 else "bgm_hero"


def at_low(fn):
    """Runs a generator at the low rate (the helpers read the global RATE)."""
    global RATE
    keep = RATE
    RATE = LOW
    try:
        return fn()
    finally:
        RATE = keep


def blip(f1, f2, sec, shape="square", decay=0.05, vol=0.7):
    return note(lambda t: f1 + (f2 - f1) * t / sec, sec, shape=shape, decay=decay, vol=vol)


def thump(f, sec, seed, noise_vol=0.6):
    return mix(note(lambda t: f - f * 1.5 * t, sec, decay=sec / 3), noise(sec, sec / 4, vol=noise_vol, seed=seed, lowpass=0.6))


def arp(freqs, step, shape="triangle", last=None):
    parts = [note(f, step, shape=shape, decay=step * 1.5) for f in freqs]
    if last:
        parts.append(note(last, step * 3, shape=shape, decay=step * 2))
    return concat(*parts)


def effect(name, i):
    """One short sound per effect type, by what the type names."""
    seed = 100 + i
    recipes = {
        "SELECT": lambda: blip(1200, 1500, 0.05),
        "COUNTDOWN": lambda: note(880, 0.12, shape="square", decay=0.06, vol=0.6),
        "COINPICK": lambda: concat(note(988, 0.04, shape="square", decay=0.03), note(1319, 0.08, shape="square", decay=0.05)),
        "BOOM": lambda: thump(120, 0.3, seed, 0.9),
        "GAMEOVER": lambda: arp([392, 330, 262], 0.1, last=196),
        "FIREWORK": lambda: mix(noise(0.3, 0.1, seed=seed, lowpass=0.2), blip(400, 2000, 0.15, vol=0.3)),
        "GAMEWIN": lambda: arp([523, 659, 784], 0.08, last=1047),
        "COINSCOLLECT": lambda: arp([988, 1175, 1319, 1568], 0.04, shape="square"),
        "GAINBIGBATTERY": lambda: blip(300, 1200, 0.2, shape="triangle"),
        "GAINSMALLBATTERY": lambda: blip(500, 1000, 0.12, shape="triangle"),
        "DROP": lambda: blip(1400, 500, 0.15),
        "NOTIFY": lambda: concat(note(1047, 0.06, decay=0.04), note(1568, 0.1, decay=0.06)),
        "UPGRADE": lambda: arp([523, 784, 1047], 0.06, shape="square"),
        "SHOOT": lambda: mix(blip(1400, 400, 0.08, decay=0.03, vol=0.5), noise(0.08, 0.02, vol=0.5, seed=seed)),
        "CRASHGLASS": lambda: mix(noise(0.2, 0.06, seed=seed), blip(3000, 2500, 0.2, shape="sine", decay=0.05, vol=0.4)),
        "BREAKGOLD": lambda: mix(arp([1319, 1568], 0.05, shape="square"), noise(0.1, 0.03, vol=0.4, seed=seed)),
        "BREAKBIGGOLD": lambda: mix(arp([1047, 1319, 1568, 2093], 0.05, shape="square"), noise(0.2, 0.06, vol=0.5, seed=seed)),
        "ALERT": lambda: concat(note(1000, 0.1, shape="square", vol=0.6), note(700, 0.1, shape="square", vol=0.6)),
        "ROLL": lambda: concat(*[note(600 + 80 * k, 0.025, shape="square", decay=0.02) for k in range(6)]),
        "OnClickBtnVidio": lambda: blip(900, 1300, 0.06),
        "OnClickBtnVidio_AD": lambda: blip(900, 1700, 0.08),
        "MergeAddCoin": lambda: note(1568, 0.06, shape="square", decay=0.04),
        "Merge": lambda: arp([659, 988], 0.06, shape="square"),
    }
    if name in recipes:
        return recipes[name]()
    # The rest by family: crashes and boss hits are thumps, the others
    # rising or falling blips with a pitch of their own.
    if name.startswith("CRASH") or name.startswith("Boss") or name in ("BigAttack", "TianHuang", "TankBossGaNon"):
        return thump(90 + 15 * (i % 7), 0.18 + 0.02 * (i % 4), seed)
    base = 300 + 47 * i
    rising = i % 2 == 0
    return blip(base, base * (2 if rising else 0.5), 0.1 + 0.02 * (i % 5), shape=("square", "triangle")[i % 2])


def music_loop(bass_notes, melody, beat, shape="square", drums=True):
    length = len(bass_notes) * beat
    tracks = []
    for i, f in enumerate(bass_notes):
        tracks.append(place(note(f, beat * 0.9, shape="triangle", decay=0.35, vol=0.8), i * beat, length))
    step = length / len(melody)
    for i, f in enumerate(melody):
        tracks.append(place(note(f, step * 0.9, shape=shape, decay=0.12, vol=0.25), i * step, length))
    if drums:
        for i in range(len(bass_notes)):
            tracks.append(place(noise(0.05, 0.01, vol=0.25, seed=61 + i), i * beat + beat / 2, length))
    return mix(*tracks)


def game_clips():
    c = {}
    c["bgm_boss1"] = music_loop([82, 82, 98, 87], [330, 311, 330, 392, 330, 311, 294, 311], 0.4)
    c["bgm_boss2"] = music_loop([73, 73, 87, 65], [294, 349, 440, 349, 294, 262, 294, 220], 0.4)
    c["bgm_run"] = music_loop([110, 110, 147, 131], [440, 523, 587, 523, 659, 587, 523, 494], 0.5)
    c["bgm_menu"] = music_loop([131, 175, 196, 131], [523, 659, 784, 659], 0.6, shape="triangle", drums=False)
    c["bgm_hero"] = music_loop([98, 131, 147, 98], [392, 494, 587, 784, 587, 494], 0.5, shape="triangle")
    for i, name in enumerate(SFX_TYPES):
        c["sfx_" + name] = effect(name, i)
    return c


def audio_template():
    """The audio component's object tree: BGM with the music list, SFX with one source per effect."""
    music = [{"type": "AudioSource", "clip": music_index_clip(i), "loop": True} for i in range(MUSIC_SOURCES)]
    sfx = [{"type": "AudioSource", "clip": "sfx_" + name} for name in SFX_TYPES]
    return {
        "name": "AudioCtrl",
        "components": [{"type": "AudioCtrl", "BGM": {"ref": "BGM"}, "SFX": {"ref": "SFX"}}],
        "children": [{"name": "BGM", "components": music}, {"name": "SFX", "components": sfx}],
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(root, "assets", "audio"))
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    os.makedirs(opts.out, exist_ok=True)
    for name, samples in clips().items():
        path = os.path.join(opts.out, name + ".wav")
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")
    for name, samples in at_low(game_clips).items():
        path = os.path.join(opts.out, name + ".wav")
        write(path, samples, rate=LOW)
        print(f"{path}: {len(samples) / LOW:.2f} s")
    folder = os.path.join(opts.resources, "Prefabs", "Core")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "AudioCtrl.template.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(audio_template(), f, indent=1)
        f.write("\n")
    print(path)


if __name__ == "__main__":
    main()
