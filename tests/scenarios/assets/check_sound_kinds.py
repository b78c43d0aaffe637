#!/usr/bin/env python3
"""The checks' sound sniffer (tests/support/sound_files.py), which the asset
and sound checks trust to tell MP3 data from WAV data whatever the name:
lame's own output and a WAV each under either name, an MP3 behind an ID3
tag, and headers that only look like one of them.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import sound_files  # noqa: E402


def write_wav(path):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(bytes(range(256)) * 40)


def main():
    errors = []
    with tempfile.TemporaryDirectory() as d:
        def at(name):
            return os.path.join(d, name)
        write_wav(at("pcm.wav"))
        shutil.copy(at("pcm.wav"), at("pcm.mp3"))
        subprocess.run(["lame", "--quiet", "-V", "5", at("pcm.wav"), at("lame.mp3")], check=True)
        shutil.copy(at("lame.mp3"), at("lame.wav"))
        frame = open(at("lame.mp3"), "rb").read()
        # ID3v2 header, then a 300-byte tag (its size in 7-bit bytes)
        open(at("tagged.wav"), "wb").write(b"ID3\x03\x00\x00\x00\x00\x02\x2c" + b"\x00" * 300 + frame)
        fakes = {
            "riff-not-wave.wav": b"RIFF\x10\x00\x00\x00AVI LIST" + b"\x00" * 32,
            "sync-layer-2.mp3": b"\xff\xfd\x90\x00" + b"\x00" * 32,
            "sync-bad-bitrate.mp3": b"\xff\xfb\xf0\x00" + b"\x00" * 32,
            "sync-bad-rate.mp3": b"\xff\xfb\x9c\x00" + b"\x00" * 32,
            "tag-then-noise.wav": b"ID3\x03\x00\x00\x00\x00\x00\x04" + b"\x00" * 4 + b"noise" * 8,
            "text.wav": b"not a sound at all, only words" * 4,
            "empty.mp3": b"",
        }
        for name, data in fakes.items():
            open(at(name), "wb").write(data)
        cases = [("pcm.wav", "wav"), ("pcm.mp3", "wav"), ("lame.mp3", "mp3"), ("lame.wav", "mp3"),
                 ("tagged.wav", "mp3")] + [(name, None) for name in fakes]
        for name, want in cases:
            got = sound_files.kind(at(name))
            print("sound kind %-22s %s" % (name, got))
            if got != want:
                errors.append("%s: told %r, holds %r" % (name, got, want))
        a, _ = sound_files.samples(at("lame.wav"))
        b, _ = sound_files.samples(at("lame.mp3"))
        if a != b:
            errors.append("lame.wav decodes to other samples than the same data named lame.mp3")
    for e in errors:
        print("sound kinds:", e)
    print("sound kinds: %s" % ("failed" if errors else "every file told by its content"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
