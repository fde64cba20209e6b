#!/usr/bin/env python3
"""Makes the game's sound clips (content/sounds/*.wav) from scratch: simple synthesis, no samples.

Run it again to remake them; the output is the same every time (fixed random seed). Clips that play
in a loop (engines, hydraulics, tracks, beds ...) end where they begin so the loop has no click.
Mono, 16-bit. The first clips are 22050 Hz; the machines' and the places' sounds are short loops at
11025 Hz (the low ones), 16000 Hz (hiss and metal) or 8000 Hz (the places' beds), so that they weigh little in the download.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def write(name, samples, rate=RATE, peak_level=0.85):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = peak_level / peak
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples))
    print(f"{path}: {len(samples) / rate:.2f} s")


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, cutoff, rate=RATE):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / rate)
    y, out = 0.0, []
    for s in x:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(x, cutoff, rate=RATE):
    low = lowpass(x, cutoff, rate)
    return [a - b for a, b in zip(x, low)]


def loop_fade(x, seconds=0.05, rate=RATE):
    """Crossfades the end into the start so the clip loops seamlessly."""
    n = int(seconds * rate)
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

# ---- the machines' and the places' sounds ----
# Clean tones (the beeper, the birds) keep the full rate: resampled up from a low one, their images
# would whistle above them.
LOW, MID, BED = 11025, 16000, 8000


def diesel(rng, fire_hz, seconds, rate, bright, rumble_cut, knock):
    """A diesel at idle: firing pulses with harmonics (more of them for a brighter, smaller engine), a
    little unevenness between the cylinders, a rumble of low noise and a knock at every firing."""
    n = int(seconds * rate)
    rumble = lowpass(noise(n, rng), rumble_cut, rate)
    grit = highpass(noise(n, rng), 900, rate)
    harmonics = int(min(14, (rate / 2.2) // fire_hz))
    out = []
    for i in range(n):
        t = i / rate
        ph = 2 * math.pi * fire_hz * t
        pulse = sum(math.sin(k * ph) / (k ** (1.2 - 0.5 * bright)) for k in range(1, harmonics + 1))
        uneven = 0.85 + 0.15 * math.sin(ph / 4)  # one cylinder of four a little weaker
        firing = (t * fire_hz) % 1.0
        k = math.exp(-firing * 18)
        out.append(0.5 * pulse * uneven + 2.2 * rumble[i] + knock * k * grit[i])
    return loop_fade(out, 0.04, rate)


def engine_small(rng):
    # A four-cylinder on a compact machine or a van: quick, bright, light knock.
    return diesel(rng, 42.0, 1.0, LOW, bright=1.0, rumble_cut=220, knock=0.35)


def engine_tracked(rng):
    # A big slow six on a tracked machine: deep, lumpy firing and a heavy rumble.
    return diesel(rng, 20.0, 1.0, LOW, bright=0.0, rumble_cut=90, knock=0.55)


def beeper(rng):
    # The reversing alarm: 1100 Hz, half a second on and half a second off, soft edges.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        on = 0.5
        env = min(1.0, t / 0.006, max(0.0, (on - t) / 0.006)) if t < on else 0.0
        ph = 2 * math.pi * 1100 * t
        out.append(env * (math.sin(ph) + 0.25 * math.sin(3 * ph)))
    return out


def air_brake(rng):
    # The sigh of air brakes: a short burst of bright hiss, fast in, slowly out.
    n = int(0.7 * MID)
    hiss = highpass(lowpass(noise(n, rng), 6500, MID), 1400, MID)
    return [h * min(1.0, (i / MID) / 0.015) * math.exp(-(i / MID) / 0.22) for i, h in enumerate(hiss)]


def tracks(rng):
    # Steel track links over the sprockets: sharp clacks sixteen times a second, each a little
    # different, over the rumble of the rollers.
    n = int(0.5 * LOW)
    ring = highpass(lowpass(noise(n, rng), 2800, LOW), 700, LOW)
    rumble = lowpass(noise(n, rng), 120, LOW)
    amps = [rng.uniform(0.6, 1.0) for _ in range(8)]
    out = []
    for i in range(n):
        t = i / LOW
        k = int(t * 16)
        since = t - k / 16
        out.append(amps[k % 8] * ring[i] * math.exp(-since / 0.012) * 1.6 + 1.8 * rumble[i])
    return loop_fade(out, 0.02, LOW)


def winch(rng):
    # A winch paying out or hauling in: an electric-hydraulic motor's whine with the ripple of its gears.
    n = int(0.5 * LOW)
    hiss = highpass(lowpass(noise(n, rng), 2000, LOW), 600, LOW)
    out = []
    for i in range(n):
        t = i / LOW
        ripple = 0.75 + 0.25 * math.sin(2 * math.pi * 40 * t)
        out.append(ripple * (0.5 * math.sin(2 * math.pi * 330 * t) + 0.25 * math.sin(2 * math.pi * 660 * t)) + 0.25 * hiss[i])
    return loop_fade(out, 0.02, LOW)


def clank(rng):
    # Steel on steel as a hook or magnet takes its load: inharmonic partials ringing out over a thud.
    n = int(0.5 * MID)
    thud = lowpass(noise(n, rng), 400, MID)
    partials = [(523, 1.0, 0.18), (1187, 0.7, 0.12), (1873, 0.5, 0.08), (2711, 0.35, 0.05)]
    out = []
    for i in range(n):
        t = i / MID
        ring = sum(a * math.sin(2 * math.pi * f * t) * math.exp(-t / d) for f, a, d in partials)
        out.append(ring + 3.0 * thud[i] * math.exp(-t / 0.03))
    return out


def scrape(rng):
    # A bucket's teeth dragging through soil and stones: gritty band noise with crunches in it.
    n = int(0.6 * MID)
    grit = highpass(lowpass(noise(n, rng), 3000, MID), 250, MID)
    crunches = [(rng.uniform(0, 0.6), rng.uniform(0.5, 1.0)) for _ in range(9)]
    out = []
    for i in range(n):
        t = i / MID
        c = sum(a * math.exp(-abs(t - at) / 0.01) for at, a in crunches)
        out.append(grit[i] * (0.45 + c))
    return loop_fade(out, 0.03, MID)


def drill(rng):
    # A rock drill: hammer blows 24 times a second over the hum of its motor.
    n = int(0.5 * LOW)
    blow = lowpass(noise(n, rng), 1800, LOW)
    out = []
    for i in range(n):
        t = i / LOW
        since = (t * 24) % 1.0 / 24
        out.append(2.5 * blow[i] * math.exp(-since / 0.006) + 0.35 * math.sin(2 * math.pi * 120 * t)
                   + 0.15 * math.sin(2 * math.pi * 240 * t))
    return loop_fade(out, 0.02, LOW)


def bus_door(rng):
    # A bus door: the air valve's hiss, the leaves sliding, then the thunk as they meet the stop.
    n = int(1.0 * MID)
    hiss = highpass(noise(n, rng), 2000, MID)
    slide = lowpass(noise(n, rng), 500, MID)
    out = []
    for i in range(n):
        t = i / MID
        v = 0.5 * hiss[i] * math.exp(-t / 0.12)
        if 0.1 < t < 0.65:
            v += 1.2 * slide[i] * math.sin(math.pi * (t - 0.1) / 0.55)
        if t > 0.62:
            lt = t - 0.62
            v += (0.8 * math.sin(2 * math.pi * 90 * lt) + 1.5 * slide[i]) * math.exp(-lt / 0.06)
        out.append(v)
    return out


def garbage_lift(rng):
    # The garbage truck's lift: the hydraulics rising in pitch as the arms climb, the bin rattling,
    # and the thump as it tips at the top.
    n = int(1.6 * LOW)
    rattle = highpass(noise(n, rng), 1200, LOW)
    thump = lowpass(noise(n, rng), 250, LOW)
    hits = sorted(rng.uniform(0.1, 1.2) for _ in range(10))
    phase, out = 0.0, []
    for i in range(n):
        t = i / LOW
        phase += 2 * math.pi * (170 + 70 * min(1.0, t / 1.3)) / LOW
        v = 0.45 * math.sin(phase) * min(1.0, t / 0.1) * (1.0 if t < 1.3 else math.exp(-(t - 1.3) / 0.1))
        v += 0.5 * rattle[i] * sum(math.exp(-abs(t - h) / 0.008) for h in hits)
        if t > 1.3:
            v += 3.0 * thump[i] * math.exp(-(t - 1.3) / 0.08)
        out.append(v)
    return out


def step(rng):
    # A footstep on pavement: the heel's soft thud and the sole's scuff.
    n = int(0.14 * MID)
    thud = lowpass(noise(n, rng), 500, MID)
    scuff = highpass(noise(n, rng), 2500, MID)
    return [4.0 * thud[i] * math.exp(-(i / MID) / 0.02) + 0.25 * scuff[i] * math.exp(-(i / MID) / 0.035) for i in range(n)]


def town(rng):
    # The town from a distance: traffic as a low wash that swells and ebbs, and far engines humming.
    n = int(2.5 * BED)
    wash = lowpass(noise(n, rng), 260, BED)
    hiss = highpass(lowpass(noise(n, rng), 1500, BED), 500, BED)
    out = []
    for i in range(n):
        t = i / BED
        swell = 0.75 + 0.25 * math.sin(2 * math.pi * t / 2.5)
        out.append(swell * (3.0 * wash[i] + 0.15 * hiss[i]) + 0.06 * math.sin(2 * math.pi * 47 * t) * (1 - swell))
    return loop_fade(out, 0.2, BED)


def country(rng):
    # Open country and the waterside: wind in gusts.
    n = int(2.5 * BED)
    wind = lowpass(noise(n, rng), 450, BED)
    air = highpass(lowpass(noise(n, rng), 2500, BED), 800, BED)
    out = []
    for i in range(n):
        t = i / BED
        gust = 0.6 + 0.4 * math.sin(2 * math.pi * t / 2.5) ** 2
        out.append(gust * (2.5 * wind[i] + 0.12 * air[i]))
    return loop_fade(out, 0.2, BED)


def bird(rng):
    # A small bird's call: three quick rising whistles.
    n = int(0.35 * RATE)
    phase, out = 0.0, []
    for i in range(n):
        t = i / RATE
        k, since = int(t / 0.1), (t % 0.1)
        f = 3200 + 1800 * (since / 0.07) + 300 * k
        phase += 2 * math.pi * f / RATE
        env = math.sin(math.pi * min(1.0, since / 0.07)) if since < 0.07 and k < 3 else 0.0
        out.append(env * math.sin(phase))
    return out


CLIPS = [("engine_small", engine_small, LOW), ("engine_tracked", engine_tracked, LOW), ("beeper", beeper, RATE),
         ("air_brake", air_brake, MID), ("tracks", tracks, LOW), ("winch", winch, LOW), ("clank", clank, MID),
         ("scrape", scrape, MID), ("drill", drill, LOW), ("bus_door", bus_door, MID),
         ("garbage_lift", garbage_lift, LOW), ("step", step, MID), ("town", town, BED),
         ("country", country, BED), ("bird", bird, RATE)]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in [("engine", engine), ("hydraulics", hydraulics), ("click", click), ("door", door),
                       ("siren", siren), ("water", water), ("pouring", pouring), ("music", music)]:
        write(name, make(random.Random(name)))
    for name, make, rate in CLIPS:
        write(name, make(random.Random(name)), rate)
    return 0


if __name__ == "__main__":
    sys.exit(main())
