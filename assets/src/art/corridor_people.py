"""The figures that walk the corridor: the guard and the passing criminal.

Every frame is 238 x 230; the feet stand on the line 9 px above the bottom edge, where
the shadow (a child of the guard at (119, 9)) lies.  The walk faces right towards the
cell, the walk back faces left, standing frames look into the cell (at the viewer).
"""
from lib import svg, g, f, OUT, circle, path, poly, polyline, rect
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
    body = front(GUARD, arms=((12, -28), (12, -28)), mood="calm", look=0.0)
    return _frame(body)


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
    # the alert bubble over the guard's head
    body = (path("M27,6 Q50,6 50,28 Q50,48 33,50 L27,62 L22,50 Q4,48 4,28 Q4,6 27,6 Z",
                 "#ffd23f", sw=4)
            + rect(22, 14, 10, 22, "#d62e2e", rx=5, sw=3)
            + circle(27, 43, 5.5, "#d62e2e", sw=3))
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
