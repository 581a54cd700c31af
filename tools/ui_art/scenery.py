"""What the backgrounds are built of: trees, bushes, flowers, palms, umbrellas, the moon,
buildings and street lamps.
"""
import math

from .palette import BW, WHITE
from .shapes import blob_d, tube
from .svg import circle, fmt, g, line, path, rect


def tree(x, y, h, crown="#9be3a4", shade="#72cf85", trunk="#c99068", r=150):
    return "\n".join([
        path(f"M {x - 22} {y} C {x - 14} {y - h * 0.4} {x - 16} {y - h * 0.7} {x - 10} {y - h} L {x + 10} {y - h} "
             f"C {x + 16} {y - h * 0.7} {x + 14} {y - h * 0.4} {x + 24} {y} Z", fill=trunk, sw=BW),
        path(blob_d(x, y - h - r * 0.3, r, r * 0.85, n=9, wob=0.07), fill=crown, sw=BW),
        path(blob_d(x + r * 0.25, y - h - r * 0.1, r * 0.55, r * 0.42, n=7, wob=0.05), fill=shade, sw=0, fill_opacity=0.6),
        path(blob_d(x - r * 0.35, y - h - r * 0.65, r * 0.35, r * 0.25, n=7, wob=0.05), fill=WHITE, sw=0, fill_opacity=0.35),
    ])


def bush(x, y, w, h, fill="#8fdc95"):
    return path(f"M {x} {y} C {x - 10} {y - h * 0.8} {x + w * 0.2} {y - h * 1.1} {x + w * 0.35} {y - h * 0.8} "
                f"C {x + w * 0.45} {y - h * 1.3} {x + w * 0.75} {y - h * 1.2} {x + w * 0.75} {y - h * 0.75} "
                f"C {x + w * 0.95} {y - h * 0.9} {x + w + 10} {y - h * 0.4} {x + w} {y} Z", fill=fill, sw=BW)


def small_flower(x, y, r, col):
    out = [circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.8, fill=col, sw=4)
           for a in (math.radians(k * 72 - 90) for k in range(5))]
    out.append(circle(x, y, r * 0.7, fill="#ffe07a", sw=4))
    return "\n".join(out)


def palm(x, y, h, lean=1):
    segs = []
    for k in range(7):
        t0, t1 = k / 7, (k + 1) / 7
        xa = x + lean * 90 * t0 ** 2
        xb = x + lean * 90 * t1 ** 2
        ya, yb = y - h * t0, y - h * t1
        segs.append(path(f"M {fmt(xa - 26)} {fmt(ya)} L {fmt(xb - 22)} {fmt(yb)} L {fmt(xb + 22)} {fmt(yb + 6)} L {fmt(xa + 26)} {fmt(ya + 6)} Z",
                         fill="#e8b482" if k % 2 else "#f2c594", sw=BW))
    tx, ty = x + lean * 90, y - h
    leaves = []
    for ang, ln in ((200, 260), (235, 230), (300, 240), (340, 270), (20, 220), (160, 220)):
        a = math.radians(ang)
        ex, ey = tx + ln * math.cos(a), ty + ln * math.sin(a) * 0.7 + 60
        mx, my = tx + ln * 0.5 * math.cos(a), ty + ln * 0.5 * math.sin(a) * 0.7 - 50
        leaves.append(path(f"M {fmt(tx)} {fmt(ty)} Q {fmt(mx)} {fmt(my - 40)} {fmt(ex)} {fmt(ey)} "
                           f"Q {fmt(mx)} {fmt(my + 30)} {fmt(tx)} {fmt(ty)} Z", fill="#8fdc95", sw=BW))
        leaves.append(path(f"M {fmt(tx)} {fmt(ty)} Q {fmt(mx)} {fmt(my - 6)} {fmt(ex)} {fmt(ey)}", sw=4, stroke="#5fbf78"))
    nuts = [circle(tx - 16, ty + 14, 20, fill="#c99068", sw=BW), circle(tx + 18, ty + 18, 20, fill="#b97e58", sw=BW)]
    return "\n".join(segs + leaves + nuts)


def umbrella(x, y, rot):
    xs = [-230, -138, -46, 46, 138, 230]
    edge = "M -230 0"
    for k in range(5, 0, -1):
        pass
    scallop = ""
    for k in range(5, 0, -1):
        x0, x1 = xs[k], xs[k - 1]
        scallop += f" Q {fmt((x0 + x1) / 2)} 34 {x1} 0"
    canopy = "M -230 0 Q -200 -120 0 -125 Q 200 -120 230 0" + scallop + " Z"
    parts = [tube("M 0 -120 L 0 360", 8, "#fff6fb", BW * 0.8),
             path(canopy, fill="#ff9ec7", sw=0)]
    for k in (1, 3):
        x0, x1 = xs[k], xs[k + 1]
        parts.append(path(f"M 0 -125 L {x0} 0 Q {fmt((x0 + x1) / 2)} 34 {x1} 0 Z", fill=WHITE, sw=0))
    parts += [path("M -150 -60 Q -110 -104 -40 -112", sw=8, stroke=WHITE, stroke_opacity=0.6),
              path(canopy, sw=BW), circle(0, -130, 14, fill="#ffd65e", sw=5)]
    return g(*parts, transform=f"translate({x} {y}) rotate({rot})")


def crescent(cx, cy, r, ox, oy, r2, fill, sw=BW):
    """Moon: the circle (cx, cy, r) minus the circle (cx+ox, cy+oy, r2)."""
    x2, y2 = cx + ox, cy + oy
    d = math.hypot(ox, oy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r * r - a * a, 0))
    px, py = cx + a * ox / d, cy + a * oy / d
    p1 = (px - h * oy / d, py + h * ox / d)
    p2 = (px + h * oy / d, py - h * ox / d)
    return path(f"M {fmt(p1[0])} {fmt(p1[1])} A {r} {r} 0 1 1 {fmt(p2[0])} {fmt(p2[1])} "
                f"A {r2} {r2} 0 0 0 {fmt(p1[0])} {fmt(p1[1])} Z", fill=fill, sw=sw)


def building(x, w, top, col, win="#ffe08a", roof=None, rnd=None, lit=0.6):
    out = [rect(x, top, w, 1000 - top, 14, fill=col, sw=BW)]
    if roof:
        out.append(rect(x - 10, top - 6, w + 20, 30, 12, fill=roof, sw=BW))
    cols = max(1, int((w - 40) // 70))
    gap = (w - cols * 40) / (cols + 1)
    y = top + 60
    while y < 760:
        for c in range(cols):
            wx = x + gap + c * (40 + gap)
            on = rnd.random() < lit
            out.append(rect(wx, y, 40, 54, 8, fill=win if on else "#6d5a95", sw=4))
            if on:
                out.append(line(wx + 20, y + 4, wx + 20, y + 50, sw=3, stroke="#f5c25a"))
        y += 92
    return "\n".join(out)


def streetlamp(x, base=940, h=470):
    top = base - h
    return "\n".join([
        circle(x, top + 24, 90, fill="#fff1b0", sw=0, fill_opacity=0.28),
        circle(x, top + 24, 50, fill="#fff1b0", sw=0, fill_opacity=0.35),
        rect(x - 10, top + 40, 20, h - 40, 8, fill="#6b5a8e", sw=BW),
        rect(x - 26, base - 30, 52, 34, 10, fill="#6b5a8e", sw=BW),
        path(f"M {x - 30} {top + 44} L {x - 22} {top} L {x + 22} {top} L {x + 30} {top + 44} Z", fill="#fff1a8", sw=BW),
        path(f"M {x - 36} {top + 2} L {x} {top - 30} L {x + 36} {top + 2} Z", fill="#6b5a8e", sw=BW),
    ])
