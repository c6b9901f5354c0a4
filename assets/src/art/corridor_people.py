"""The figures that walk the corridor: the guard and the passing criminal.

Every frame is 238 x 230; the feet stand on the line 9 px above the bottom edge, where
the shadow (a child of the guard at (119, 9)) lies.  The walk faces right towards the
cell, the walk back faces left, standing frames look into the cell (at the viewer).
"""
from lib import svg, g, f, OUT, circle, line, path, poly, polyline, rect
from people import GUARD, CRIMINAL, side, front

W, H = 238, 230
FEET_X, FEET_Y = 119, 221

WALK_A = dict(legs=(24, -20), knees=(4, 26), arms=((24, 18), (-24, 22)))
WALK_B = dict(legs=(-6, 8), knees=(30, 6), arms=((-10, 20), (10, 24)))


def _frame(body, mirror=False, dx=0):
    tr = f"translate({FEET_X + dx},{FEET_Y})"
    if mirror:
        tr += " scale(-1,1)"
    return svg(W, H, g(body, tr))


def baton():
    return ""


def torch(hx, hy):
    """The torch the guard holds out in front of him as he walks: it is what shows
    first round the edge of the opening."""
    return (rect(hx - 4, hy - 9, 46, 18, "#3b4654", rx=6, sw=4)
            + rect(hx + 38, hy - 13, 14, 26, "#5a6675", rx=4, sw=4)
            + rect(hx + 48, hy - 10, 5, 20, "#fff3a0", rx=2, stroke=None))


def guard_walk(n, mirror):
    from people import arm_to, SHOULDER
    bob = -2 if n == 2 else 0
    pose = dict(WALK_A if n == 1 else WALK_B)
    sh = (6, -SHOULDER + 4 + bob)
    pose["arms"] = (pose["arms"][0], arm_to(sh, (56, -116 + bob), -1))
    return _frame(side(GUARD, bob=bob, items=("", torch), **pose), mirror)


def guard_look():
    """Standing at the door, looking in: he shines his torch into the cell, at us."""
    import math
    from people import SHOULDER, ARM
    up, el = 20, -150
    shx, shy = 27, -SHOULDER + 6
    ex, ey = shx + ARM * math.sin(math.radians(up)), shy + ARM * math.cos(math.radians(up))
    hx = ex + ARM * math.sin(math.radians(up + el))
    hy = ey + ARM * math.cos(math.radians(up + el))
    body = front(GUARD, arms=((12, -28), (up, el)), mood="angry", look=0.0)
    glow = ('<radialGradient id="glow"><stop offset="0" stop-color="#fff6b0" '
            'stop-opacity="0.85"/><stop offset="0.45" stop-color="#fff3a0" '
            'stop-opacity="0.4"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/>'
            '</radialGradient>')
    lamp = (circle(hx, hy, 70, "url(#glow)", stroke=None)
            + circle(hx, hy, 17, "#3b4654", sw=4)
            + circle(hx, hy, 11, "#fff3a0", sw=3)
            + circle(hx - 3, hy - 3, 4, "#ffffff", stroke=None))
    rays = "".join(line(hx + 24 * math.cos(math.radians(a)), hy + 24 * math.sin(math.radians(a)),
                        hx + 36 * math.cos(math.radians(a)), hy + 36 * math.sin(math.radians(a)),
                        "#fff3a0", 4) for a in range(0, 360, 45))
    return svg(W, H, g(body + lamp + rays, f"translate({FEET_X},{FEET_Y})"), glow)


def guard_caught():
    # pointing at the prisoner (to the right of the cell door), shouting
    st = GUARD
    body = side(st, legs=(10, -12), knees=(0, 6), arms=((30, 40), (92, -4)),
                mood="shout", lean=4)
    # the pointing finger at the end of the front arm
    return _frame(body)


def criminal_walk(n, mirror):
    pose = WALK_A if n == 1 else WALK_B
    return _frame(side(CRIMINAL, bob=-2 if n == 2 else 0, mood="grin", **pose), mirror)


def criminal_stand():
    body = front(CRIMINAL, arms=((150, 20), (14, -20)), mood="grin", look=0.0)
    return _frame(body)


def shadow():
    return svg(124, 26, f'<ellipse cx="62" cy="13" rx="58" ry="11" fill="#000000" '
                        f'fill-opacity="0.32"/>')


def sign():
    """The alert bubble over the guard's head when he catches you. It is placed at
    (98, 226) in the guard, which puts it over his head between the door's rails (design
    y 488 to 554): the whole bubble shows, under the lintel."""
    body = (path("M27,3 Q52,3 52,27 Q52,49 34,51 L27,64 L20,51 Q2,49 2,27 Q2,3 27,3 Z",
                 "#ffd23f", sw=4)
            + rect(20.5, 9, 13, 27, "#d62e2e", rx=6, sw=3.5)
            + circle(27, 44, 6.5, "#d62e2e", sw=3.5))
    return svg(54, 66, body)


PICTURES = {
    "inside_police_1.png": (W, H, lambda: guard_walk(1, False)),
    "inside_police_2.png": (W, H, lambda: guard_walk(2, False)),
    "outside_police_1.png": (W, H, lambda: guard_walk(1, True)),
    "outside_police_2.png": (W, H, lambda: guard_walk(2, True)),
    "stop_police_1.png": (W, H, guard_look),
    "stop_police_2.png": (W, H, guard_caught),
    "inside_criminal_1.png": (W, H, lambda: criminal_walk(1, False)),
    "inside_criminal_2.png": (W, H, lambda: criminal_walk(2, False)),
    "outside_criminal_1.png": (W, H, lambda: criminal_walk(1, True)),
    "outside_criminal_2.png": (W, H, lambda: criminal_walk(2, True)),
    "stop_criminal_2.png": (W, H, criminal_stand),
    "shadow.png": (124, 26, shadow),
    "sign.png": (54, 66, sign),
}
