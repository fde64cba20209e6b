#!/usr/bin/env python3
"""Makes the game's sound clips (content/sounds/*.wav) from scratch: simple synthesis, no samples.

Run it again to remake them; the output is the same every time (fixed random seed). Clips that play
in a loop (engine, hydraulics, siren, water, pouring) end where they begin so the loop has no click.
Mono, 16-bit, 22050 Hz.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.85 / peak
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples))
    print(f"{path}: {len(samples) / RATE:.2f} s")


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for s in x:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def loop_fade(x, seconds=0.05):
    """Crossfades the end into the start so the clip loops seamlessly."""
    n = int(seconds * RATE)
    head, body = x[:n], x[n:]
    for i in range(n):
        t = i / n
        body[len(body) - n + i] = body[len(body) - n + i] * (1 - t) + head[i] * t
    return body


def envelope(n, attack, release):
    a, r = int(attack * RATE), int(release * RATE)
    return [min(1.0, i / a if a else 1.0, (n - i) / r if r else 1.0) for i in range(n)]


def engine(rng):
    # A diesel idle: firing pulses at 28 Hz with harmonics, a rumble of low noise, a little tappet tick.
    n = int(2.0 * RATE)
    base = 28.0
    rumble = lowpass(noise(n, rng), 120)
    out = []
    for i in range(n):
        t = i / RATE
        ph = 2 * math.pi * base * t
        pulse = sum(math.sin(k * ph) / k for k in range(1, 9)) * (0.8 + 0.2 * math.sin(2 * math.pi * 2 * t))
        out.append(0.6 * pulse + 2.5 * rumble[i] + 0.05 * math.sin(2 * math.pi * base * 8 * t))
    return loop_fade(out)


def hydraulics(rng):
    # Pump whine with oil hiss: a tone at 220 Hz with a wobbling second harmonic over band noise.
    n = int(1.6 * RATE)
    hiss = highpass(lowpass(noise(n, rng), 2500), 500)
    out = []
    for i in range(n):
        t = i / RATE
        wob = 1 + 0.01 * math.sin(2 * math.pi * 5 * t)
        out.append(0.35 * math.sin(2 * math.pi * 220 * wob * t) + 0.15 * math.sin(2 * math.pi * 440 * wob * t) + 0.6 * hiss[i])
    return loop_fade(out)


def click(rng):
    # A short UI tick: a fast-decaying 1.8 kHz blip with a little noise.
    n = int(0.06 * RATE)
    return [(math.sin(2 * math.pi * 1800 * i / RATE) + 0.3 * rng.uniform(-1, 1)) * math.exp(-i / (0.008 * RATE)) for i in range(n)]


def door(rng):
    # A cab door: a low thump, then the latch a moment later.
    n = int(0.6 * RATE)
    thump = lowpass(noise(n, rng), 300)
    out = []
    for i in range(n):
        t = i / RATE
        s = 3.0 * thump[i] * math.exp(-t / 0.08) + 0.6 * math.sin(2 * math.pi * 70 * t) * math.exp(-t / 0.1)
        if t > 0.12:
            lt = t - 0.12
            s += (0.5 * math.sin(2 * math.pi * 2400 * lt) + 0.3 * rng.uniform(-1, 1)) * math.exp(-lt / 0.01)
        out.append(s)
    return out


def siren(rng):
    # A wail rising and falling between 650 and 1350 Hz, two cycles in 2 s (ends where it starts).
    n = int(2.0 * RATE)
    phase, out = 0.0, []
    for i in range(n):
        t = i / RATE
        f = 1000 - 350 * math.cos(2 * math.pi * t)  # one sweep per second
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase))
    return loop_fade(out, 0.02)


def water(rng):
    # A water jet: bright noise with a slow surge.
    n = int(2.0 * RATE)
    spray = highpass(lowpass(noise(n, rng), 6000), 400)
    return loop_fade([s * (0.8 + 0.2 * math.sin(2 * math.pi * 1.5 * i / RATE)) for i, s in enumerate(spray)])


def pouring(rng):
    # Wet concrete sliding down a chute: heavy low noise with slow gurgles.
    n = int(2.0 * RATE)
    body = lowpass(noise(n, rng), 400)
    grit = highpass(lowpass(noise(n, rng), 1500), 300)
    out = []
    for i in range(n):
        t = i / RATE
        g = 0.5 + 0.5 * math.sin(2 * math.pi * 3 * t) * math.sin(2 * math.pi * 0.5 * t)
        out.append(2.0 * body[i] * (0.7 + 0.3 * g) + 0.3 * grit[i])
    return loop_fade(out)


def music(rng):
    """A quiet, bright loop for the menus and the levels: four chords of two seconds each (C, A minor,
    F, G) as a soft pad over a bass note, with a plucked arpeggio on top. Sixteen seconds, two rounds."""
    chords = [(261.63, 329.63, 392.00), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63), (196.00, 246.94, 293.66)]
    bar = 2.0
    n = int(RATE * bar * len(chords) * 2)
    out = [0.0] * n
    for k in range(len(chords) * 2):
        tones = chords[k % len(chords)]
        start = int(k * bar * RATE)
        length = int(bar * RATE)
        for i in range(length):
            t = i / RATE
            env = min(1.0, t / 0.25) * min(1.0, (bar - t) / 0.35)
            pad = sum(math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * f * 2.003 * t) for f in tones)
            bass = math.sin(2 * math.pi * tones[0] / 2 * t)
            out[start + i] += env * (0.18 * pad + 0.35 * bass)
        # Plucks: the chord's notes an octave up, one every quarter of the bar.
        for q in range(4):
            f = tones[q % 3] * 2
            p0 = start + int(q * bar / 4 * RATE)
            for i in range(int(0.45 * RATE)):
                if p0 + i >= n:
                    break
                t = i / RATE
                out[p0 + i] += 0.25 * math.exp(-t * 7) * math.sin(2 * math.pi * f * t)
    return loop_fade(lowpass(out, 3500))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in [("engine", engine), ("hydraulics", hydraulics), ("click", click), ("door", door),
                       ("siren", siren), ("water", water), ("pouring", pouring), ("music", music)]:
        write(name, make(random.Random(name)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
