"""Our prisoner: idle and the five kinds of work, and his appearances on the menu
and the freedom screen.

Every cell frame is 280 x 380 so the animation never jumps.  At (751, 296) his feet
stand 10 px above the bottom edge and his hands reach the table top (row 241).  The
drilling frames are shown at (850, 370) and (855, 360): there the drill tip reaches
the crack at (991, 323), at the right edge of the frame, row 237 (227).
"""
import math
from lib import svg, g, f, OUT, circle, ellipse, rect, path, poly, polyline, line, \
    star_points
from people import PRISONER, side, front, arm_to, SHOULDER, HIP

W, H = 280, 380
S = 1.4                  # he stands closer to us than the guard
OX, OY = 120, 370        # where his feet are in the frame


def _frame(body, ox=OX, oy=OY, w=W, h=H, extra_top=""):
    return svg(w, h, g(body, f"translate({ox},{oy}) scale({S})") + extra_top)


def _rig(px, py):
    """Frame pixel -> rig coordinates."""
    return ((px - OX) / S, (py - OY) / S)


TABLE_Y = _rig(0, 241)[1]    # table top in rig units


def _shoulders(lean=0, bob=0):
    return ((-6 + lean * 0.9, -SHOULDER + 4 + bob), (6 + lean * 0.9, -SHOULDER + 4 + bob))


def _arms(lean, bob, back_target, front_target, bend=(1, 1)):
    sb, sf = _shoulders(lean, bob)
    return (arm_to(sb, back_target, bend[0]), arm_to(sf, front_target, bend[1]))


STAND = dict(legs=(6, -6), knees=(0, 4))


def _paper(frame):
    y = TABLE_Y - 2
    out = poly([(28, y - 8), (104, y - 8), (112, y + 3), (22, y + 3)], "#f4ecd2", sw=3)
    out += polyline([(36, y - 2), (52, y - 5), (64, y - 1), (80, y - 4)], "#c0392b", 2.5,
                    extra='stroke-dasharray="4,3"')
    out += path(f"M88,{f(y - 3)} l5,3 m0,-3 l-5,3", "none", "#c0392b", 2.5)
    if frame == 2:
        out += polyline([(80, y - 4), (90, y - 1)], "#c0392b", 2.5)
    return out


def _pencil(hx, hy):
    return (polyline([(hx + 4, hy + 2), (hx + 14, hy + 10)], OUT, 9)
            + polyline([(hx - 6, hy - 8), (hx + 12, hy + 8)], "#f2c94c", 5)
            + circle(hx + 14, hy + 10, 2, OUT, stroke=None))


def _hammer(angle):
    def draw(hx, hy):
        a = math.radians(angle)
        ux, uy = math.cos(a), math.sin(a)
        # handle from the hand along (ux, uy), head at its end across it
        ex, ey = hx + ux * 30, hy + uy * 30
        nx, ny = -uy, ux
        head = [(ex + nx * 14 + ux * 6, ey + ny * 14 + uy * 6),
                (ex - nx * 10 + ux * 6, ey - ny * 10 + uy * 6),
                (ex - nx * 10 - ux * 6, ey - ny * 10 - uy * 6),
                (ex + nx * 14 - ux * 6, ey + ny * 14 - uy * 6)]
        return (polyline([(hx - ux * 6, hy - uy * 6), (ex, ey)], OUT, 10)
                + polyline([(hx - ux * 6, hy - uy * 6), (ex, ey)], "#b07a45", 5)
                + poly(head, "#8d96a3", sw=3.5))
    return draw


def _metal_bar():
    y = TABLE_Y - 4
    return rect(40, y - 5, 62, 8, "#9aa3ae", rx=3, sw=3)


def _spark(cx, cy, r, colour="#ffd23f"):
    return poly(star_points(cx, cy, r, r * 0.4, 5), colour, sw=2.5)


def _file(hx, hy):
    return (rect(hx - 2, hy - 4, 36, 7, "#6f7a88", rx=2, sw=3)
            + line(hx + 6, hy - 1, hx + 30, hy - 1, "#4a525c", 1.5))


def _hand_drill(cx, cy, crank, tip_x):
    """A brace drill lying horizontally: body centred at (cx, cy), bit to tip_x."""
    out = []
    out.append(polyline([(cx + 20, cy), (tip_x - 4, cy)], OUT, 8))
    out.append(polyline([(cx + 20, cy), (tip_x - 4, cy)], "#c9d1da", 4))
    out.append(poly([(tip_x - 6, cy - 4), (tip_x, cy), (tip_x - 6, cy + 4)], "#c9d1da",
                    sw=2))
    out.append(rect(cx - 22, cy - 8, 44, 16, "#d64541", rx=6, sw=3.5))
    out.append(rect(cx - 16, cy - 6, 20, 4, "#ffffff", rx=2, stroke=None,
                    extra='fill-opacity="0.35"'))
    a = math.radians(crank)
    gx, gy = cx - 2, cy - 16
    out.append(circle(gx, gy, 11, "#f2c94c", sw=3))
    for i in range(6):
        b = a + i * math.pi / 3
        out.append(line(gx + 6 * math.cos(b), gy + 6 * math.sin(b), gx + 11 * math.cos(b),
                        gy + 11 * math.sin(b), OUT, 2))
    hx, hy = gx + 14 * math.cos(a), gy + 14 * math.sin(a)
    out.append(line(gx, gy, hx, hy, OUT, 4))
    out.append(circle(hx, hy, 4, "#d64541", sw=2.5))
    return "".join(out)


def _dust(tip_x, cy, seed):
    out = []
    pts_ = [(2, -6), (6, 3), (-3, 8), (9, -2), (4, 10)]
    for i, (dx, dy) in enumerate(pts_):
        if (i + seed) % 2:
            out.append(circle(tip_x - 4 - dx, cy + dy, 2.2, "#9a8f84", sw=1.5))
    return "".join(out)


# ---------------------------------------------------------------- frames
def normal(n):
    bob = 0 if n == 1 else -2
    look = 0.0 if n == 1 else 0.7
    body = front(PRISONER, arms=((8, -6), (8, -6)), mood="calm", bob=bob, look=look)
    return _frame(body)


def mapping(n):
    lean, bob = 10, 0
    hand = (68, TABLE_Y - 6) if n == 1 else (86, TABLE_Y - 4)
    back, fr = _arms(lean, bob, (40, TABLE_Y - 2), hand, bend=(1, 1))
    body = side(PRISONER, arms=(back, fr), mood="focus", lean=lean, look=1.0,
                items=("", _pencil), **STAND)
    return _frame(_paper(n) + body if False else body + _paper(n) + _front_arm_again(
        lean, bob, fr, _pencil))


def _front_arm_again(lean, bob, angles, item):
    # redraw the working arm over the paper so the hand stays in front of it
    from people import _arm
    sf = _shoulders(lean, bob)[1]
    a, _ = _arm(PRISONER, sf, angles[0], angles[1], item=item)
    return a


def hammering(n):
    lean = 6 if n == 1 else 12
    if n == 1:
        hand, ang = (40, -196), -40
    else:
        hand, ang = (58, TABLE_Y - 16), 20
    back, fr = _arms(lean, 0, (40, TABLE_Y - 4), hand, bend=(1, -1 if n == 1 else 1))
    body = side(PRISONER, arms=(back, fr), mood="angry" if n == 2 else "focus", lean=lean,
                **STAND)
    extra = _metal_bar() + _front_arm_again(lean, 0, fr, _hammer(ang))
    if n == 2:
        extra += _spark(100, TABLE_Y - 16, 11) + _spark(112, TABLE_Y - 30, 6, "#ffffff")
    return _frame(body + extra)


def drill_making(n):
    lean = 8
    hand = (60, TABLE_Y - 8) if n == 1 else (80, TABLE_Y - 8)
    back, fr = _arms(lean, 0, (42, TABLE_Y - 6), hand, bend=(1, 1))
    body = side(PRISONER, arms=(back, fr), mood="focus", lean=lean, **STAND)
    y = TABLE_Y - 6
    rod = (rect(30, y - 4, 80, 7, "#b8c0ca", rx=3, sw=3)
           + poly([(110, y - 4), (122, y - 0.5), (110, y + 3)], "#b8c0ca", sw=2.5))
    for i in range(4):
        rod += line(92 + i * 5, y - 4, 95 + i * 5, y + 3, OUT, 1.5)
    extra = rod + _front_arm_again(lean, 0, fr, _file)
    if n == 2:
        extra += _spark(118, y - 12, 7) + _spark(126, y + 2, 4, "#ffffff")
    return _frame(body + extra)


def drilling(n, more=False):
    """He climbs onto the table and crouches on it to drill: the hole is at his hip
    height then.  The drill tip sits on the crack: frame column 278 (276), row 237
    (227); his feet stand on the table top (design y 228)."""
    tip_px, tip_py = (276, 227) if more else (278, 237)
    oy = 322 if more else 332
    lean = 16 if more else 8
    crouch = 30
    shake = 0 if n == 1 else 1.2
    tip = ((tip_px - OX) / S, (tip_py - oy) / S)
    cy = tip[1] + shake
    cx = tip[0] - 62
    back, fr = _arms(lean, crouch, (cx - 12, cy + 2), (cx + 16, cy + 4), bend=(1, 1))
    legs = dict(legs=(64, 44), knees=(118, 106)) if more else dict(legs=(60, 40),
                                                                    knees=(115, 100))
    body = side(PRISONER, arms=(back, fr), mood="angry" if more else "focus", lean=lean,
                bob=crouch, **legs)
    drill = _hand_drill(cx, cy, 30 if n == 1 else 120, tip[0])
    extra = drill + _front_arm_again(lean, crouch, fr, "") + _dust(tip[0], cy, n - 1)
    return _frame(body + extra, oy=oy)


def final_char():
    body = front(PRISONER, arms=((160, 10), (160, 10)), mood="grin", look=0.0)
    confetti = ""
    return svg(260, 360, g(body, f"translate(130,350) scale(1.45)") + confetti)


def menu_char():
    # peeking over the title banner: his hands rest on its top edge (frame row 173)
    sb = (-27, -SHOULDER + 6)
    body = front(PRISONER, arms=((62, -40), (62, -40)), mood="grin", look=0.0)
    return svg(240, 260, g(body, "translate(120,330) scale(1.5)"))


def tool_shadow(kind):
    """The tool that blinks and grows while he works: drawn small (it grows to 3x).
    It is placed at (498, 450) and stays on after the task is done, under the WELL DONE!
    banner (whose foot is at y 452): so its art keeps to the lower half of the picture,
    which lies below y 450 at every scale."""
    if kind == "map":
        body = (poly([(6, 40), (64, 37), (66, 68), (8, 70)], "#f4ecd2", sw=4)
                + polyline([(14, 62), (26, 50), (38, 58), (52, 45)], "#c0392b", 3,
                           extra='stroke-dasharray="5,4"')
                + path("M50,42 l8,8 m0,-8 l-8,8", "none", "#c0392b", 3.5))
    elif kind == "hammer":
        body = (polyline([(8, 60), (46, 56)], OUT, 13) + polyline([(8, 60), (46, 56)],
                                                                  "#b07a45", 7)
                + poly([(44, 40), (60, 38), (64, 70), (48, 70)], "#8d96a3", sw=4))
    else:
        body = _hand_drill(30, 63, 45, 68)
    return svg(72, 72, body)


PICTURES = {
    "normal1.png": (W, H, lambda: normal(1)),
    "normal2.png": (W, H, lambda: normal(2)),
    "map1.png": (W, H, lambda: mapping(1)),
    "map2.png": (W, H, lambda: mapping(2)),
    "hammer1.png": (W, H, lambda: hammering(1)),
    "hammer2.png": (W, H, lambda: hammering(2)),
    "drill1.png": (W, H, lambda: drill_making(1)),
    "drill2.png": (W, H, lambda: drill_making(2)),
    "drilling1.png": (W, H, lambda: drilling(1)),
    "drilling2.png": (W, H, lambda: drilling(2)),
    "moredrilling1.png": (W, H, lambda: drilling(1, True)),
    "moredrilling2.png": (W, H, lambda: drilling(2, True)),
    "final_char.png": (260, 360, final_char),
    "criminal.png": (240, 260, menu_char),
    "map_shadow.png": (72, 72, lambda: tool_shadow("map")),
    "hammer_shadow.png": (72, 72, lambda: tool_shadow("hammer")),
    "drill_shadow.png": (72, 72, lambda: tool_shadow("drill")),
}
