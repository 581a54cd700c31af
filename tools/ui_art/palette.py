"""The colours and outline widths every UI picture, sticker and background shares."""

OUT = "#4a2f4f"          # plum outline shared by every picture
OUT_SOFT = "#7a5a80"     # lighter plum for inner details
WHITE = "#fffdfb"
BLUSH = "#ff8fb1"
# The raspberry of the headers, buttons and ribbons that carry white text: light, deep, and the
# band under them. White on any of its shades where text sits stays above 4.5 : 1.
BERRY = ("#c4407f", "#a8336e", "#86295a")

ISW = 4.5      # glyph outline width on the icons
BW = 7         # outline width on the big canvases
# The icons' candy buttons: light, base and shade.
PAL = {
    "pink": ("#ffe0ee", "#ffa3cb", "#ec74a8"),
    "mint": ("#dcf9e9", "#94e2b8", "#55bf8a"),
    "sky": ("#ddf2ff", "#94d3f7", "#56a9da"),
    "lav": ("#ece3ff", "#bea9f5", "#8f76d8"),
    "peach": ("#ffeadb", "#ffc195", "#ef9357"),
    "gold": ("#fff6c2", "#ffd65e", "#e6a62a"),
    "coral": ("#ffe0e0", "#ff9d9d", "#e4636f"),
    "grey": ("#f1edf4", "#cdc4d8", "#9d92ab"),
    "tab": ("#ffffff", "#ffe6f2", "#f3b6d2"),
}
