"""The cell that all five task scenes share, drawn for the places the scene puts it.

Design coordinates have their origin at the bottom left with y up; pictures are
ordinary top-down images, so a design height y is image row 768 - y on a full-screen
picture.  The front of the cell is barred from x 48 to 789 and from y 240 to 556: the
door from x 262 (OPEN_X0) and a fixed barred panel left of it, with a post between
them.  The guard walks between x 117 (the near end of the corridor) and 526 (at the
door) and is seen through the bars all the way, so a player always sees where he is.
"""
import math
from lib import (svg, g, f, OUT, SW, rect, circle, ellipse, path, poly, polyline, line,
                 lin, rad, brick_rows, text, rng, panel_box, Canvas, bleed_finish,
                 BACKDROP_W, BACKDROP_H)

SCREEN_W, SCREEN_H = 1024, 768
OPEN_X0, OPEN_X1, OPEN_Y0, OPEN_Y1 = 262, 789, 240, 556   # the door, design units
PANEL_X0 = 48                 # the fixed barred panel runs from here to the post
POST = 16                     # the post between panel and door: x OPEN_X0 - POST to OPEN_X0
FRAME = 16                    # lintel, jambs and post
CORRIDOR_FLOOR_Y = 312        # where the corridor's far wall meets its floor
# The bars' heights, design y: one rail under the head of a man in the corridor, so his
# face and the alert over his head show whole, and one at his ankles.
RAIL_YS = (440, 303)
BAR_W = 18


def row(y):
    return SCREEN_H - y


# The uprights leave the face of a man in the corridor between two of them where he
# stands: at the door (x 526, the door's six uprights half a pitch either side of him)
# and at the near end (x 117, between the panel's two).
DOOR_PITCH = 79.17
PANEL_BARS = (86, 168)


def bar_xs():
    """Design x of every upright: the door's six and the panel's two."""
    door = [526 + (k + 0.5) * DOOR_PITCH for k in range(-4, 3)]
    return [x for x in door if x - BAR_W > OPEN_X0], list(PANEL_BARS)


WALL_COLOURS = ["#8d8a86", "#97938e", "#85827e", "#9b978f"]
WALL_MORTAR = "#5d5954"
FAR_COLOURS = ["#5f6b6e", "#66726f", "#5a6567"]
FAR_MORTAR = "#3e4749"


def back_wall(bleed=False):
    """The corridor behind the bars. Its bleed is not more corridor: around the play
    area a player sees the cell, so it carries on the cell's front wall and floor as the
    task screens draw them over the corridor (wall1.png, floor3.png)."""
    if bleed:
        return cell_bleed()
    fl = row(CORRIDOR_FLOOR_Y)
    defs = (lin("cf", [(0, "#4b5152"), (1, "#6d7271")])
            + lin("dark", [(0, "#000000", 0.55), (1, "#000000", 0.0)]))
    body = [brick_rows(0, 0, SCREEN_W, fl, 76, 34, FAR_COLOURS, FAR_MORTAR, "far",
                       rx=3)]
    body.append(rect(0, 0, SCREEN_W, 200, "url(#dark)", stroke=None))
    body.append(rect(0, fl, SCREEN_W, SCREEN_H - fl, "url(#cf)", stroke=None))
    # floor tiles receding
    for i in range(0, 18):
        x = i * 64 - 40
        body.append(line(x, fl, x - 30 + i * 4, SCREEN_H, "#3c4243", 3))
    for y in (fl + 26, fl + 70, fl + 140, fl + 240):
        body.append(line(0, y, SCREEN_W, y, "#3c4243", 3))
    return svg(SCREEN_W, SCREEN_H, "".join(body), defs)


def cell_bleed():
    c = Canvas(bleed=True)
    y1 = row(OPEN_Y0)
    top = y1 + 22 - 8                  # the floor's top line, where floor3.png shows it
    defs = (_vignette("vig")
            + f'<linearGradient id="fl" gradientUnits="userSpaceOnUse" x1="0" y1="{top}" '
              f'x2="0" y2="{SCREEN_H - 8}"><stop offset="0" stop-color="#6b5443"/>'
              f'<stop offset="1" stop-color="#4a392d"/></linearGradient>')
    body = [_wall_bricks(c), rect(c.x0, c.y0, c.w, y1 + 6 - c.y0, "url(#vig)", stroke=None)]
    body.append(rect(c.x0, y1 + 4, c.w, c.y1 - y1 - 4, "url(#fl)", stroke=None))
    # the skirting, then the floor over its foot as floor3.png lies over wall1.png
    body.append(_skirting(c.x0 - 5, PANEL_X0 - FRAME - 5))
    body.append(_skirting(OPEN_X1 + FRAME + 10, c.x1 + 5))
    body.append(rect(c.x0, top, c.w, c.y1 - top, "url(#fl)", stroke=None))
    body.append(g(_planks(c.x0, c.x1, c.y1 + 8, top=top + 8)
                  + line(c.x0, top + 8, c.x1, top + 8, OUT, 4) + _rug(), "translate(0,-8)"))
    extra, extra_defs = bleed_finish(c, "#7d7a76")
    return c.doc("".join(body) + extra, defs + extra_defs)


def panel():
    """The far side of the corridor seen through the bars: a painted dado, a pipe,
    the block sign and a notice board.  520 x 190 at (526, 405)."""
    w, h = 520, 190
    # image row 0 is design y 500, the far wall meets the floor at design 312 = row 188
    base = 500 - CORRIDOR_FLOOR_Y
    body = []
    body.append(rect(-4, 80, w + 8, base - 80, "#4f7566", stroke=OUT, sw=4))
    body.append(rect(-4, 80, w + 8, 10, "#6d9483", stroke=OUT, sw=3))
    body.append(rect(-4, base - 14, w + 8, 14, "#2f3a36", stroke=OUT, sw=3))
    for x in range(30, w, 104):
        body.append(line(x, 92, x, base - 16, "#3f6153", 3))
    # pipe with brackets
    body.append(rect(-4, 40, w + 8, 14, "#a9a39a", rx=7, sw=4))
    for x in (60, 250, 440):
        body.append(rect(x, 36, 12, 22, "#77726b", rx=3, sw=3))
    # block sign
    body.append(panel_box(24, 2, 160, 36, "#e8d9a8", rx=7, sw=3.5, shine=False))
    body.append(text(104, 29, "BLOCK C", 24, "#2a1c15", stroke=None,
                     font="DejaVu Sans", extra='font-weight="bold"'))
    # notice board with papers
    body.append(rect(372, 98, 96, 62, "#b5874f", rx=4, sw=4))
    r = rng("notice")
    for i, (x, y) in enumerate([(380, 104), (414, 108), (442, 102), (394, 130)]):
        body.append(rect(x, y, 22, 24, ["#f4ecd2", "#f7d8d8", "#dfeff7"][i % 3], sw=2.5,
                         extra=f'transform="rotate({r.randint(-8, 8)},{x + 11},{y + 12})"'))
    # a fire bucket on a hook
    body.append(path("M146,112 h34 l-5,34 h-24 z", "#d64541", sw=4))
    body.append(rect(149, 124, 28, 7, "#ffffff", stroke=None))
    # the dado ends at a pillar of the corridor, seen beside the door's post
    body.append(rect(-2, 70, 30, base + 4, "#7f8a8c", sw=4))
    body.append(rect(-2, 70, 30, 12, "#98a3a5", sw=3))
    body.append(rect(18, 84, 6, base - 16 - 70, "#000000", stroke=None,
                     extra='fill-opacity="0.15"'))
    return svg(w, h, "".join(body))


def _bar_defs():
    return lin("bar", [(0, "#4c5561"), (0.35, "#9aa6b4"), (0.6, "#7d8896"),
                       (1, "#3f4752")], 0, 0, 1, 0)


def _bars(xs, x_lo, x_hi, dx=0, dy=0):
    """Uprights at design xs and the two rails from x_lo to x_hi, in a picture whose
    top-left corner is design (dx, SCREEN_H - dy) away: image x = design x - dx,
    image row = dy - design y."""
    out = []
    top, bottom = dy - OPEN_Y1, dy - OPEN_Y0
    for x in xs:
        out.append(rect(x - dx - BAR_W / 2, top - 6, BAR_W, bottom - top + 12, "url(#bar)",
                        rx=8, sw=4))
    for ry in RAIL_YS:
        y = dy - ry
        out.append(rect(x_lo - dx - 6, y - 10, x_hi - x_lo + 12, 20, "url(#bar)", rx=8, sw=4))
        for x in xs:
            out.append(circle(x - dx, y, 5, "#59636f", sw=2.5))
    return "".join(out)


def jail():
    """The bars of the door; 560 x 340 at (536, 397)."""
    w, h = 560, 340
    dx, dy = 536 - w / 2, 397 + h / 2
    door, _ = bar_xs()
    body = [_bars(door, OPEN_X0, OPEN_X1, dx, dy)]
    # the lock plate on the right, on the lower rail
    lx, ly = OPEN_X1 - 110 - dx, dy - RAIL_YS[1]
    body.append(rect(lx, ly - 30, 52, 60, "#6b7684", rx=8, sw=4))
    body.append(circle(lx + 26, ly - 6, 7, OUT, stroke=None))
    body.append(rect(lx + 23, ly - 4, 6, 16, OUT, rx=2, stroke=None))
    return svg(w, h, "".join(body), _bar_defs())


def _wall_bricks(c=None):
    """The cell's brick wall, from the top of the screen down to the skirting; on a
    bleed's canvas it runs on over all of it."""
    y1 = row(OPEN_Y0)
    return brick_rows(0, 0, SCREEN_W, y1 + 6, 92, 40, WALL_COLOURS, WALL_MORTAR, "cell",
                      rx=5, extend=(c.x0, c.y0, c.x1, y1 + 6) if c and c.bleed else None)


def _vignette(gid, c=None):
    """The wall darkens towards the top of the screen (and on past it on a bleed)."""
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" '
            f'x2="0" y2="{SCREEN_H}"><stop offset="0" stop-color="#000000" '
            f'stop-opacity="0.35"/><stop offset="0.25" stop-color="#000000" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="#000000" stop-opacity="0"/></linearGradient>')


def _skirting(x_lo, x_hi):
    """The skirting along the foot of the wall, where the wall meets the floor."""
    return rect(x_lo, row(OPEN_Y0) + 2, x_hi - x_lo, 18, "#6a625a", sw=4)


def wall1():
    """The front wall of the cell, full screen, with the barred front cut out: the door
    (its bars are jail.png, behind this picture) and the fixed panel left of it, whose
    bars are drawn here."""
    x0, x1 = PANEL_X0, OPEN_X1
    y0, y1 = row(OPEN_Y1), row(OPEN_Y0)
    defs = (f'<mask id="hole"><rect width="{SCREEN_W}" height="{SCREEN_H}" fill="#fff"/>'
            f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="#000"/>'
            f'</mask>'
            + _vignette("vig")
            + lin("flr", [(0, "#6b5443"), (1, "#4a392d")])
            + _bar_defs())
    wall = _wall_bricks()
    body = [g(wall + rect(0, 0, SCREEN_W, SCREEN_H, "url(#vig)", stroke=None),
              extra='mask="url(#hole)"')]
    # the floor strip under the wall, the floor's planks carried on under its picture
    body.append(rect(0, y1 + 4, SCREEN_W, SCREEN_H - y1, "url(#flr)", stroke=None))
    body.append(g(_planks(0, SCREEN_W, SCREEN_H + 8) + _rug(), "translate(0,-8)"))
    # the panel's bars, in front of the corridor like the door's
    door, panel = bar_xs()
    body.append(_bars(panel, PANEL_X0, OPEN_X0 - POST, 0, SCREEN_H))
    # the thick frame: lintel, jambs, the post between panel and door, sill
    fw = FRAME
    body.append(rect(x0 - fw, y0 - fw, x1 - x0 + 2 * fw, fw + 2, "#6f6a64", sw=4))
    body.append(rect(x0 - fw, y0 - fw, fw + 2, y1 - y0 + fw + 4, "#6f6a64", sw=4))
    body.append(rect(OPEN_X0 - POST - 1, y0 - 2, POST + 2, y1 - y0 + 4, "#6f6a64", sw=4))
    body.append(rect(x1 - 2, y0 - fw, fw + 2, y1 - y0 + fw + 4, "#6f6a64", sw=4))
    body.append(rect(x0 - fw - 10, y1 - 4, x1 - x0 + 2 * fw + 20, 14, "#5e5954", sw=4))
    # skirting along the wall
    body.append(_skirting(-5, x0 - fw - 5))
    body.append(_skirting(x1 + fw + 10, SCREEN_W + 5))
    # tally marks scratched on the wall, right of the calendar
    r = rng("tally")
    for gi in range(3):
        bx = 884 + gi * 44
        by = row(690)
        for k in range(4):
            x = bx + k * 8
            body.append(line(x, by, x + r.uniform(-2, 2), by + 44, "#3e3a36", 3.5))
        body.append(line(bx - 6, by + 34, bx + 30, by + 8, "#3e3a36", 3.5))
    return svg(SCREEN_W, SCREEN_H, "".join(body), defs)


def _planks(x_lo, x_hi, y_end, top=None):
    """The floor's wide planks in perspective, from its top line down to image row
    y_end, between x_lo and x_hi (every row's joints keep their places)."""
    top = row(OPEN_Y0) + 8 + 14 if top is None else top
    body = []
    y = top
    k = 0
    gap = 22
    while y < y_end:
        body.append(line(x_lo, y, x_hi, y, "#3a2c22", 3))
        r = rng(f"pl{k}")
        off = r.randint(0, 200)
        x = off
        while x_lo < 0 and x > x_lo:
            x -= 260
        while x < x_hi:
            body.append(line(x, y, x, y + gap, "#3a2c22", 3))
            x += 260
        y += gap
        gap = int(gap * 1.28)
        k += 1
    return "".join(body)


def _rug():
    return (ellipse(740, SCREEN_H - 40, 250, 58, "#8e3b33", sw=4, extra='fill-opacity="0.9"')
            + ellipse(740, SCREEN_H - 40, 215, 44, "none", stroke="#c9a35a", sw=3,
                      extra='stroke-dasharray="10,8"'))


def floor3():
    """The cell floor; full-screen size, drawn at (512, 392), so image row r shows on
    screen row r - 8.  It covers the screen from design y 240 down."""
    top = row(OPEN_Y0) + 8 + 14     # just under the skirting
    defs = lin("fl", [(0, "#6b5443"), (1, "#4a392d")])
    body = [rect(0, top, SCREEN_W, SCREEN_H - top, "url(#fl)", stroke=None)]
    body.append(line(0, top, SCREEN_W, top, OUT, 4))
    body.append(_planks(0, SCREEN_W, SCREEN_H))
    # a worn rug under the work place
    body.append(_rug())
    return svg(SCREEN_W, SCREEN_H, "".join(body), defs)


def light():
    """A caged lamp on the wall over the opening; 96 x 64 at (520, 688)."""
    body = (rect(30, 2, 36, 12, "#5a5f66", rx=3, sw=4)
            + ellipse(48, 38, 26, 22, "#fff3b0", sw=4)
            + ellipse(42, 32, 9, 7, "#ffffff", stroke=None, extra='fill-opacity="0.8"')
            + path("M22,38 Q48,6 74,38 M22,38 Q48,74 74,38 M48,14 V62", "none", "#5a5f66", 4)
            + line(22, 38, 74, 38, "#5a5f66", 4))
    return svg(96, 64, body)


def light_2():
    """The soft cone of lamp light over the bars; 560 x 440 at (508, 440)."""
    w, h = 560, 440
    defs = (lin("cone", [(0, "#fff4c2", 0.34), (1, "#fff4c2", 0.0)])
            + rad("glow", [(0, "#fff7d1", 0.45), (1, "#fff7d1", 0)]))
    # lamp at design (520, 688) -> local x 272, row 228-... ; cone from row 0 down
    top = (440 + h / 2) - 670
    body = (poly([(w / 2 - 14, top), (w / 2 + 34, top), (w - 10, h), (10, h)],
                 "url(#cone)", stroke=None)
            + ellipse(w / 2 + 12, top + 6, 90, 50, "url(#glow)", stroke=None))
    return svg(w, h, body, defs)


def table():
    """A rough wooden table; 230 x 190 at (876, 150).  Its top edge is row 0-30."""
    defs = lin("wood", [(0, "#b07a45"), (1, "#8a5a2e")])
    body = (rect(22, 40, 20, 146, "#7a4e27", rx=4, sw=4)
            + rect(188, 40, 20, 146, "#7a4e27", rx=4, sw=4)
            + rect(50, 34, 16, 110, "#5e3b1d", rx=4, sw=4)
            + rect(164, 34, 16, 110, "#5e3b1d", rx=4, sw=4)
            + rect(40, 120, 150, 12, "#6c4524", rx=3, sw=3)
            + poly([(14, 8), (216, 8), (226, 28), (4, 28)], "url(#wood)", sw=4)
            + rect(4, 26, 222, 18, "#8a5a2e", rx=4, sw=4)
            + line(30, 17, 200, 17, "#7a4e27", 2)
            + line(60, 35, 170, 35, "#6c4524", 2))
    return svg(230, 190, body, defs)


def _poster_art(w, h):
    defs = (lin("sky", [(0, "#49b6e8"), (1, "#bfe9f7")])
            + lin("sea", [(0, "#2b8fc9"), (1, "#1f6d9c")]))
    body = (rect(6, 6, w - 12, h - 12, "#fbf6e6", rx=4, sw=4)
            + rect(16, 16, w - 32, h * 0.62, "url(#sky)", stroke=None)
            + circle(w * 0.7, h * 0.18, 16, "#ffd23f", sw=3)
            + rect(16, 16 + h * 0.46, w - 32, h * 0.16, "url(#sea)", stroke=None)
            + path(f"M16,{f(16 + h * 0.62)} Q{f(w / 2)},{f(h * 0.5)} {f(w - 16)},"
                   f"{f(16 + h * 0.62)} Z", "#f2d28b", stroke=None)
            + path(f"M{f(w * 0.28)},{f(16 + h * 0.6)} q6,-50 -8,-70", "none", "#8a5a2e", 6)
            + path(f"M{f(w * 0.2)},{f(h * 0.3)} q10,-14 22,-4 q-6,-14 10,-14 q-2,10 8,14 "
                   f"q-14,-2 -18,6 z", "#3f9c4a", sw=3)
            + rect(16, 16, w - 32, h * 0.62, "none", sw=3)
            + text(w / 2, h - 24, "PARADISE", 24, "#e8573c", sw=4, spacing=-1))
    tape = "".join(rect(x, y, 30, 12, "#f3e6a6", rx=2, sw=2,
                        extra=f'transform="rotate({a},{x + 15},{y + 6})" fill-opacity="0.9"')
                   for x, y, a in [(-4, 2, -30), (w - 26, 2, 30)])
    return defs, body, tape


def poster():
    w, h = 150, 220
    defs, body, tape = _poster_art(w, h)
    tape += "".join(rect(x, y, 30, 12, "#f3e6a6", rx=2, sw=2,
                         extra=f'transform="rotate({a},{x + 15},{y + 6})"')
                    for x, y, a in [(-4, h - 14, 30), (w - 26, h - 14, -30)])
    return svg(w, h, body + tape, defs)


def poster1():
    """The poster with its lower part rolled up: the wall (and the hole) show."""
    w, h = 150, 220
    defs, body, tape = _poster_art(w, h)
    cut = 118
    defs += f'<clipPath id="top"><rect x="0" y="0" width="{w}" height="{cut}"/></clipPath>'
    roll = (rect(2, cut - 10, w - 4, 26, "#efe6cc", rx=13, sw=4)
            + ellipse(10, cut + 3, 8, 13, "#d9cfb0", sw=3)
            + path(f"M20,{cut - 4} H{w - 20}", "none", "#cfc3a2", 3))
    return svg(w, h, g(body, extra='clip-path="url(#top)"') + tape + roll, defs)


def play_calender():
    """The wall calendar; 130 x 140 at (796, 635).  DAYS LEFT on its red head, in two
    lines; the day number (96 x 72 at (796, 630), rows 39 to 111 here) shows its digits
    below the head, from row 70."""
    w, h = 130, 140
    body = (rect(8, 14, w - 16, h - 20, "#fbf6e6", rx=8, sw=4)
            + path(f"M8,66 V22 Q8,14 16,14 H{w - 16} Q{w - 8},14 {w - 8},22 V66 Z",
                   "#d64541", sw=4)
            + text(w / 2, 39, "DAYS", 24, "#ffffff", sw=4)
            + text(w / 2, 62, "LEFT", 24, "#ffffff", sw=4)
            + "".join(rect(x, 4, 8, 20, "#8d96a3", rx=4, sw=3) for x in (30, 92))
            + rect(w - 30, h - 26, 18, 16, "#e7dcc0", stroke=None)
            + path(f"M{w - 30},{h - 10} L{w - 12},{h - 26} L{w - 12},{h - 10} Z",
                   "#d8ccab", sw=3))
    return svg(w, h, body)


def play_cal(n):
    """The day number on the wall calendar, under its head (see play_calender)."""
    w, h = 96, 72
    return svg(w, h, text(w / 2, 68, str(n), 44, "#2a1c15", stroke="#fbf6e6", sw=4))


def progress_box():
    """The work meter frame; 380 x 64 at (528, 626).  The bar (346 x 36) is drawn
    from x 355, which is local x 17."""
    w, h = 380, 64
    body = (rect(4, 6, w - 8, h - 8, "#5e4630", rx=22, sw=5)
            + rect(14, 13, w - 28, h - 26, "#2c2119", rx=16, sw=3)
            + rect(18, 10, w - 36, 4, "#ffffff", rx=2, stroke=None,
                   extra='fill-opacity="0.2"'))
    return svg(w, h, body)


def progress():
    w, h = 346, 36
    defs = (lin("pg", [(0, "#b6f06a"), (0.5, "#5cc93b"), (1, "#2f9a2a")])
            + '<pattern id="st" width="28" height="36" patternUnits="userSpaceOnUse">'
              '<path d="M0,36 L14,0 H28 L14,36 Z" fill="#ffffff" fill-opacity="0.18"/>'
              '</pattern>')
    body = (rect(2, 3, w - 4, h - 6, "url(#pg)", rx=13, stroke="#1d4a16", sw=3)
            + rect(2, 3, w - 4, h - 6, "url(#st)", rx=13, stroke=None)
            + rect(12, 7, w - 24, 6, "#ffffff", rx=3, stroke=None,
                   extra='fill-opacity="0.35"'))
    return svg(w, h, body, defs)


# ---- the wall clock: all four parts are 100 x 100, centred on (278, 628), shown 1.3x
CLK = 100


def watch():
    """The clock as it looks where the day is used up: rim and a red face.  The radial
    day timer sweeps this picture over the fresh face, so the swept part reads as a red
    wedge growing clockwise."""
    c = CLK / 2
    body = (circle(c, c, 46, "#3b4654", sw=5)
            + circle(c, c, 37, "#e2574c", sw=3)
            + "".join(line(c + 30 * math.sin(math.radians(a)), c - 30 * math.cos(
                math.radians(a)), c + 35 * math.sin(math.radians(a)),
                c - 35 * math.cos(math.radians(a)), "#ffd9d2", 3) for a in range(0, 360, 30))
            + rect(c - 7, 0, 14, 8, "#3b4654", rx=3, sw=3))
    return svg(CLK, CLK, body)


def color():
    c = CLK / 2
    body = (circle(c, c, 37, "#fbf6e6", sw=3)
            + "".join(line(c + 30 * math.sin(math.radians(a)), c - 30 * math.cos(
                math.radians(a)), c + 35 * math.sin(math.radians(a)),
                c - 35 * math.cos(math.radians(a)), OUT, 4 if a % 90 == 0 else 2.5)
                for a in range(0, 360, 30))
            + ellipse(c - 12, c - 18, 14, 7, "#ffffff", stroke=None,
                      extra='fill-opacity="0.7"'))
    return svg(CLK, CLK, body)


def minute():
    c = CLK / 2
    a = math.radians(60)
    x, y = c + 24 * math.sin(a), c - 24 * math.cos(a)
    return svg(CLK, CLK, line(c, c, x, y, OUT, 7) + line(c, c, x, y, "#3b4654", 3))


def second():
    c = CLK / 2
    return svg(CLK, CLK, line(c, c + 6, c, c - 30, "#d64541", 3)
               + circle(c, c, 5, "#d64541", sw=2.5))


def crack(big=False):
    w, h = (132, 132) if big else (110, 110)
    r = rng("crack" + str(big))
    c = w / 2
    body = []
    # cracks radiating from the hole
    for i in range(9):
        a = i * 40 + r.uniform(-12, 12)
        pts_ = [(c, c)]
        x, y = c, c
        for k in range(4):
            a += r.uniform(-25, 25)
            step = (c - 6) / 4
            x += step * math.cos(math.radians(a))
            y += step * math.sin(math.radians(a))
            pts_.append((x, y))
        body.append(polyline(pts_, "#2e2a27", 3.5 if k else 3))
    hr = 30 if big else 18
    body.append(path(" ".join(
        ("M" if i == 0 else "L") + f"{f(c + hr * (1 + r.uniform(-0.2, 0.15)) * math.cos(math.radians(i * 30)))},"
        f"{f(c + hr * (1 + r.uniform(-0.2, 0.15)) * math.sin(math.radians(i * 30)))}"
        for i in range(12)) + " Z", "#1a1410", sw=4))
    body.append(circle(c - hr * 0.25, c - hr * 0.25, hr * 0.3, "#3a2f29", stroke=None))
    if big:
        for dx, dy, s in [(-40, 42, 9), (-22, 50, 7), (30, 46, 8), (44, 30, 6)]:
            body.append(poly([(c + dx, c + dy - s), (c + dx + s, c + dy),
                              (c + dx, c + dy + s * 0.6), (c + dx - s, c + dy)],
                             "#8d8a86", sw=2.5))
    return svg(w, h, "".join(body))


def black(bleed=False):
    """The shade over a finished task; its bleed shades the bars around the play area too."""
    c = Canvas(bleed=bleed)
    return c.doc(rect(c.x0, c.y0, c.w, c.h, "#0b0a12", stroke=None, extra='fill-opacity="0.62"'))


def stone():
    body = poly([(3, 9), (7, 3), (13, 4), (15, 10), (10, 15), (4, 14)], "#9a948c",
                stroke="#4a4540", sw=1.5)
    body += poly([(7, 4), (12, 5), (10, 8)], "#c4beb6", stroke=None)
    return svg(18, 18, body)


PICTURES = {
    "back_wall.png": (1024, 768, back_wall),
    "panel.png": (520, 190, panel),
    "jail.png": (560, 340, jail),
    "wall1.png": (1024, 768, wall1),
    "floor3.png": (1024, 768, floor3),
    "light.png": (96, 64, light),
    "light_2.png": (560, 440, light_2),
    "table.png": (230, 190, table),
    "poster.png": (150, 220, poster),
    "poster1.png": (150, 220, poster1),
    "play_calender.png": (130, 140, play_calender),
    "progress_box.png": (380, 64, progress_box),
    "progress.png": (346, 36, progress),
    "watch.png": (CLK, CLK, watch),
    "color.png": (CLK, CLK, color),
    "minute.png": (CLK, CLK, minute),
    "second.png": (CLK, CLK, second),
    "crack.png": (110, 110, crack),
    "themorecrack.png": (132, 132, lambda: crack(True)),
    "black.png": (1024, 768, black),
    "stone.png": (18, 18, stone),
}
BLEEDS = {"back_wall.png": lambda: back_wall(bleed=True), "black.png": lambda: black(bleed=True)}
for _n in range(15):
    PICTURES[f"play_cal{_n}.png"] = (96, 72, (lambda n: lambda: play_cal(n))(_n))
