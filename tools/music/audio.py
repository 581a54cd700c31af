"""Rendering and loop preparation: fluidsynth -> float frames -> one clean loop -> OGG."""
import array
import math
import random
import struct
import subprocess
import sys
import wave

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def render(midi_path, raw_path, gain=0.5):
    """Render a MIDI file to interleaved stereo float32 frames. Chorus is off (its LFO
    would not repeat with the loop); a small room reverb is kept."""
    cmd = ["fluidsynth", "-n", "-i", "-q", "-r", str(RATE), "-g", str(gain),
           "-R", "1", "-C", "0",
           "-o", "synth.reverb.room-size=0.3", "-o", "synth.reverb.damp=0.4",
           "-o", "synth.reverb.width=0.8", "-o", "synth.reverb.level=0.6",
           "-F", raw_path, "-T", "raw", "-O", "float", "-E", "little",
           SOUNDFONT, midi_path]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    samples = array.array("f")
    with open(raw_path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def cut_loop(samples, loop_frames, fade_frames=2048):
    """The piece was rendered three times in a row; keep the middle pass. It starts with
    the release and reverb of the previous pass's ending, exactly what the loop's own
    ending leaves behind, so end -> start is continuous. As a safeguard the last
    fade_frames are blended into the frames that precede the middle pass in the render,
    so the final frame leads sample-exactly into the first one."""
    start = loop_frames * 2
    end = start + loop_frames * 2
    if end > len(samples):
        raise RuntimeError("render is shorter than expected")
    out = samples[start:end]
    n = fade_frames * 2
    before = samples[start - n:start]
    base = len(out) - n
    for i in range(n):
        w = 0.5 - 0.5 * math.cos(math.pi * (i // 2 + 1) / fade_frames)  # 0 -> 1
        out[base + i] = out[base + i] * (1.0 - w) + before[i] * w
    return out


def pass_difference_db(samples, loop_frames, at_frame, length=22050):
    """How different two passes of the loop sound at the same spot, in dB relative to the
    signal: a check that the render repeats exactly."""
    a = samples[(loop_frames + at_frame) * 2:(loop_frames + at_frame + length) * 2]
    b = samples[(2 * loop_frames + at_frame) * 2:(2 * loop_frames + at_frame + length) * 2]
    diff = sum((x - y) ** 2 for x, y in zip(a, b))
    level = sum(x * x for x in a)
    return 10 * math.log10(diff / level) if diff > 0 and level > 0 else float("-inf")


def peak(samples):
    return max(max(samples), -min(samples))


def dbfs(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def write_wav16(path, samples, gain, seed=1):
    """Scale and write 16-bit stereo with triangular dither."""
    rng = random.Random(seed)
    rnd = rng.random
    ints = array.array("h", bytes(2 * len(samples)))
    scale = gain * 32767.0
    for i, v in enumerate(samples):
        x = v * scale + (rnd() - rnd())
        x = int(round(x))
        ints[i] = 32767 if x > 32767 else (-32768 if x < -32768 else x)
    if sys.byteorder != "little":
        ints.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(ints.tobytes())


def encode(wav_path, ogg_path, title, loop_frames, quality=3):
    """LOOPSTART/LOOPLENGTH tags let SDL_mixer loop sample-exactly; a fixed stream serial
    keeps rebuilt files byte-identical."""
    serial = sum(title.encode()) * 7919
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial),
                    "-t", title, "-a", "Glimmer Squad",
                    "-c", "LOOPSTART=0", "-c", f"LOOPLENGTH={loop_frames}",
                    "-o", ogg_path, wav_path], check=True)


def read_ogg(ogg_path, tmp_wav):
    subprocess.run(["oggdec", "-Q", "-o", tmp_wav, ogg_path], check=True)
    with wave.open(tmp_wav, "rb") as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2
        rate = w.getframerate()
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    return rate, data


def loop_report(rate, data):
    """Measurements of a decoded loop: length, peak, loudness and the size of the jump
    from the last frame back to the first compared with ordinary frame-to-frame steps."""
    frames = len(data) // 2
    pk = max(max(data), -min(data)) / 32768.0
    rms = math.sqrt(sum(v * v for v in data[::7]) / len(data[::7])) / 32768.0
    steps = sorted(abs(data[i + 2] - data[i]) for i in range(0, len(data) - 2, 97))
    typical = steps[len(steps) // 2]
    p99 = steps[int(len(steps) * 0.99)]
    jump = max(abs(data[0] - data[-2]), abs(data[1] - data[-1]))
    win = rate // 100  # 10 ms

    def level(chunk):
        return math.sqrt(sum(v * v for v in chunk) / len(chunk)) / 32768.0

    head, tail = level(data[:win * 2]), level(data[-win * 2:])
    return dict(seconds=frames / rate, frames=frames, peak_dbfs=dbfs(pk), rms_dbfs=dbfs(rms),
                loop_jump=jump, median_step=typical, p99_step=p99,
                head_10ms_dbfs=dbfs(head), tail_10ms_dbfs=dbfs(tail))
