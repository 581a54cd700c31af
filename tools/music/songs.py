"""The two pieces of Glimmer Squad, composed for the game.

Both are written in C major and transposed on output. Chord and melody text follow the
conventions in score.py. Each piece is one seamless loop: its last bar leads back into
its first.
"""
from .score import Score

# General MIDI drum notes
KICK, STICK, SNARE, CLAP = 36, 37, 38, 39
HAT, OPEN_HAT, CRASH, TAMB = 42, 46, 49, 54
SHAKER, TRIANGLE = 70, 81
TOM_HI, TOM_HMID, TOM_LMID, TOM_LOW = 50, 48, 47, 45


def main_theme():
    """Light, bouncy dressing-room music: 40 bars at 120 bpm (80 s), in D major."""
    s = Score(bpm=120, bars=40, transpose=2, seed=7)
    celesta = s.instrument("Celesta", 0, 8, volume=112, pan=60, reverb=40)
    glock = s.instrument("Glockenspiel", 1, 9, volume=92, pan=76, reverb=40)
    lead_marimba = s.instrument("Marimba lead", 2, 12, volume=100, pan=64, reverb=30)
    flute = s.instrument("Flute", 3, 73, volume=100, pan=64, reverb=45)
    vibes = s.instrument("Vibraphone", 4, 11, volume=122, pan=64, reverb=45)
    marimba = s.instrument("Marimba", 5, 12, volume=84, pan=40, reverb=25)
    pizz = s.instrument("Pizzicato", 6, 45, volume=82, pan=88, reverb=30)
    bass = s.instrument("Bass", 7, 32, volume=92, pan=64, reverb=10)
    harp = s.instrument("Harp", 8, 46, volume=88, pan=44, reverb=35)
    strings = s.instrument("Strings", 10, 48, volume=60, pan=70, reverb=50)
    s.instrument("Drums", 9, 0, volume=88, pan=64, reverb=20)

    INTRO, A1, A2, B, A3, BRIDGE = 0, 4, 12, 20, 28, 36

    s.set_chords(INTRO, "C Am F G")
    s.set_chords(A1, "C G Am Em F C F G")
    s.set_chords(A2, "C G Am Em F C F,G C")
    s.set_chords(B, "F G Em Am Dm G C G")
    s.set_chords(A3, "C G Am Em F C F,G C")
    s.set_chords(BRIDGE, "Am F Dm G7")

    theme_head = (
        "G4:1 C5:1 E5:2 D5:1 C5:1 E5:2 | D5:1 B4:1 G4:2 r:1 G4:1 B4:1 D5:1 |"
        "C5:1 E5:1 A5:2 G5:1 E5:1 C5:2 | B4:3 G4:1 E4:2 r:1 G4:1 |"
        "A4:1 C5:1 F5:2 E5:1 F5:1 A5:2 | G5:2 E5:1 C5:1 G5:2 E5:2 |")
    open_end = "F5:1 E5:1 D5:1 C5:1 A4:2 C5:2 | D5:3 B4:1 G4:2 r:2"
    closed_end = "F5:1 E5:1 D5:1 C5:1 D5:2 B4:2 | C5:4 r:2 F5:1 G5:1"
    hook = ("r:4 G5:1 A5:1 C6:2 | r:4 E5:1 G5:1 A5:2 | r:4 F5:1 A5:1 C6:2 |"
            "B5:2 D6:2 G5:2 r:2")
    b_tune = (
        "A5:3 G5:1 F5:2 C5:2 | D5:2 G5:2 B5:2 A5:1 G5:1 | G5:3 E5:1 B4:2 E5:2 |"
        "C5:2 E5:2 A5:2 C6:2 | D6:3 C6:1 A5:2 F5:2 | G5:2 B5:2 D6:2 B5:1 G5:1 |"
        "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2 | F5:2 E5:1 D5:1 B4:2 D5:1 r:1")
    bridge_tune = (
        "E5:2 A5:2 C6:3 B5:1 | A5:2 F5:2 C5:2 F5:2 | A5:2 F5:1 D5:1 F5:2 A5:2 |"
        "G5:3 F5:1 D5:2 B4:2")

    # Melodies
    s.melody(celesta, INTRO, hook, vel=84)
    s.melody(celesta, A1, theme_head + open_end, vel=96)
    s.melody(celesta, A2, theme_head + closed_end, vel=92)
    s.melody(glock, A2, theme_head + closed_end, vel=70, gate=0.6)
    s.melody(flute, B, b_tune, vel=92, gate=0.88)
    s.melody(pizz, B, b_tune, vel=58, shift=-12)
    s.melody(lead_marimba, A3, theme_head + closed_end, vel=104, gate=0.8)
    s.melody(celesta, A3, theme_head + closed_end, vel=78, shift=12)
    s.melody(vibes, BRIDGE, bridge_tune, vel=100, gate=0.95)

    # Bass: bouncy root / octave / fifth
    bounce = [(0, "R", 1.6), (3, "R", 0.8), (4, "5", 1.6), (6, "8", 0.8)]
    half = [(0, "R", 1.6), (2, "5", 1.6)]
    walk = [(0, "R", 3.2), (4, "5", 1.6), (6, "R", 1.6)]
    s.bass(bass, INTRO, 4, bounce)
    for start in (A1, A2, B, A3):
        for bar in range(start, start + 8):
            pattern = half if len(s.chords[bar]) > 1 else bounce
            s.bass(bass, bar, 1, pattern)
    s.bass(bass, BRIDGE, 4, walk, vel=84)

    # Marimba arpeggios under everything but the B section (harp there)
    up_down = [0, 1, 2, 3, 4, 3, 2, 1]
    s.arpeggio(marimba, INTRO, 4, up_down, vel=74)
    s.arpeggio(marimba, A1, 16, up_down, vel=62)
    s.arpeggio(harp, B, 8, [0, 2, 4, 5, 3, 1], step=1, vel=58, center=64)
    s.arpeggio(marimba, A3, 8, up_down, vel=56)
    s.arpeggio(harp, BRIDGE, 4, [0, 1, 2, 3, 4, 5, 4, 3], vel=56, center=62)

    # Offbeat pizzicato chords (the "bounce")
    offbeats = [1, 3, 5, 7]
    s.stabs(pizz, INTRO + 2, 2, offbeats, vel=60)
    s.stabs(pizz, A1, 16, offbeats, vel=64)
    s.stabs(pizz, A3, 8, offbeats, vel=68)
    s.stabs(pizz, BRIDGE, 4, [2, 6], vel=52)

    # Soft string bed in B and the bridge
    s.pad(strings, B, 8, center=62, vel=52)
    s.pad(strings, BRIDGE, 4, center=60, vel=56)

    # Drums
    light = {KICK: "x.......x.......", STICK: "....x.......x...", HAT: "o.x.o.x.o.x.o.x."}
    full = {KICK: "x.......x.....o.", STICK: "....x.......x...", CLAP: "....o.......o...",
            HAT: "o.x.o.x.o.x.o.x.", SHAKER: ".o.o.o.o.o.o.o.o"}
    b_groove = {KICK: "x.......x.......", CLAP: "....x.......x...", SNARE: "....o.......o...",
                HAT: "o.x.o.x.o.x.o.x.", TAMB: "..o...o...o...o."}
    soft = {KICK: "x.......o.......", STICK: "....o.......o...", SHAKER: "o.o.o.o.o.o.o.o."}
    fill = {KICK: "x.......x.......", STICK: "....x...........", HAT: "o.x.o.x.........",
            TOM_HI: "........x.x.....", TOM_HMID: "............x...", TOM_LOW: "..............x."}
    s.drums(INTRO, 3, light, scale=0.9)
    s.drums(INTRO + 3, 1, fill, scale=0.8)
    s.drums(A1, 7, light)
    s.drums(A1 + 7, 1, fill, scale=0.9)
    s.drums(A2, 8, full)
    s.drums(B, 7, b_groove)
    s.drums(B + 7, 1, fill)
    s.drums(A3, 8, full)
    s.drums(BRIDGE, 3, soft)
    s.drums(BRIDGE + 3, 1, fill, scale=0.8)
    for bar in (A1, B, A3):
        s.drums(bar, 1, {CRASH: "x..............."}, scale=0.8)
    s.drums(INTRO, 1, {TRIANGLE: "x..............."}, scale=0.8)
    return s


def completion_fanfare():
    """Happy brass fanfare for a finished look: 16 bars at 120 bpm (32 s), in B-flat major."""
    s = Score(bpm=120, bars=16, transpose=-2, seed=11)
    trumpet = s.instrument("Trumpet", 0, 56, volume=112, pan=64, reverb=45)
    brass = s.instrument("Brass section", 1, 61, volume=88, pan=80, reverb=45)
    horns = s.instrument("Horns", 2, 60, volume=86, pan=44, reverb=50)
    strings = s.instrument("Strings", 3, 48, volume=78, pan=64, reverb=55)
    low = s.instrument("Trombone", 4, 57, volume=92, pan=56, reverb=35)
    timp = s.instrument("Timpani", 5, 47, volume=96, pan=64, reverb=40)
    glock = s.instrument("Glockenspiel", 6, 9, volume=86, pan=84, reverb=45)
    s.instrument("Drums", 9, 0, volume=84, pan=64, reverb=30)

    s.set_chords(0, "C F G C C Am F G C F Dm,G C F C Dm7 G7")

    tune = (
        # the call
        "G4:2/3 G4:2/3 G4:2/3 C5:2 E5:1 G5:3 | A5:3 G5:1 F5:2 A5:2 |"
        "G5:3/2 F5:1/2 E5:1 D5:1 G5:2 B4:2 | C5:1 E5:1 G5:1 C6:5 |"
        # the march
        "E5:3/2 F5:1/2 G5:2 E5:3/2 F5:1/2 G5:2 | A5:3/2 G5:1/2 E5:2 C5:2 E5:2 |"
        "F5:3/2 G5:1/2 A5:2 C6:2 A5:2 | G5:3 F5:1 E5:2 D5:2 |"
        "E5:3/2 F5:1/2 G5:2 C6:2 G5:2 | A5:3/2 G5:1/2 F5:2 A5:2 F5:2 |"
        "D5:2 F5:2 B5:2 D6:2 | C6:6 r:2 |"
        # the turn back to the call
        "C6:3 A5:1 F5:2 A5:2 | G5:3 E5:1 C5:2 E5:2 | F5:3 D5:1 A4:2 C5:2 |"
        "B4:2 D5:2 F5:2 D5:1 r:1")
    s.melody(trumpet, 0, tune, vel=100, gate=0.85)
    # glockenspiel sparkle an octave up on the second half of the march
    march2 = ("E5:3/2 F5:1/2 G5:2 C6:2 G5:2 | A5:3/2 G5:1/2 F5:2 A5:2 F5:2 |"
              "D5:2 F5:2 B5:2 D6:2 | C6:6 r:2")
    s.melody(glock, 8, march2, vel=72, gate=0.5, shift=12)

    # Brass section: long chords under the call, "pah" on 2 and 4 in the march
    s.stabs(brass, 0, 4, [0], center=64, vel=84, length=3.5, notes=3)
    s.stabs(brass, 4, 12, [2, 6], center=64, vel=74, length=1.2, notes=3)
    # Horns hold the chord's upper tones, strings shimmer on top
    s.pad(horns, 0, 16, center=57, vel=60, notes=3, legato=0.95)
    s.pad(strings, 0, 16, center=72, vel=58, notes=4)
    # Trombone "oom" on 1 and 3
    s.bass(low, 0, 16, [(0, "R", 1.8), (4, "5", 1.8)], vel=90, low=40)
    s.bass(low, 3, 1, [(0, "R", 1.8), (4, "5", 1.8), (6, "R", 1.0), (7, "3", 1.0)],
           vel=90, low=40)

    # Timpani: root and fifth; a roll into the loop point
    for bar in (0, 1, 2, 3, 11):
        s.bass(timp, bar, 1, [(0, "R", 1.5), (4, "-5", 1.5)], vel=96, low=43)
    for bar in (4, 8, 12):
        s.bass(timp, bar, 1, [(0, "R", 1.5)], vel=90, low=43)
    for i in range(8):  # sixteenth roll on G over the last two beats, growing louder
        s.add(timp, s.tick(15, 4 + i / 2), 110, 43, 60 + 6 * i)

    march = {KICK: "x.......x.......", SNARE: "..o.x..o..o.x.o.", HAT: "x.x.x.x.x.x.x.x."}
    call = {KICK: "x.......x.......", SNARE: "....x.......x...", TAMB: "x.x.x.x.x.x.x.x."}
    s.drums(0, 4, call, scale=0.85)
    s.drums(4, 11, march, scale=0.85)
    s.drums(15, 1, {KICK: "x.......x.......", SNARE: "....x...oooxxxXX", HAT: "x.x.x.x........."},
            scale=0.9)
    for bar in (0, 4, 8, 12):
        s.drums(bar, 1, {CRASH: "X..............."}, scale=0.75)
    return s


SONGS = {
    "main": main_theme,
    "complete": completion_fanfare,
}
