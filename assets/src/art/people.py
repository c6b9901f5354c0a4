"""The people of the game: the guard, the passing criminal and our prisoner.

One rig draws everyone.  Coordinates are local: the origin is the midpoint between
the feet on the ground, y grows downwards (SVG), one unit is one pixel of the guard.
Side views face right; a walk to the left is the same drawing mirrored.
"""
import math
from lib import (OUT, SW, f, g, circle, ellipse, rect, path, poly, polyline, limb,
                 line)

GUARD = dict(skin="#f6c8a0", skin_dark="#e0a57c", shirt="#8fc3ec", shirt_dark="#6ea3d0",
             pants="#253a6b", shoe="#1d1d24", hat="cap", moustache=True, hair="#4a3222",
             belt="#1d1d24", badge=True)
CRIMINAL = dict(skin="#e9b48a", skin_dark="#cf9468", shirt="#f08a2c", shirt_dark="#d06e17",
                pants="#f08a2c", shoe="#3a2a22", hat=None, beard=True, hair="#3b2a20",
                bald=True, number="21")
PRISONER = dict(skin="#f7cfa8", skin_dark="#e3ac82", shirt="#f3f1ea", shirt_dark="#d7d3c6",
                pants="#f3f1ea", shoe="#3a2a22", hat=None, hair="#d2632a",
                stripes="#3a3f4a", stubble=True, number="14")

HIP = 84        # hip height
SHOULDER = 146  # shoulder height
LEG = 44        # thigh and shin length
ARM = 34        # upper and lower arm length
HEAD_Y = 180    # head centre height
HEAD_R = 31


def _pt(x, y, ang, length):
    """A point `length` away from (x, y) at `ang` degrees from straight down,
    positive angles swing forward (to the right)."""
    a = math.radians(ang)
    return x + length * math.sin(a), y + length * math.cos(a)


def _leg(st, hip, thigh, knee, w=20):
    hx, hy = hip
    kx, ky = _pt(hx, hy, thigh, LEG)
    ax, ay = _pt(kx, ky, thigh - knee, LEG)
    shoe = path(f"M{f(ax - 10)},{f(ay - 9)} h12 q22,0 22,12 q0,6 -6,6 h-30 q-4,0 -4,-6 z",
                st["shoe"], sw=SW - 1)
    stripes = ""
    if st.get("stripes"):
        stripes = _limb_stripes([(hx, hy), (kx, ky), (ax, ay)], w, st["stripes"])
    return limb([(hx, hy), (kx, ky), (ax, ay - 4)], w, st["pants"]) + stripes + shoe


def _limb_stripes(points, w, colour):
    """Dark bands across a limb, every 14 units along it."""
    out = []
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        d = math.hypot(x2 - x1, y2 - y1)
        if d < 1:
            continue
        ux, uy = (x2 - x1) / d, (y2 - y1) / d
        nx, ny = -uy, ux
        t = 7.0
        while t < d - 4:
            cx, cy = x1 + ux * t, y1 + uy * t
            out.append(line(cx - nx * w * 0.45, cy - ny * w * 0.45,
                            cx + nx * w * 0.45, cy + ny * w * 0.45, colour, 5,
                            cap="butt"))
            t += 14
    return "".join(out)


def _arm(st, sh, upper, elbow, w=15, hand=True, item=""):
    sx, sy = sh
    ex, ey = _pt(sx, sy, upper, ARM)
    hx, hy = _pt(ex, ey, upper + elbow, ARM)
    out = limb([(sx, sy), (ex, ey), (hx, hy)], w, st["shirt"])
    if callable(item):
        item = item(hx, hy)
    if st.get("stripes"):
        out += _limb_stripes([(sx, sy), (ex, ey), (hx, hy)], w, st["stripes"])
    out += item
    if hand:
        out += circle(hx, hy, 8.5, st["skin"], sw=SW - 1)
    return out, (hx, hy)


def _torso(st, cx, lean=0, front=False):
    top, bot = -SHOULDER - 8, -HIP + 6
    w = 58 if front else 50
    body = path(f"M{f(cx - w / 2)},{f(bot)} L{f(cx - w / 2 + 2)},{f(top + 14)} "
                f"Q{f(cx - w / 2 + 2)},{f(top)} {f(cx - w / 2 + 16)},{f(top)} "
                f"L{f(cx + w / 2 - 16)},{f(top)} Q{f(cx + w / 2 - 2)},{f(top)} "
                f"{f(cx + w / 2 - 2)},{f(top + 14)} L{f(cx + w / 2)},{f(bot)} Z",
                st["shirt"])
    out = [body]
    if st.get("stripes"):
        y = top + 12
        while y < bot - 4:
            out.append(rect(cx - w / 2 + 2.5, y, w - 5, 7, st["stripes"], stroke=None))
            y += 16
        out.append(path(f"M{f(cx - w / 2)},{f(bot)} L{f(cx - w / 2 + 2)},{f(top + 14)} "
                        f"Q{f(cx - w / 2 + 2)},{f(top)} {f(cx - w / 2 + 16)},{f(top)} "
                        f"L{f(cx + w / 2 - 16)},{f(top)} Q{f(cx + w / 2 - 2)},{f(top)} "
                        f"{f(cx + w / 2 - 2)},{f(top + 14)} L{f(cx + w / 2)},{f(bot)} Z",
                        "none"))
    # soft side shading
    out.append(rect(cx + w / 2 - 13, top + 10, 9, bot - top - 14, "#000000", rx=4,
                    stroke=None, extra='fill-opacity="0.10"'))
    if st.get("belt"):
        out.append(rect(cx - w / 2 - 1, bot - 9, w + 2, 10, st["belt"], rx=3, sw=3))
        out.append(rect(cx + (0 if front else 6) - 6, bot - 10, 12, 12, "#f2c94c", rx=2,
                        sw=3))
    if st.get("badge"):
        bx = cx + (-12 if front else 12)
        out.append(_star(bx, top + 26, 9, "#f2c94c"))
        if front:
            out.append(rect(cx - 3, top + 2, 6, 38, st["pants"], rx=2, sw=2))  # tie
    if st.get("number"):
        # the number patch, its figures drawn as bold strokes (no print too small to read)
        nx = cx + (14 if front else 8)
        out.append(rect(nx - 14, top + 18, 28, 14, "#ffffff", rx=2, sw=2.5))
        for k in range(len(st["number"])):
            out.append(rect(nx - 8 + k * 10, top + 21, 5, 8, OUT, rx=1, stroke=None))
    return "".join(out)


def _star(cx, cy, r, fill):
    p = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + i * 36)
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(p, fill, sw=2.5)


def _head_side(st, cx, cy, mood="calm", look=1.0):
    """3/4 head facing right. mood: calm, angry, happy, focus, shout, grin."""
    r = HEAD_R
    out = []
    # ear
    out.append(ellipse(cx - r * 0.55, cy + 2, 8, 10, st["skin"], sw=SW - 1))
    # hair at the back (not for the capped guard)
    if not st.get("bald") and st.get("hat") != "cap":
        out.append(path(f"M{f(cx - r * 0.95)},{f(cy + 6)} Q{f(cx - r * 1.2)},{f(cy - r)} "
                        f"{f(cx + r * 0.1)},{f(cy - r * 1.12)} Q{f(cx + r * 0.9)},"
                        f"{f(cy - r * 1.1)} {f(cx + r * 0.8)},{f(cy - r * 0.5)} Z",
                        st["hair"]))
    out.append(circle(cx, cy, r, st["skin"]))
    if not st.get("bald") and st.get("hat") != "cap":
        # fringe on top, drawn over the head
        fr = []
        for i in range(6):
            a = math.radians(200 + i * 26)
            fr.append((cx + r * 1.02 * math.cos(a), cy + r * 1.02 * math.sin(a)))
            a2 = math.radians(213 + i * 26)
            fr.append((cx + r * 0.72 * math.cos(a2), cy + r * 0.72 * math.sin(a2) + 4))
        out.append(poly(fr[:-1] + [(cx + r * 0.95, cy - r * 0.3)], st["hair"], sw=SW - 1))
    # cheek shade
    out.append(circle(cx - r * 0.25, cy + r * 0.45, r * 0.42, "#000000", stroke=None,
                      extra='fill-opacity="0.06"'))
    ex = cx + r * 0.32
    ey = cy - r * 0.12
    # eyes
    for dx in (0, 15):
        out.append(ellipse(ex + dx, ey, 6.5, 8, "#ffffff", sw=2.5))
        out.append(circle(ex + dx + 2 * look, ey + 1, 3.2, OUT, stroke=None))
    # brows
    if mood in ("angry", "shout"):
        out.append(polyline([(ex - 7, ey - 15), (ex + 5, ey - 9)], OUT, 4.5))
        out.append(polyline([(ex + 10, ey - 9), (ex + 22, ey - 15)], OUT, 4.5))
    elif mood == "focus":
        out.append(polyline([(ex - 6, ey - 12), (ex + 5, ey - 11)], OUT, 4))
        out.append(polyline([(ex + 10, ey - 11), (ex + 21, ey - 13)], OUT, 4))
    else:
        out.append(path(f"M{f(ex - 6)},{f(ey - 11)} q6,-5 11,-1", "none", OUT, 3.5))
        out.append(path(f"M{f(ex + 10)},{f(ey - 12)} q6,-4 11,1", "none", OUT, 3.5))
    # nose
    out.append(ellipse(cx + r * 0.98, cy + 4, 8, 7, st["skin_dark"], sw=3))
    # mouth
    mx, my = cx + r * 0.55, cy + r * 0.55
    if st.get("moustache"):
        out.append(path(f"M{f(mx - 12)},{f(my - 4)} q6,-7 12,-2 q6,-5 12,2 q-6,5 -12,1 "
                        f"q-6,4 -12,-1 z", st["hair"], sw=2.5))
    if mood == "shout":
        out.append(ellipse(mx, my + 7, 7, 6, "#7a1f1f", sw=3))
    elif mood in ("happy", "grin"):
        out.append(path(f"M{f(mx - 9)},{f(my)} q9,10 18,0 z", "#7a1f1f", sw=3))
    elif mood == "focus":
        out.append(path(f"M{f(mx - 6)},{f(my + 3)} q6,-2 12,1", "none", OUT, 3))
        out.append(ellipse(mx + 9, my + 4, 4, 3, "#e86a7a", sw=2))  # tongue out
    elif not st.get("moustache"):
        out.append(path(f"M{f(mx - 7)},{f(my + 2)} q7,4 13,-1", "none", OUT, 3))
    if st.get("beard"):
        out.append(path(f"M{f(cx - r * 0.6)},{f(cy + r * 0.2)} Q{f(cx - r * 0.4)},"
                        f"{f(cy + r * 1.35)} {f(cx + r * 0.5)},{f(cy + r * 1.05)} "
                        f"Q{f(cx + r * 0.95)},{f(cy + r * 0.8)} {f(cx + r * 0.9)},"
                        f"{f(cy + r * 0.45)} Q{f(cx + r * 0.5)},{f(cy + r * 0.75)} "
                        f"{f(cx + r * 0.05)},{f(cy + r * 0.55)} Z", st["hair"], sw=3))
        out.append(path(f"M{f(mx - 7)},{f(my + 1)} q7,5 13,0", "none", "#f2d6c0", 2.5))
    if st.get("stubble"):
        for i, (dx, dy) in enumerate([(-4, 14), (4, 18), (-10, 20), (12, 15), (0, 23),
                                      (-16, 12), (8, 24)]):
            out.append(circle(cx + r * 0.35 + dx, cy + 8 + dy * 0.8, 1.3, "#8a6a50",
                              stroke=None))
    if st.get("hat") == "cap":
        out.append(_cap(cx, cy, r, side=True))
    return "".join(out)


def _cap(cx, cy, r, side):
    navy, navy2 = "#233a73", "#1a2c5a"
    out = []
    if side:
        out.append(path(f"M{f(cx - r * 1.02)},{f(cy - r * 0.35)} "
                        f"Q{f(cx - r * 1.1)},{f(cy - r * 1.45)} {f(cx + r * 0.05)},"
                        f"{f(cy - r * 1.42)} Q{f(cx + r * 1.15)},{f(cy - r * 1.38)} "
                        f"{f(cx + r * 1.0)},{f(cy - r * 0.55)} Z", navy))
        out.append(path(f"M{f(cx + r * 0.55)},{f(cy - r * 0.52)} Q{f(cx + r * 1.55)},"
                        f"{f(cy - r * 0.62)} {f(cx + r * 1.75)},{f(cy - r * 0.25)} "
                        f"Q{f(cx + r * 1.2)},{f(cy - r * 0.12)} {f(cx + r * 0.5)},"
                        f"{f(cy - r * 0.28)} Z", "#161f3b"))
        out.append(rect(cx - r * 1.0, cy - r * 0.62, r * 1.95, r * 0.28, navy2, rx=4, sw=3))
        out.append(_star(cx + r * 0.35, cy - r * 1.0, 7, "#f2c94c"))
    else:
        out.append(path(f"M{f(cx - r * 1.08)},{f(cy - r * 0.45)} "
                        f"Q{f(cx - r * 1.2)},{f(cy - r * 1.5)} {f(cx)},{f(cy - r * 1.5)} "
                        f"Q{f(cx + r * 1.2)},{f(cy - r * 1.5)} {f(cx + r * 1.08)},"
                        f"{f(cy - r * 0.45)} Z", navy))
        out.append(rect(cx - r * 1.08, cy - r * 0.7, r * 2.16, r * 0.3, navy2, rx=4, sw=3))
        out.append(path(f"M{f(cx - r * 0.9)},{f(cy - r * 0.42)} Q{f(cx)},{f(cy - r * 0.1)} "
                        f"{f(cx + r * 0.9)},{f(cy - r * 0.42)} Z", "#161f3b", sw=3))
        out.append(_star(cx, cy - r * 1.05, 8, "#f2c94c"))
    return "".join(out)


def _head_front(st, cx, cy, mood="calm", look=0.0):
    r = HEAD_R
    out = []
    for sx in (-1, 1):
        out.append(ellipse(cx + sx * r * 0.98, cy + 3, 8, 10, st["skin"], sw=SW - 1))
    if not st.get("bald") and st.get("hat") != "cap":
        out.append(path(f"M{f(cx - r * 1.02)},{f(cy + 4)} Q{f(cx - r * 1.25)},"
                        f"{f(cy - r * 1.2)} {f(cx)},{f(cy - r * 1.15)} Q{f(cx + r * 1.25)},"
                        f"{f(cy - r * 1.2)} {f(cx + r * 1.02)},{f(cy + 4)} Z", st["hair"]))
    out.append(circle(cx, cy, r, st["skin"]))
    if not st.get("bald") and st.get("hat") != "cap":
        fr = []
        for i in range(7):
            a = math.radians(195 + i * 25)
            fr.append((cx + r * 1.03 * math.cos(a), cy + r * 1.03 * math.sin(a)))
            a2 = math.radians(207 + i * 25)
            fr.append((cx + r * 0.7 * math.cos(a2), cy + r * 0.7 * math.sin(a2) + 5))
        out.append(poly(fr[:-1], st["hair"], sw=SW - 1))
    ey = cy - 4
    for sx in (-1, 1):
        out.append(ellipse(cx + sx * 11, ey, 7, 8.5, "#ffffff", sw=2.5))
        out.append(circle(cx + sx * 11 + 2.5 * look, ey + 1.5, 3.4, OUT, stroke=None))
    if mood in ("angry", "shout"):
        out.append(polyline([(cx - 20, ey - 16), (cx - 5, ey - 9)], OUT, 4.5))
        out.append(polyline([(cx + 5, ey - 9), (cx + 20, ey - 16)], OUT, 4.5))
    else:
        out.append(path(f"M{f(cx - 18)},{f(ey - 12)} q7,-5 13,-1", "none", OUT, 3.5))
        out.append(path(f"M{f(cx + 5)},{f(ey - 13)} q7,-4 13,1", "none", OUT, 3.5))
    out.append(ellipse(cx, cy + 7, 6.5, 6, st["skin_dark"], sw=3))
    my = cy + r * 0.55
    if st.get("moustache"):
        out.append(path(f"M{f(cx - 16)},{f(my - 2)} q8,-8 16,-3 q8,-5 16,3 q-8,5 -16,1 "
                        f"q-8,4 -16,-1 z", st["hair"], sw=2.5))
    if mood == "shout":
        out.append(ellipse(cx, my + 9, 8, 7, "#7a1f1f", sw=3))
    elif mood in ("happy", "grin"):
        out.append(path(f"M{f(cx - 13)},{f(my)} q13,14 26,0 z", "#7a1f1f", sw=3))
        if mood == "grin":
            out.append(rect(cx - 9, my, 18, 4, "#ffffff", stroke=None))
    elif not st.get("moustache"):
        out.append(path(f"M{f(cx - 9)},{f(my + 2)} q9,5 18,0", "none", OUT, 3))
    if st.get("beard"):
        out.append(path(f"M{f(cx - r * 0.95)},{f(cy + 2)} Q{f(cx - r * 0.9)},"
                        f"{f(cy + r * 1.4)} {f(cx)},{f(cy + r * 1.35)} Q{f(cx + r * 0.9)},"
                        f"{f(cy + r * 1.4)} {f(cx + r * 0.95)},{f(cy + 2)} Q{f(cx + r * 0.5)},"
                        f"{f(cy + r * 0.6)} {f(cx)},{f(cy + r * 0.55)} Q{f(cx - r * 0.5)},"
                        f"{f(cy + r * 0.6)} {f(cx - r * 0.95)},{f(cy + 2)} Z",
                        st["hair"], sw=3))
        out.append(path(f"M{f(cx - 9)},{f(my + 2)} q9,6 18,0", "none", "#f2d6c0", 2.5))
    if st.get("stubble"):
        for dx, dy in [(-14, 14), (-7, 20), (0, 23), (7, 20), (14, 14), (-10, 9), (10, 9)]:
            out.append(circle(cx + dx, cy + 10 + dy * 0.7, 1.3, "#8a6a50", stroke=None))
    if st.get("hat") == "cap":
        out.append(_cap(cx, cy, r, side=False))
    return "".join(out)


# ---------------------------------------------------------------- poses
def side(st, legs=(18, -18), knees=(0, 20), arms=((-22, 10), (22, 30)), mood="calm",
         lean=0, bob=0, items=("", ""), front_hand_item="", look=1.0):
    """A side view facing right.  legs: thigh angles of (front, back) leg; arms:
    (upper, elbow) angle pairs of (back, front) arm; items are drawn in the hands."""
    hip = (0, -HIP + bob)
    out = []
    sh_back = (-6 + lean * 0.9, -SHOULDER + 4 + bob)
    sh_front = (6 + lean * 0.9, -SHOULDER + 4 + bob)
    a, _ = _arm(st, sh_back, arms[0][0], arms[0][1], item=items[0])
    dark = dict(st, shirt=st["shirt_dark"])
    a, _ = _arm(dark, sh_back, arms[0][0], arms[0][1], item=items[0])
    out.append(a)
    backleg = dict(st, pants=_darker(st["pants"]))
    out.append(_leg(backleg, (hip[0] - 4, hip[1]), legs[1], knees[1]))
    body = _torso(st, 0, front=False)
    out.append(g(body, f"translate({f(lean * 0.5)},{f(bob)}) rotate({f(lean * 0.25)},0,"
                       f"{f(-HIP)})"))
    out.append(_leg(st, (hip[0] + 4, hip[1]), legs[0], knees[0]))
    out.append(_head_side(st, 6 + lean, -HEAD_Y + bob, mood, look))
    a, hand = _arm(st, sh_front, arms[1][0], arms[1][1], item=items[1])
    out.append(a)
    out.append(front_hand_item)
    return "".join(out)


def front(st, arms=((-10, 5), (10, -5)), mood="calm", bob=0, spread=10, items=("", ""),
          look=0.0, right_arm=None):
    """A front view.  arms: (upper, elbow) for the left and right arm as seen;
    positive angles lift the arm outwards."""
    out = []
    for sx in (-1, 1):
        out.append(_leg(st, (sx * 13, -HIP + bob), 0, 0) if False else "")
    # legs straight down, slightly apart, shoes pointing outwards
    for sx in (-1, 1):
        hx = sx * 13
        out.append(limb([(hx, -HIP + bob), (hx + sx * spread * 0.4, -8)], 21, st["pants"]))
        if st.get("stripes"):
            out.append(_limb_stripes([(hx, -HIP + bob), (hx + sx * spread * 0.4, -8)], 21,
                                     st["stripes"]))
        sx0 = hx + sx * spread * 0.4
        out.append(ellipse(sx0 + sx * 6, -6, 16, 8, st["shoe"], sw=SW - 1))
    body = _torso(st, 0, front=True)
    out.append(g(body, f"translate(0,{f(bob)})"))
    for i, sx in enumerate((-1, 1)):
        up, el = arms[i]
        shx, shy = sx * 27, -SHOULDER + 6 + bob
        # angles measured outward from straight down
        ex, ey = shx + sx * ARM * math.sin(math.radians(up)), shy + ARM * math.cos(
            math.radians(up))
        hx, hy = ex + sx * ARM * math.sin(math.radians(up + el)), ey + ARM * math.cos(
            math.radians(up + el))
        out.append(limb([(shx, shy), (ex, ey), (hx, hy)], 15, st["shirt"]))
        if st.get("stripes"):
            out.append(_limb_stripes([(shx, shy), (ex, ey), (hx, hy)], 15, st["stripes"]))
        out.append(items[i])
        out.append(circle(hx, hy, 9, st["skin"], sw=SW - 1))
    out.append(_head_front(st, 0, -HEAD_Y + 2 + bob, mood, look))
    return "".join(out)


def arm_to(sh, target, bend=1):
    """Upper and elbow angles that put the hand of an arm from `sh` on `target`."""
    dx, dy = target[0] - sh[0], target[1] - sh[1]
    d = min(math.hypot(dx, dy), 2 * ARM - 0.01)
    base = math.degrees(math.atan2(dx, dy))
    off = math.degrees(math.acos(d / (2 * ARM)))
    return (base + bend * off, -2 * bend * off)


def _darker(c):
    r, gg, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r * 0.82), int(gg * 0.82), int(b * 0.82))


def shadow_ellipse(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, "#000000", stroke=None, extra='fill-opacity="0.28"')
