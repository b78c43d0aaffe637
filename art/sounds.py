"""Sound recipes: a tiny synthesiser (standard library only) for every sound
of the game. Mono, 16 bit, 22.05 kHz. Loops are made seamless by giving
every periodic part a whole number of cycles per loop and cross-fading the
noise tail into the head; a loop built on a circle of whole cycles is then
cut where its wave crosses zero rising with an ordinary step, so the wrap
sounds like any other sample. Every effect is brought to one RMS level.
The music, the loops, the long effects and the shimmer go through lame to
MP3 (write_all), stored under the game's file names whatever their
extension: every player opens a sound by its content.
"""
import array
import math
import os
import random
import shutil
import subprocess
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi


def buf(seconds):
    return array.array("f", bytes(4 * int(seconds * RATE)))


def note_freq(n):
    """MIDI note number -> Hz."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def add_tone(b, start, dur, freq, amp, decay=6.0, harmonics=((1, 1.0),), attack=0.005, wrap=False, vibrato=0.0):
    n0 = int(start * RATE)
    n = int(dur * RATE)
    L = len(b)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        if i > n - 200:
            env *= (n - i) / 200.0
        ph = TAU * freq * t + (vibrato * math.sin(TAU * 5.5 * t) if vibrato else 0.0)
        s = 0.0
        for h, a in harmonics:
            s += a * math.sin(ph * h)
        j = n0 + i
        if wrap:
            j %= L
        elif j >= L:
            break
        b[j] += amp * env * s


def add_sweep(b, start, dur, f0, f1, amp, decay=8.0):
    n0 = int(start * RATE)
    ph = 0.0
    for i in range(int(dur * RATE)):
        t = i / RATE
        f = f0 + (f1 - f0) * (t / dur)
        ph += TAU * f / RATE
        env = min(1.0, t / 0.003) * math.exp(-decay * t)
        if n0 + i < len(b):
            b[n0 + i] += amp * env * math.sin(ph)


def noise(n, rng, lp=0.2, hp=0.0):
    """Filtered white noise: one-pole low-pass, optional high-pass."""
    out = array.array("f", bytes(4 * n))
    y = 0.0
    z = 0.0
    for i in range(n):
        y += lp * (rng.uniform(-1, 1) - y)
        if hp:
            z += hp * (y - z)
            out[i] = y - z
        else:
            out[i] = y
    return out


def seamless(b, fade):
    """Cross-fade the last `fade` samples into the first ones and drop them."""
    n = len(b) - fade
    out = array.array("f", b[:n])
    for i in range(fade):
        t = i / fade
        out[i] = b[i] * math.sin(t * math.pi / 2) + b[n + i] * math.cos(t * math.pi / 2)
    return out


def normalise(b, peak=0.6):
    m = max(1e-9, max(abs(x) for x in b))
    k = peak / m
    for i in range(len(b)):
        b[i] *= k
    return b


def fade_edges(b, ms_in=3, ms_out=20):
    a, z = int(ms_in * RATE / 1000), int(ms_out * RATE / 1000)
    for i in range(min(a, len(b))):
        b[i] *= i / a
    for i in range(min(z, len(b))):
        b[len(b) - 1 - i] *= i / z
    return b


# Every effect is set to this RMS level (dB below full scale), so that none
# stands out or is lost beside the others; a sound whose peaks would clip
# there stays as loud as its peaks allow.
EFFECT_RMS_DB = -20.0
PEAK_LIMIT = 0.92


def at_level(b, rms_db=EFFECT_RMS_DB):
    rms = math.sqrt(sum(x * x for x in b) / max(1, len(b)))
    peak = max(1e-9, max(abs(x) for x in b))
    k = min(10 ** (rms_db / 20.0) / max(rms, 1e-9), PEAK_LIMIT / peak)
    for i in range(len(b)):
        b[i] *= k
    return b


def cut_at_zero_crossing(b, near=0):
    """Rotate a circular loop so that it starts at the rising zero crossing
    nearest to sample `near` whose step is close to the loop's median step:
    the wrap from the last sample to the first is then an ordinary step of
    the wave, with the slope it has on either side."""
    n = len(b)
    steps = sorted(abs(b[(i + 1) % n] - b[i]) for i in range(n))
    median = steps[n // 2]
    best, best_cost = 0, None
    for i in range(n):
        prev, cur = b[i - 1], b[i]
        if not (prev < 0 <= cur):
            continue
        step = cur - prev
        # matching slope: the steps before and after the cut agree with this one
        before, after = b[i - 1] - b[i - 2], b[(i + 1) % n] - cur
        cost = abs(step - before) + abs(after - step) + 0.5 * abs(step - median)
        dist = min(abs(i - near), n - abs(i - near)) / n
        cost += 4 * median * dist
        if best_cost is None or cost < best_cost:
            best, best_cost = i, cost
    return array.array("f", b[best:] + b[:best])


def write_wav(path, b):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = array.array("h", (max(-32767, min(32767, int(x * 32767))) for x in b))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


# ================================================================ recipes

MARIMBA = ((1, 1.0), (4, 0.25), (10, 0.05))
BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))


def click():
    b = buf(0.09)
    add_sweep(b, 0, 0.09, 900, 520, 0.8, decay=45)
    return fade_edges(normalise(b, 0.5), 1, 8)


def camera_shutter():
    rng = random.Random(11)
    b = buf(0.3)
    for start, amp in ((0.0, 1.0), (0.09, 0.7)):
        nz = noise(int(0.05 * RATE), rng, lp=0.5, hp=0.05)
        n0 = int(start * RATE)
        for i, x in enumerate(nz):
            b[n0 + i] += amp * x * math.exp(-70 * i / RATE)
    add_tone(b, 0.0, 0.08, 1800, 0.15, decay=60)
    return fade_edges(normalise(b, 0.5), 1, 15)


def shimmer():
    b = buf(1.5)
    for k, n in enumerate((84, 88, 91, 96, 100)):
        add_tone(b, 0.07 * k, 1.4 - 0.07 * k, note_freq(n), 0.3, decay=3.5, harmonics=BELL)
    return fade_edges(normalise(b, 0.45), 2, 80)


def pointer_sound():
    b = buf(0.32)
    add_tone(b, 0.0, 0.16, note_freq(79), 0.5, decay=14, harmonics=MARIMBA)
    add_tone(b, 0.11, 0.2, note_freq(86), 0.5, decay=14, harmonics=MARIMBA)
    return fade_edges(normalise(b, 0.45), 2, 30)


def applause():
    rng = random.Random(21)
    dur = 3.2
    b = buf(dur)
    clap = noise(int(0.03 * RATE), rng, lp=0.6, hp=0.08)
    for _ in range(420):
        t = rng.uniform(0, dur - 0.05)
        env = min(1.0, t / 0.4) * min(1.0, (dur - t) / 1.2)
        amp = env * rng.uniform(0.3, 1.0)
        n0 = int(t * RATE)
        for i, x in enumerate(clap):
            b[n0 + i] += amp * x * math.exp(-120 * i / RATE)
    # a happy chime on top
    for k, n in enumerate((72, 76, 79, 84)):
        add_tone(b, 0.1 + 0.12 * k, 1.2, note_freq(n), 0.25, decay=3, harmonics=MARIMBA)
    return fade_edges(normalise(b, 0.5), 5, 300)


def rub_loop(seconds, rate_hz, lp, seed, depth=0.6, bubbles=0, phase=0.0):
    """Soft rubbing: filtered noise with a strictly periodic swell, optional bubble blips.
    `phase` (radians) places the swell; pi / 2 puts its flat top on the wrap."""
    rng = random.Random(seed)
    fade = int(0.12 * RATE)
    n = int(seconds * RATE)
    cycles = max(1, round(seconds * rate_hz))
    f = cycles / seconds
    nz = noise(n + fade, rng, lp=lp, hp=0.01)
    b = array.array("f", nz)
    for i in range(n + fade):
        b[i] *= 1 - depth + depth * (0.5 + 0.5 * math.sin(TAU * f * i / RATE + phase)) ** 2
    for _ in range(bubbles):
        add_sweep(b, rng.uniform(0, seconds - 0.05), 0.05, rng.uniform(500, 900), rng.uniform(1000, 1600),
                  0.25, decay=50)
    return normalise(seamless(b, fade), 0.4)


def trimmer():
    """A soft electric buzz: 110 Hz with whole cycles per loop, low-passed, light tremolo."""
    seconds = 1.0
    n = int(seconds * RATE)
    b = array.array("f", bytes(4 * n))
    f0 = 110.0
    y = 0.0
    for i in range(n):  # one loop to settle the filter, so the kept loop wraps cleanly
        y += 0.18 * ((2 * ((f0 * i / RATE) % 1.0) - 1) - y)
    for i in range(n):
        t = i / RATE
        ph = (f0 * t) % 1.0
        saw = 2 * ph - 1
        y += 0.18 * (saw - y)
        trem = 0.85 + 0.15 * math.sin(TAU * 6 * t)
        b[i] = y * trem + 0.15 * math.sin(TAU * 2 * f0 * t)
    # The saw's reset is the steepest step of the wave: the loop must not wrap there.
    return cut_at_zero_crossing(normalise(b, 0.35))


def wax_off():
    rng = random.Random(31)
    b = buf(0.45)
    nz = noise(int(0.3 * RATE), rng, lp=0.35, hp=0.05)
    for i, x in enumerate(nz):
        t = i / RATE
        grain = 0.6 + 0.4 * math.sin(TAU * 70 * t)
        b[i] += x * grain * min(1.0, t / 0.01) * math.exp(-9 * t)
    add_sweep(b, 0.22, 0.2, 500, 1300, 0.35, decay=14)
    return fade_edges(normalise(b, 0.5), 1, 40)


def tweezer(k):
    b = buf(0.14)
    add_sweep(b, 0, 0.12, 1300 + 250 * k, 1900 + 300 * k, 0.6, decay=35)
    add_tone(b, 0.0, 0.05, 3000, 0.1, decay=90)
    return fade_edges(normalise(b, 0.4), 1, 10)


def shower():
    rng = random.Random(41)
    seconds = 2.0
    fade = int(0.2 * RATE)
    n = int(seconds * RATE)
    b = noise(n + fade, rng, lp=0.55, hp=0.06)
    for _ in range(60):
        add_sweep(b, rng.uniform(0, seconds), 0.03, rng.uniform(1500, 2500), rng.uniform(2500, 3500), 0.2, decay=90)
    return normalise(seamless(b, fade), 0.35)


def comb():
    """Bristles through hair: bright, airy strokes, three to a loop."""
    return rub_loop(1.2, 2.5, 0.5, 64, depth=0.85, phase=math.pi / 2)


def strip_pick():
    """A strip taken from the picker: a soft rising pop with a wooden knock."""
    b = buf(0.22)
    add_sweep(b, 0, 0.12, 380, 820, 0.7, decay=22)
    add_tone(b, 0.05, 0.16, note_freq(81), 0.35, decay=18, harmonics=MARIMBA)
    return fade_edges(normalise(b, 0.5), 1, 20)


def shampoo_pour():
    """Thick shampoo leaving the bottle: slow glugs over a soft trickle."""
    rng = random.Random(71)
    dur = 2.6
    b = buf(dur)
    trickle = noise(len(b), rng, lp=0.25, hp=0.03)
    for i in range(len(b)):
        t = i / RATE
        b[i] += 0.12 * trickle[i] * min(1.0, t / 0.2) * min(1.0, (dur - t) / 0.4)
    t = 0.05
    while t < dur - 0.3:
        f0 = rng.uniform(170, 240)
        add_sweep(b, t, 0.14, f0, f0 * rng.uniform(1.9, 2.4), 0.6, decay=16)
        t += rng.uniform(0.22, 0.34)
    return fade_edges(normalise(b, 0.5), 5, 200)


def panel_close():
    """A panel shutting: a short, dull click, lower than the button's."""
    b = buf(0.1)
    add_sweep(b, 0, 0.08, 620, 300, 0.8, decay=55)
    add_tone(b, 0.0, 0.03, 1500, 0.12, decay=120)
    return fade_edges(normalise(b, 0.5), 1, 10)


def bgm():
    """A cheerful 24 s loop: C G Am F, marimba melody, soft bass and a light tick."""
    bpm = 120
    beat = 60.0 / bpm
    bars = 12
    b = buf(bars * 4 * beat)
    rng = random.Random(51)
    chords = [(60, 64, 67), (55, 59, 62), (57, 60, 64), (53, 57, 60)]
    bass = [48, 43, 45, 41]
    scale = [60, 62, 64, 67, 69, 72, 74, 76]
    phrases = [
        [4, 4, 5, 4, 2, 3, 4, None],
        [3, 3, 4, 3, 1, 2, 3, None],
        [2, 4, 5, 7, 5, 4, 2, None],
        [1, 2, 3, 4, 3, 2, 0, None],
    ]
    for bar in range(bars):
        ci = bar % 4
        t0 = bar * 4 * beat
        add_tone(b, t0, 1.9, note_freq(bass[ci]), 0.28, decay=2.2, harmonics=((1, 1.0), (2, 0.3)), wrap=True)
        add_tone(b, t0 + 2 * beat, 1.9, note_freq(bass[ci] + 7), 0.2, decay=2.5, harmonics=((1, 1.0), (2, 0.3)),
                 wrap=True)
        for k in range(4):  # soft off-beat chord stabs
            for n in chords[ci]:
                add_tone(b, t0 + (k + 0.5) * beat, 0.35, note_freq(n), 0.06, decay=9, harmonics=MARIMBA, wrap=True)
        phrase = phrases[ci] if bar < 8 else phrases[(ci + 2) % 4]
        for k, deg in enumerate(phrase):
            if deg is None:
                continue
            n = scale[deg] + (12 if 4 <= bar < 8 else 0)  # the middle four bars an octave up
            add_tone(b, t0 + k * 0.5 * beat, 0.6, note_freq(n), 0.16, decay=5, harmonics=MARIMBA, wrap=True)
        tick = noise(int(0.02 * RATE), rng, lp=0.9, hp=0.4)
        for k in range(8):
            n0 = int((t0 + k * 0.5 * beat) * RATE)
            amp = 0.05 if k % 2 else 0.08
            for i, x in enumerate(tick):
                b[(n0 + i) % len(b)] += amp * x * math.exp(-200 * i / RATE)
    # The piece is a circle (every tone wraps); cut it just before the first
    # downbeat, where the last bar's tail runs on, so the file ends and
    # starts at the same level and the wrap is an ordinary step.
    return cut_at_zero_crossing(normalise(b, 0.55), near=len(b) - int(0.03 * RATE))


# The music, the loops and the long effects are stored as MP3: lame's
# variable bitrate at quality 5 (36 to 59 kbit/s, the music 42, for these
# mono 22.05 kHz sounds), well above what a phone speaker tells apart from the PCM. lame
# records its encoder delay and padding in the file's first frame, so a
# decoder that reads it (mpg123 on the desktop, Chromium's decodeAudioData
# on the web page) gives back exactly the samples that went in and a loop
# wraps where it did as a WAV.
# The short effects stay WAV: a few kilobytes, heard at once.
# A file's name is the one the game asks for (most end in .wav, the shimmer
# in .mp3), whatever it holds: the desktop's mixer, the browser and the
# checks tell MP3 from WAV by the file's first bytes.
MP3_QUALITY = "5"
MP3_NAMES = {"BGM.wav", "Sfx/Mask_Rub.wav", "Sfx/Towel_Rub.wav", "Sfx/Soap_Rubbing.wav", "Sfx/trimmer_cutting.wav",
             "Sfx/Shower.wav", "Sfx/Comb.wav", "Sfx/Applause_Audiance.wav", "Sfx/Shampoo_Pour.wav",
             "Sfx/Shimmer.mp3"}


def write_mp3(path, b):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "sound.wav")
        write_wav(wav, b)
        subprocess.run(["lame", "--quiet", "-V", MP3_QUALITY, "--resample", str(RATE / 1000.0), "-m", "m",
                        wav, path], check=True)


def write_all(out):
    snd = os.path.join(out, "Sounds")
    recipes = {
        "BGM.wav": bgm, "Pointer.wav": pointer_sound, "camera_shutter.wav": camera_shutter,
        "Sfx/Click.wav": click, "Sfx/Applause_Audiance.wav": applause,
        "Sfx/Mask_Rub.wav": lambda: rub_loop(1.5, 2.0, 0.08, 61, depth=0.5),
        # the swell's flat top on the wrap, so its two sides are heard at one level
        "Sfx/Towel_Rub.wav": lambda: rub_loop(1.2, 2.5, 0.12, 62, depth=0.7, phase=math.pi / 2),
        "Sfx/Soap_Rubbing.wav": lambda: rub_loop(1.6, 2.5, 0.1, 63, depth=0.5, bubbles=10, phase=math.pi / 2),
        "Sfx/trimmer_cutting.wav": trimmer, "Sfx/wax_removing.wav": wax_off, "Sfx/Shower.wav": shower,
        "Sfx/Comb.wav": comb, "Sfx/Strip_Pick.wav": strip_pick, "Sfx/Shampoo_Pour.wav": shampoo_pour,
        "Sfx/Panel_Close.wav": panel_close, "Sfx/Shimmer.mp3": shimmer,
    }
    for k in range(3):
        recipes["Sfx/tweezer_hair_%d.wav" % k] = (lambda k=k: tweezer(k))
    for name, fn in recipes.items():
        b = fn()
        b = b if name == "BGM.wav" else at_level(b)
        path = os.path.join(snd, name)
        if name in MP3_NAMES:
            write_mp3(path, b)
        else:
            write_wav(path, b)
        print("sound", "Sounds/" + name)
