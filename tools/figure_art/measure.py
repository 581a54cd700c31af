"""The one body every figure picture is drawn on, measured once: head, neck, torso, arms,
legs, feet, the hands, and the heights every garment is measured against.
"""
from .geom import Limb, ellipse_pts, mirror, spline, sym

CX = 300.0
HEAD = spline(sym([(300, 104), (232, 114), (190, 158), (179, 228), (186, 290), (210, 332), (254, 356),
                   (300, 362)]), n=8)
NECK = [(278, 318), (322, 318), (323, 430), (277, 430)]
TORSO_L = [(300, 412), (270, 413), (242, 420), (218, 432), (212, 452), (228, 494), (240, 540),
           (247, 590), (246, 630), (236, 675), (228, 702), (300, 712)]
TORSO = spline(sym(TORSO_L), n=6)
ARM = Limb([(224, 448), (205, 520), (189, 600), (175, 680), (166, 722)], [46, 41, 35, 31, 28])
ARM_R = Limb(mirror([(224, 448), (205, 520), (189, 600), (175, 680), (166, 722)]), [46, 41, 35, 31, 28])
LEG = Limb([(264, 690), (263, 790), (262, 900), (264, 1000), (266, 1086)], [78, 66, 50, 42, 34])
LEG_R = Limb(mirror([(264, 690), (263, 790), (262, 900), (264, 1000), (266, 1086)]), [78, 66, 50, 42, 34])
FOOT_L = spline([(252, 1076), (281, 1076), (288, 1108), (287, 1138), (274, 1158), (252, 1162), (237, 1150),
                 (234, 1124), (242, 1098)], n=8)
FOOT_R = mirror(FOOT_L)
HAND_L = (162, 748)
HAND_R = (600 - 162, 748)

# Heights everything else is measured against.
Y_SHOULDER = 420
Y_WAIST = 598
Y_HIP = 690
Y_KNEE = 900
Y_ANKLE = 1086
# The highest a sock may reach: just below the outline of the lowest pant hem (the legs end at
# the ankle, and their outline reaches about 1092.5).
SOCK_TOP = 1093


def torso_x(y, extra=0.0):
    """Left edge x of the torso at height y, moved outward by extra."""
    pts = TORSO_L[3:-1]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            f = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * f - extra
    return (pts[0][0] if y < pts[0][1] else pts[-1][0]) - extra


def hand_shape(cx, cy, side):
    palm = ellipse_pts(cx, cy, 19, 25, rot=8 * side)
    thumb = ellipse_pts(cx + 15 * side, cy - 8, 8, 13, rot=-25 * side)
    return palm, thumb
