"""Keeping looks: the photo-album button, the popups' boards, the gallery's board and cards."""
from .icons import button
from .palette import ISW, OUT_SOFT, WHITE
from .panels import wardrobe
from .shapes import heart_d, round_poly
from .svg import circle, doc, lin, path, rect, write


def album_glyph():
    """A little camera with a heart on its lens: save to the photo album."""
    return "\n".join([
        path(round_poly([(46, 40), (54, 30), (74, 30), (82, 40)], 0.2), fill=WHITE, sw=ISW),
        rect(24, 40, 80, 56, 12, fill=WHITE, sw=ISW),
        circle(64, 68, 20, fill="#cdeeff", sw=ISW),
        path(heart_d(64, 70, 16), fill="#ff8fbf", sw=3),
        circle(92, 50, 4.5, fill="#ffd65e", sw=3),
        path("M 34 50 L 42 50", sw=4, stroke=OUT_SOFT)])


# Where a stored look's picture sits on its gallery card (assets/scenes/Gallery.json places
# the look, the screen it was made on scaled down, on the same rectangle).
LOOK_PHOTO = (18, 16, 336, 189)


def look_card(w=372, h=227, photo=LOOK_PHOTO):
    """The frame of one stored look in the gallery: a card around the look's picture."""
    defs = [lin("lc", 0, 8, 0, h - 8, [(0, "#ffffff"), (0.7, "#fff4fa"), (1, "#fde3f0")])]
    px, py, pw, ph = photo
    b = [rect(8, 14, w - 16, h - 22, 18, fill="#efc6dc", sw=0),
         rect(8, 8, w - 16, h - 24, 18, fill="url(#lc)", sw=0),
         rect(px - 2, py - 2, pw + 4, ph + 4, 3, sw=4),
         rect(8, 8, w - 16, h - 16, 18, sw=6)]
    return doc(w, h, "\n".join(b), defs)


def write_looks_art():
    defs, base = button("peach", "album")
    write("assets/ui/album.svg", doc(128, 128, "\n".join([base, album_glyph()]), defs))
    write("assets/ui/sheet.svg", wardrobe(560, 720))
    write("assets/ui/galleryboard.svg", wardrobe(1640, 860))
    write("assets/ui/lookcard.svg", look_card())
