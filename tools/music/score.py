"""A small score builder: note names, chords, melody text, accompaniment patterns, drum grids.

Time inside a bar is counted in eighth notes (4/4 bar = 8 eighths). Melody text is a list
of "pitch:length" tokens with bars separated by "|", e.g. "G4:1 C5:1 E5:2 r:4 | ...";
lengths may be fractions ("2/3" for a triplet eighth). Every bar is checked to add up.
"""
import random
from fractions import Fraction

from . import smf

EIGHTH = smf.TICKS_PER_QUARTER // 2
BAR_EIGHTHS = 8

_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORD_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
}


def pitch_class(name):
    pc = _PC[name[0]]
    for acc in name[1:]:
        pc += {"#": 1, "b": -1}[acc]
    return pc % 12


def note_number(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58."""
    i = 1
    while i < len(name) and name[i] in "#b":
        i += 1
    octave = int(name[i:])
    base = _PC[name[0]] + sum({"#": 1, "b": -1}[a] for a in name[1:i])
    return 12 * (octave + 1) + base


class Chord:
    def __init__(self, symbol):
        self.symbol = symbol
        head, _, bass = symbol.partition("/")
        i = 1
        while i < len(head) and head[i] in "#b":
            i += 1
        self.root = pitch_class(head[:i])
        quality = head[i:]
        if quality not in CHORD_QUALITIES:
            raise ValueError(f"unknown chord quality in {symbol!r}")
        self.intervals = CHORD_QUALITIES[quality]
        self.bass = pitch_class(bass) if bass else self.root

    def tones(self):
        return [(self.root + i) % 12 for i in self.intervals]

    def fifth(self):
        return (self.root + 7) % 12


def nearest(pc, center):
    """The pitch with pitch class pc closest to center."""
    base = center - ((center - pc) % 12)
    return base if center - base <= 6 else base + 12


def voicing(chord, center, count=3):
    """Close voicing of the chord's first `count` tones, each placed near `center`."""
    tones = chord.tones()[:count]
    return sorted(nearest(pc, center) for pc in tones)


def parse_bars(text):
    """Melody text -> list of bars, each a list of (pitch or None, Fraction length in eighths)."""
    bars = []
    for bar_text in text.split("|"):
        tokens = bar_text.split()
        if not tokens:
            continue
        bar = []
        for tok in tokens:
            name, _, length = tok.partition(":")
            length = Fraction(length) if length else Fraction(1)
            bar.append((None if name == "r" else name, length))
        total = sum(l for _, l in bar)
        if total != BAR_EIGHTHS:
            raise ValueError(f"bar {bar_text.strip()!r} lasts {total} eighths, not {BAR_EIGHTHS}")
        bars.append(bar)
    return bars


class Score:
    """Collects notes for one loop of a piece."""

    def __init__(self, bpm, bars, transpose=0, seed=1):
        self.tempo_us = round(60_000_000 / bpm)
        self.bars = bars
        self.transpose = transpose
        self.channels = {}
        self.notes = []
        self.rng = random.Random(seed)
        self.chords = [None] * bars  # per bar: list of (start eighth, length eighths, Chord)

    @property
    def loop_ticks(self):
        return self.bars * BAR_EIGHTHS * EIGHTH

    def instrument(self, name, channel, program, volume=100, pan=64, reverb=30):
        self.channels[channel] = dict(name=name, program=program, volume=volume, pan=pan,
                                      reverb=reverb)
        return channel

    # --- time helpers -------------------------------------------------------------
    @staticmethod
    def tick(bar, eighth=0):
        return round((bar * BAR_EIGHTHS + Fraction(eighth)) * EIGHTH)

    def add(self, ch, start_tick, length_ticks, pitch, vel, transpose=True):
        if transpose and ch != 9:
            pitch += self.transpose
        vel = vel + self.rng.randint(-5, 5)
        self.notes.append((ch, int(start_tick), max(1, int(length_ticks)), pitch, vel))

    def _accent(self, pos):
        """Velocity offset by position in the bar (eighths): strong downbeats, light offbeats."""
        if pos == 0:
            return 10
        if pos == 4:
            return 6
        if pos % 2 == 0:
            return 2
        return -4

    # --- harmony ------------------------------------------------------------------
    def set_chords(self, first_bar, text):
        """'C G Am Dm,G' : one symbol per bar, or two split by a comma (half a bar each)."""
        for i, item in enumerate(text.split()):
            parts = item.split(",")
            share = Fraction(BAR_EIGHTHS, len(parts))
            self.chords[first_bar + i] = [(share * k, share, Chord(p)) for k, p in enumerate(parts)]

    def chord_spans(self, first_bar, count):
        for bar in range(first_bar, first_bar + count):
            for start, length, chord in self.chords[bar]:
                yield bar, start, length, chord

    # --- parts --------------------------------------------------------------------
    def melody(self, ch, first_bar, text, vel=90, gate=0.92, shift=0):
        for b, bar in enumerate(parse_bars(text)):
            pos = Fraction(0)
            for name, length in bar:
                if name is not None:
                    pitch = note_number(name) + shift
                    accent = self._accent(pos) if pos.denominator == 1 else -2
                    self.add(ch, self.tick(first_bar + b, pos),
                             length * EIGHTH * gate, pitch, vel + accent)
                pos += length

    def bass(self, ch, first_bar, count, pattern, vel=92, low=40):
        """pattern: list of (eighth, degree, length) per 8-eighth bar; degree R/3/5/8.
        Half-bar chords use the events that fall in the first half of the pattern."""
        for bar, start, length, chord in self.chord_spans(first_bar, count):
            root = low + ((chord.bass - low) % 12)
            third = root + ((chord.intervals[1]) % 12)
            fifth = root + 7
            degrees = {"R": root, "3": third, "5": fifth, "8": root + 12, "-5": fifth - 12}
            for pos, deg, ln in pattern:
                if pos >= length:
                    continue
                self.add(ch, self.tick(bar, start + pos), ln * EIGHTH, degrees[deg],
                         vel + self._accent((start + pos) % 8))

    def stabs(self, ch, first_bar, count, positions, center=66, vel=70, length=0.5, notes=3):
        for bar, start, span, chord in self.chord_spans(first_bar, count):
            for pos in positions:
                if pos >= span:
                    continue
                for p in voicing(chord, center, notes):
                    self.add(ch, self.tick(bar, start + pos), length * EIGHTH, p, vel)

    def arpeggio(self, ch, first_bar, count, order, center=62, vel=68, step=1, gate=0.9):
        """order: indexes into [root, 3rd, 5th, root+12, 3rd+12, 5th+12] played every `step`
        eighths, restarting on each chord."""
        for bar, start, span, chord in self.chord_spans(first_bar, count):
            root = nearest(chord.root, center - 4)
            iv = list(chord.intervals[:3])
            ladder = [root + i for i in iv] + [root + 12 + i for i in iv]
            pos, k = Fraction(0), 0
            while pos < span:
                p = ladder[order[k % len(order)]]
                self.add(ch, self.tick(bar, start + pos), step * EIGHTH * gate, p,
                         vel + self._accent((start + pos) % 8) // 2)
                pos += Fraction(step)
                k += 1

    def pad(self, ch, first_bar, count, center=64, vel=55, notes=4, legato=1.0):
        for bar, start, span, chord in self.chord_spans(first_bar, count):
            for p in voicing(chord, center, notes):
                self.add(ch, self.tick(bar, start), span * EIGHTH * legato, p, vel)

    def drums(self, first_bar, count, grid, scale=1.0, ch=9):
        """grid: {gm_drum_note: 16-step string}; '.' rest, 'o' soft, 'x' normal, 'X' accent."""
        levels = {"o": 48, "x": 78, "X": 108}
        for bar in range(first_bar, first_bar + count):
            for note, steps in grid.items():
                if len(steps) != 16:
                    raise ValueError(f"drum grid for {note} needs 16 steps: {steps!r}")
                for i, c in enumerate(steps):
                    if c in levels:
                        self.add(ch, self.tick(bar, Fraction(i, 2)), EIGHTH // 2, note,
                                 levels[c] * scale, transpose=False)

    # --- output -------------------------------------------------------------------
    def write_midi(self, path, repeats, tail_seconds):
        """Write the loop `repeats` times back to back, then `tail_seconds` of silence."""
        loop = self.loop_ticks
        notes = []
        for r in range(repeats):
            for (ch, start, length, pitch, vel) in self.notes:
                notes.append((ch, start + r * loop, length, pitch, vel))
        notes = _trim_overlaps(notes)
        tail_ticks = round(tail_seconds * 1_000_000 / self.tempo_us * smf.TICKS_PER_QUARTER)
        smf.write(path, self.tempo_us, self.channels, notes, repeats * loop + tail_ticks)

    def loop_frames(self, rate):
        """Exact loop length in audio frames (must be a whole number for a clean loop)."""
        seconds = Fraction(self.loop_ticks, smf.TICKS_PER_QUARTER) * Fraction(self.tempo_us, 1_000_000)
        frames = seconds * rate
        # fluidsynth starts notes on 64-frame block boundaries; a loop that is a whole
        # number of blocks gets identical timing on every pass.
        if frames.denominator != 1 or frames % 64:
            raise ValueError(f"loop of {float(seconds)} s is not a whole number of "
                             f"64-frame blocks at {rate} Hz; pick another tempo or length")
        return int(frames)


def _trim_overlaps(notes):
    """A repeated pitch on one channel must end before it starts again, or the first
    note-off would cut the second note."""
    by_key = {}
    for n in notes:
        by_key.setdefault((n[0], n[3]), []).append(n)
    out = []
    for group in by_key.values():
        group.sort(key=lambda n: n[1])
        for i, (ch, start, length, pitch, vel) in enumerate(group):
            if i + 1 < len(group):
                gap = group[i + 1][1] - start
                if gap <= 0:
                    continue  # same note twice at once: keep one
                length = min(length, gap - 1) if gap > 1 else 1
            out.append((ch, start, length, pitch, vel))
    return out
