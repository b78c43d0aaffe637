#!/usr/bin/env python3
"""Checks the sound files below Images/Sounds as a listener hears them.

    check_sounds.py SOURCE_DIR

A file is judged by what it holds, not by its name (most of the MP3 files
are named .wav): MP3 data as decoded (by lame, which like the game's
decoders drops the encoder's delay and padding that lame records in the
file), WAV data as it stands; a file that is neither is a fault, and so is
WAV data that is not 8- or 16-bit PCM (with MP3, what Android's players
decode on every phone).

- A loop wraps without a click: the step from its last sample back to its
  first is no larger than the steps the file itself takes (all but its
  steepest 1 %), and its first and last 20 ms are within 3 dB of each
  other, so the level does not drop away and jump back at the wrap.
- Effects are heard at one level: the RMS of every effect (every file but
  the music) is within 6 dB of their median.
- Every effect fits Android's SoundPool whole: at most 1 MB decoded.

Prints each file's figures, then one line per fault.
"""
import math
import os
import statistics
import sys
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from sound_files import kind, samples  # noqa: E402

MUSIC = "Sounds/BGM.wav"
LOOPS = [MUSIC, "Sounds/Sfx/Mask_Rub.wav", "Sounds/Sfx/Towel_Rub.wav", "Sounds/Sfx/trimmer_cutting.wav",
         "Sounds/Sfx/Shower.wav", "Sounds/Sfx/Soap_Rubbing.wav", "Sounds/Sfx/Comb.wav"]
SEAM_WINDOW_S = 0.02
SEAM_LEVEL_DB = 3.0
EFFECT_SPREAD_DB = 6.0
# MP3 (layer III, which the sniffer requires) and 8- or 16-bit PCM WAV are
# what Android's MediaPlayer and SoundPool decode on every version.
PHONE_PCM_BYTES = (1, 2)
# Android's SoundPool, which plays the effects there, keeps at most 1 MB of
# an effect decoded (16-bit samples) and cuts the rest off.
SOUNDPOOL_BYTES = 1 << 20


def pcm_width(path):
    """Bytes a sample of a WAV file, or None when it is not plain PCM."""
    try:
        with wave.open(path) as w:
            return w.getsampwidth()
    except wave.Error:
        return None


def db(rms):
    return 20 * math.log10(max(rms, 1e-3) / 32768.0)


def rms(s):
    return math.sqrt(sum(x * x for x in s) / max(1, len(s)))


def seam_figures(s, rate):
    """(seam step, the file's step range, level jump across the seam in dB)."""
    steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
    step_range = steps[int(0.99 * (len(steps) - 1))]
    n = int(SEAM_WINDOW_S * rate)
    return abs(s[0] - s[-1]), step_range, abs(db(rms(s[:n])) - db(rms(s[-n:])))


def check(root):
    errors = []
    for name in LOOPS:
        s, rate = samples(os.path.join(root, name))
        seam, step_range, level = seam_figures(s, rate)
        print("loop   %-34s seam step %5d, step range %5d, level across the seam %4.1f dB" %
              (name, seam, step_range, level))
        if seam > step_range:
            errors.append("%s: the wrap jumps by %d, beyond the file's own steps (%d): a click" %
                          (name, seam, step_range))
        if level > SEAM_LEVEL_DB:
            errors.append("%s: the level changes by %.1f dB across the wrap" % (name, level))

    effects = []
    for folder, _, files in sorted(os.walk(os.path.join(root, "Sounds"))):
        for f in sorted(files):
            name = os.path.relpath(os.path.join(folder, f), root)
            what = kind(os.path.join(root, name))
            if what is None:
                errors.append("%s: neither WAV nor MP3 data" % name)
            elif what == "wav" and pcm_width(os.path.join(root, name)) not in PHONE_PCM_BYTES:
                errors.append("%s: not 8- or 16-bit PCM, which every Android phone decodes" % name)
            elif name != MUSIC:
                s, _ = samples(os.path.join(root, name))
                effects.append((name, db(rms(s))))
                if 2 * len(s) > SOUNDPOOL_BYTES:
                    errors.append("%s: %d bytes decoded, beyond the %d SoundPool keeps of an effect on Android" %
                                  (name, 2 * len(s), SOUNDPOOL_BYTES))
    median = statistics.median(level for _, level in effects)
    for name, level in effects:
        print("effect %-34s RMS %6.1f dB (median %.1f)" % (name, level, median))
        if abs(level - median) > EFFECT_SPREAD_DB:
            errors.append("%s: RMS %.1f dB, %.1f dB from the effects' median" % (name, level, level - median))
    return errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(here)))
    errors = check(os.path.join(src, "Images"))
    for e in errors:
        print("sound check:", e)
    print("sound check: %s" % ("failed" if errors else "loops wrap cleanly, effects are level"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
