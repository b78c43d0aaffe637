"""What a sound file of the game holds, told by its first bytes, never by its
name: the art tool stores MP3 data under names that end in .wav where that
is the name the game asks for.

    kind(path)      -> "wav", "mp3" or None
    samples(path)   -> (mono 16-bit samples, rate); MP3 as lame decodes it
"""
import os
import struct
import subprocess
import tempfile
import wave

# MPEG audio layer III frame header: sync, version, layer, bitrate, rate.
_BITRATE_FREE, _BITRATE_BAD, _RATE_BAD = 0, 15, 3


def _mp3_frame_at(head, at):
    if len(head) < at + 4 or head[at] != 0xFF or head[at + 1] & 0xE0 != 0xE0:
        return False
    version = (head[at + 1] >> 3) & 3
    layer = (head[at + 1] >> 1) & 3
    bitrate = head[at + 2] >> 4
    rate = (head[at + 2] >> 2) & 3
    return version != 1 and layer == 1 and bitrate not in (_BITRATE_FREE, _BITRATE_BAD) and rate != _RATE_BAD


def kind(path):
    with open(path, "rb") as f:
        head = f.read(12)
        if len(head) >= 12 and head[:4] == b"RIFF" and head[8:12] == b"WAVE":
            return "wav"
        at = 0
        if head[:3] == b"ID3" and len(head) >= 10:
            # a tag before the first frame: its size is 4 bytes of 7 bits
            at = 10 + ((head[6] << 21) | (head[7] << 14) | (head[8] << 7) | head[9])
            f.seek(at)
            head, at = f.read(4), 0
        return "mp3" if _mp3_frame_at(head, at) else None


def samples(path):
    what = kind(path)
    if what == "mp3":
        # --mp3input: lame goes by the name otherwise, and decodes MP3 data
        # named .wav through another path, one step off here and there
        with tempfile.TemporaryDirectory() as d:
            pcm = os.path.join(d, "decoded.wav")
            subprocess.run(["lame", "--quiet", "--mp3input", "--decode", path, pcm], check=True)
            return samples(pcm)
    if what != "wav":
        raise ValueError("%s: neither WAV nor MP3 data" % path)
    with wave.open(path) as w:
        frames = w.readframes(w.getnframes())
        ch, rate = w.getnchannels(), w.getframerate()
    return struct.unpack("<%dh" % (len(frames) // 2), frames)[::ch], rate
