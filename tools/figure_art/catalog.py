"""The characters and the item lists of assets/catalog.json."""
import json

CHARACTERS = [
    ("Lily", "body1", {"DRESS": "d1", "SHOE": "s1", "NECKLACE": "n1", "HAIR": "h1"}),
    ("Mia", "body2", {"SHIRT": "sh1", "PANT": "p1", "SHOE": "s2", "BAG": "b1", "HAIR": "h2"}),
    ("Zoe", "body3", {"DRESS": "d2", "SHOE": "s3", "BAG": "b2", "HAIR": "h3"}),
    ("Ava", "body4", {"SHIRT": "sh2", "PANT": "p3", "SHOE": "s1", "NECKLACE": "n2", "HAIR": "h4"}),
    ("Nora", "body5", {"DRESS": "d4", "SHOE": "s2", "NECKLACE": "n1", "BAG": "b2", "HAIR": "h2"}),
    ("Ella", "body6", {"SHIRT": "sh3", "PANT": "p2", "SHOE": "s3", "NECKLACE": "n2", "HAIR": "h3"}),
]
SLOTS = ["BODY", "DRESS", "SHIRT", "PANT", "SHOE", "NECKLACE", "BAG", "HAIR"]
CATS = [  # category, folder, names, free count, canvas
    ("DRESS", "dresses", ["d%d" % i for i in range(1, 11)], 4, (600, 1200)),
    ("SHIRT", "shirts", ["sh%d" % i for i in range(1, 9)], 3, (600, 1200)),
    ("PANT", "pants", ["p%d" % i for i in range(1, 9)], 3, (600, 1200)),
    ("SHOE", "shoes", ["s%d" % i for i in range(1, 9)], 3, (600, 1200)),
    ("HAIR", "hairs", ["h%d" % i for i in range(1, 11)], 4, (600, 1200)),
    ("BAG", "bags", ["b%d" % i for i in range(1, 7)], 2, (600, 1200)),
    ("NECKLACE", "necklace", ["n%d" % i for i in range(1, 7)], 2, (600, 1200)),
    ("EXTRA", "extrass", ["e%d" % i for i in range(1, 13)], 6, (200, 200)),
    ("BG", "bg", ["bk%d" % i for i in range(1, 7)], 6, (1920, 1080)),
]


def catalog_text(old):
    """catalog.json with the item lists and characters; frames already present are kept."""
    old_frames = {}
    for cat, entry in (old.get("categories") or {}).items():
        for it in entry.get("items", []):
            if "frame" in it:
                old_frames[(cat, it.get("name"))] = it["frame"]
    lines = ["{", '  "characters": [']
    for i, (name, body, outfit) in enumerate(CHARACTERS):
        o = {s: None for s in SLOTS}
        o["BODY"] = body
        o.update(outfit)
        lines.append("    " + json.dumps({"name": name, "outfit": o}) +
                     ("," if i + 1 < len(CHARACTERS) else ""))
    lines.append("  ],")
    lines.append('  "body": {')
    lines.append('    "folder": "Deco\\\\body\\\\",')
    lines.append('    "items": ' + json.dumps([{"name": "body%d" % i} for i in range(1, 7)]))
    lines.append("  },")
    lines.append('  "categories": {')
    for ci, (cat, folder, names, free, (w, h)) in enumerate(CATS):
        lines.append('    "%s": {' % cat)
        lines.append('      "folder": %s,' % json.dumps("Deco\\%s\\" % folder))
        lines.append('      "items": [')
        for k, n in enumerate(names):
            it = {"name": n, "free": k < free, "frame": old_frames.get((cat, n), [0, 0, w, h])}
            lines.append("        " + json.dumps(it) + ("," if k + 1 < len(names) else ""))
        lines.append("      ]")
        lines.append("    }" + ("," if ci + 1 < len(CATS) else ""))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"
