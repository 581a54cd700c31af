"""Minimal Standard MIDI File (format 1) writer.

Only what our scores need: one tempo, one time signature, one track per channel with
program / controller setup at tick 0, and note on/off pairs.
"""
import struct

TICKS_PER_QUARTER = 480


def _vlq(value):
    """Variable-length quantity used for delta times."""
    if value < 0:
        raise ValueError("negative delta time")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _meta(kind, data):
    return bytes([0xFF, kind]) + _vlq(len(data)) + data


def _track_chunk(events):
    """events: list of (tick, order, bytes). Sorted by tick, then order (note-offs first)."""
    body = bytearray()
    last = 0
    for tick, _order, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += _vlq(tick - last) + data
        last = tick
    body += _vlq(0) + _meta(0x2F, b"")
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write(path, tempo_us, channels, notes, end_tick, time_signature=(4, 4)):
    """Write a format-1 MIDI file.

    channels: {channel: dict(name, program, volume, pan, reverb)}
    notes:    list of (channel, start_tick, length_ticks, pitch, velocity)
    end_tick: a silent controller event is placed here so players keep running until it
              (fluidsynth stops rendering at the last event).
    """
    num, den = time_signature
    conductor = [
        (0, 0, _meta(0x03, b"Glimmer Squad")),
        (0, 1, _meta(0x51, struct.pack(">I", tempo_us)[1:])),
        (0, 2, _meta(0x58, bytes([num, den.bit_length() - 1, 24, 8]))),
        # Harmless "undefined" controller on the last channel marks the end of the render.
        (end_tick, 3, bytes([0xB0 | 15, 0x6E, 0])),
    ]
    chunks = [_track_chunk(conductor)]
    for ch in sorted(channels):
        setup = channels[ch]
        status_cc = 0xB0 | ch
        ev = [(0, 0, _meta(0x03, setup["name"].encode("ascii")))]
        ev.append((0, 1, bytes([status_cc, 121, 0])))  # reset controllers
        if ch != 9:
            ev.append((0, 2, bytes([0xC0 | ch, setup["program"]])))
        for order, (cc, val) in enumerate(
            [(7, setup.get("volume", 100)), (10, setup.get("pan", 64)),
             (91, setup.get("reverb", 30)), (93, 0), (11, 127)], start=3):
            ev.append((0, order, bytes([status_cc, cc, max(0, min(127, int(val)))])))
        for (nch, start, length, pitch, vel) in notes:
            if nch != ch:
                continue
            if not (0 <= pitch <= 127):
                raise ValueError(f"pitch {pitch} out of range on channel {ch}")
            vel = max(1, min(127, int(vel)))
            # order 10 for note-off sorts before note-on (order 20) at the same tick.
            ev.append((start, 20, bytes([0x90 | ch, pitch, vel])))
            ev.append((start + max(1, length), 10, bytes([0x80 | ch, pitch, 0])))
        chunks.append(_track_chunk(ev))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_QUARTER)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))
