#!/usr/bin/env python3
"""Generates the placeholder sounds of the salon (content/Audio/*.wav, 16-bit mono PCM).

Every sound is synthesised from fixed parameters, so a run always writes the same bytes; an artist's WAV file of the
same name can replace any of them. Run from the repository root: python3 scripts/make_salon_sounds.py
"""

import math
import os
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Audio")
RATE = 22050


def write_wav(name, samples, rate=RATE):
    path = os.path.join(ROOT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def noise(n, seed):
    """A fixed pseudo-random sequence in -1..1 (a linear congruential generator, so runs match)."""
    state = seed
    out = []
    for _ in range(n):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        out.append(state / 0x3FFFFFFF - 1.0)
    return out


def tone(freqs, seconds, decay, volume=0.5, attack=0.004, noise_amount=0.0, seed=1):
    """A sum of sines with a short attack and an exponential decay."""
    n = int(seconds * RATE)
    hiss = noise(n, seed) if noise_amount else [0.0] * n
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        s = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        out.append(volume * env * ((1 - noise_amount) * s + noise_amount * hiss[i]))
    return out


def interface_sounds():
    write_wav("UI/Click", tone([2200, 3300], 0.05, 90, 0.45, 0.001, 0.3, 7))
    write_wav("Feedback/Hover", tone([880], 0.08, 45, 0.25))
    write_wav("Feedback/Grab", tone([660, 990], 0.12, 30, 0.35))
    write_wav("Feedback/Select", tone([1320, 1760], 0.1, 40, 0.3))
    write_wav("Shelf/Hover", tone([740], 0.07, 50, 0.2))
    write_wav("Shelf/Click", tone([520, 780], 0.12, 35, 0.35, 0.002, 0.1, 3))
    write_wav("Props/Snap", tone([400, 600], 0.1, 40, 0.35, 0.001, 0.2, 11))


def music(name, chords, beat=0.5, beats_per_chord=4):
    """A soft arpeggio over a chord progression, looping cleanly (whole chords)."""
    out = []
    for chord in chords:
        for b in range(beats_per_chord):
            note = chord[b % len(chord)]
            n = int(beat * RATE)
            for i in range(n):
                t = i / RATE
                env = min(1.0, t / 0.01) * math.exp(-t * 3.0)
                pad = sum(math.sin(2 * math.pi * f * (len(out) + i) / RATE) for f in chord[:3]) / 3
                out.append(0.18 * env * math.sin(2 * math.pi * note * t) + 0.05 * pad)
    write_wav(name, out)


def background_music():
    c, am, f, g = [261.6, 329.6, 392.0], [220.0, 261.6, 329.6], [174.6, 220.0, 261.6], [196.0, 246.9, 293.7]
    music("Music/Salon_1", [c, am, f, g])
    d, bm, em, a = [293.7, 370.0, 440.0], [246.9, 293.7, 370.0], [164.8, 196.0, 246.9], [220.0, 277.2, 329.6]
    music("Music/Salon_2", [d, bm, em, a])


def hit_sounds():
    """The phone hands' hits on the head: low thumps for punches, bright noisy claps for slaps, two of each."""
    write_wav("Feedback/Punch_1", tone([90, 140], 0.18, 28, 0.6, 0.002, 0.35, 21))
    write_wav("Feedback/Punch_2", tone([80, 125], 0.2, 25, 0.6, 0.002, 0.4, 22))
    write_wav("Feedback/Slap_1", tone([900, 1500], 0.12, 45, 0.5, 0.001, 0.8, 23))
    write_wav("Feedback/Slap_2", tone([800, 1300], 0.13, 42, 0.5, 0.001, 0.8, 24))


def main():
    interface_sounds()
    hit_sounds()
    background_music()


if __name__ == "__main__":
    main()
