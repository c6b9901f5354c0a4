"""Backgrounds and the pictures of the story and menu screens."""
import math
from lib import (svg, g, f, OUT, SW, rect, circle, ellipse, path, poly, polyline, line,
                 lin, rad, text, burst, brick_rows, rng, panel_box, tick, star_points,
                 Canvas, bleed_finish, _stops)
from ui import title_banner, burst_box, big_word, caption
import people
import cell

W, H = 1024, 768


def row(y):
    return H - y


def _user_lin(gid, stops, y1, y2, x1=0, x2=0):
    """A linear gradient in design units (from y1 to y2, or x1 to x2), padded with its end
    colours beyond: what a gradient over the whole play area becomes on a bleed."""
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>'
                for o, c, a in _stops(stops))
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" '
            f'y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')


# ---------------------------------------------------------------- main menu
def mainscreen_bg(bleed=False):
    c = Canvas(bleed)
    x0, x1 = (0, W) if not bleed else (c.x0, c.x1)
    if not bleed:
        defs = (lin("night", [(0, "#141a3a"), (0.6, "#2c3a6e"), (1, "#4a5a8e")])
                + lin("ground", [(0, "#3b4a3a"), (1, "#243024")]))
        body = [rect(0, 0, W, H, "url(#night)", stroke=None)]
    else:
        # the gradients in design units, so that they run on unchanged past the edges
        defs = (_user_lin("night", [(0, "#141a3a"), (0.6, "#2c3a6e"), (1, "#4a5a8e")], 0, H)
                + _user_lin("ground", [(0, "#3b4a3a"), (1, "#243024")], 660, H))
        body = [rect(c.x0, c.y0, c.w, c.h, "url(#night)", stroke=None)]
    defs += lin("tw", [(0, "#9b978f"), (1, "#6f6b66")], 0, 0, 1, 0)
    r = rng("stars")
    for i in range(60):
        body.append(circle(r.uniform(0, W), r.uniform(0, 380), r.uniform(1, 2.4),
                           "#ffffff", stroke=None, extra=f'fill-opacity="{f(r.uniform(0.4, 0.9))}"'))
    if bleed:
        more = rng("stars bleed")
        for x_lo, x_hi, y_lo, y_hi, n in ((c.x0, 0, c.y0, 380, 30), (W, c.x1, c.y0, 380, 30),
                                          (0, W, c.y0, 0, 16)):
            for i in range(n):
                body.append(circle(more.uniform(x_lo, x_hi), more.uniform(y_lo, y_hi),
                                   more.uniform(1, 2.4), "#ffffff", stroke=None,
                                   extra=f'fill-opacity="{f(more.uniform(0.4, 0.9))}"'))
    body.append(circle(620, 96, 44, "#fff3c4", sw=5))
    body.append(circle(606, 84, 10, "#efe0a8", stroke=None))
    body.append(circle(636, 112, 7, "#efe0a8", stroke=None))
    # the prison: a long wall with towers on the right half
    body.append(brick_rows(0, 430, W, 240, 80, 36, cell.WALL_COLOURS, cell.WALL_MORTAR,
                           "outer", rx=4, extend=(x0, 430, x1, 670) if bleed else None))
    body.append(rect(x0 - 5, 420, x1 - x0 + 10, 20, "#6f6a64", sw=5))
    for x in range(0, W, 36) if not bleed else range(-36 * 12, x1, 36):
        body.append(rect(x, 408, 22, 16, "#7d7872", sw=4))
    # barbed wire
    wire = range(0, W, 24) if not bleed else range(-24 * 18, x1, 24)
    body.append(path(f"M{wire[0]},404 " + " ".join(f"Q{x + 12},{394} {x + 24},404" for x in wire),
                     "none", "#2f3238", 3))
    # tower
    tx = 760
    body.append(rect(tx, 170, 150, 260, "url(#tw)", sw=5))
    body.append(brick_rows(tx + 3, 173, 144, 254, 48, 26, cell.WALL_COLOURS, cell.WALL_MORTAR,
                           "tower", rx=3))
    body.append(rect(tx - 20, 140, 190, 40, "#5a5f66", sw=5))
    body.append(rect(tx, 90, 150, 56, "#2f3a4a", sw=5))
    body.append(rect(tx + 16, 100, 118, 36, "#ffe9a0", rx=4, sw=4))
    body.append(poly([(tx - 30, 92), (tx + 75, 40), (tx + 180, 92)], "#c0392b", sw=5))
    body.append(circle(tx + 40, 118, 12, "#ffd23f", sw=4))
    # ground with a path
    body.append(rect(x0, 660, x1 - x0, (H if not bleed else c.y1) - 660, "url(#ground)",
                     stroke=None))
    body.append(line(x0, 662, x1, 662, OUT, 5))
    for i in range(30):
        x = r.uniform(0, W)
        y = r.uniform(680, 760)
        body.append(path(f"M{f(x)},{f(y)} l4,-12 l4,12", "none", "#4f6a3e", 3))
    if bleed:
        more = rng("grass bleed")
        for x_lo, x_hi, y_lo, y_hi, n in ((c.x0, 0, 680, c.y1, 24), (W, c.x1, 680, c.y1, 24),
                                          (0, W, 776, c.y1, 20)):
            for i in range(n):
                x, y = more.uniform(x_lo, x_hi), more.uniform(y_lo, y_hi)
                body.append(path(f"M{f(x)},{f(y)} l4,-12 l4,12", "none", "#4f6a3e", 3))
    # a dark panel behind the menu column for legibility
    body.append(rect(30, 40, 560, 700, "#000000", rx=40, stroke=None,
                     extra='fill-opacity="0.0"'))
    extra, extra_defs = bleed_finish(c, "#2c3a6e")
    return c.doc("".join(body) + extra, defs + extra_defs)


def transparent_bg():
    """Two searchlight beams and haze; translucent, fading out well before the edges
    so the 50-point drift never shows an edge."""
    defs = (lin("beam", [(0, "#fff7c8", 0.0), (0.25, "#fff7c8", 0.22), (1, "#fff7c8", 0.0)])
            + rad("haze", [(0, "#ffffff", 0.10), (1, "#ffffff", 0.0)]))
    body = (poly([(835, 150), (860, 150), (380, 700), (150, 620)], "url(#beam)", stroke=None)
            + poly([(835, 150), (860, 150), (1000, 720), (760, 760)], "url(#beam)",
                   stroke=None, extra='opacity="0.6"')
            + ellipse(512, 560, 480, 160, "url(#haze)", stroke=None))
    defs = (lin("beam", [(0, "#fff7c8", 0.32), (1, "#fff7c8", 0.0)], 0.8, 0, 0.2, 1)
            + rad("haze", [(0, "#ffffff", 0.10), (1, "#ffffff", 0.0)]))
    return svg(W, H, body, defs)


def jail_title():
    w, h = 540, 180
    defs = lin("tt", [(0, "#fff3a0"), (0.45, "#ffd23f"), (1, "#f08a1e")])
    body = (burst(w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 6, 22, "#e2492f", seed="title",
                  inner=0.8)
            + g(text(w / 2, 78, "FOURTEEN", 62, "url(#tt)", sw=12)
                + text(w / 2, 150, "DAYS", 76, "url(#tt)", sw=13),
                f"rotate(-3,{w / 2},{h / 2})"))
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- newspaper
def _paper_texture(body, x0, y0, x1, y1, seed, col="#b9b09a"):
    r = rng(seed)
    y = y0
    while y < y1:
        x = x0
        while x < x1:
            ln = r.uniform(40, 140)
            ln = min(ln, x1 - x)
            if ln > 10:
                body.append(line(x, y, x + ln, y, col, 4))
            x += ln + r.uniform(8, 20)
        y += 14


def newspaper_bg(bleed=False):
    c = Canvas(bleed)
    if not bleed:
        defs = lin("desk", [(0, "#7a4e2c"), (1, "#5a3a20")])
        body = [rect(0, 0, W, H, "url(#desk)", stroke=None)]
        planks = range(0, H, 64)
    else:
        defs = _user_lin("desk", [(0, "#7a4e2c"), (1, "#5a3a20")], 0, H)
        body = [rect(c.x0, c.y0, c.w, c.h, "url(#desk)", stroke=None)]
        planks = range(-64 * 2, c.y1, 64)
    for y in planks:
        if not bleed:
            body.append(line(0, y, W, y + 6, "#4a2f18", 3))
        else:  # the same slope, 6 down over the play area's width
            body.append(line(c.x0, y + 6 * c.x0 / W, c.x1, y + 6 * c.x1 / W, "#4a2f18", 3))
    body.append(rect(30, 20, W - 60, H - 30, "#000000", rx=6, stroke=None,
                     extra='fill-opacity="0.3"'))
    body.append(rect(20, 10, W - 60, H - 30, "#efe7d2", rx=6, sw=5))
    body.append(text(50, 78, "THE DAILY BARS", 46, "#2a1c15", stroke=None, anchor="start"))
    body.append(line(40, 96, W - 60, 96, OUT, 4))
    body.append(line(40, 104, W - 60, 104, OUT, 2))
    body.append(text(50, 134, "EXTRA!  ONE PENNY", 24, "#2a1c15", stroke=None,
                     anchor="start", font="DejaVu Sans", extra='font-weight="bold"'))
    tx = []
    _paper_texture(tx, 40, 150, W - 60, H - 40, "newsbg", "#d3c9b0")
    body += tx
    extra, extra_defs = bleed_finish(c, "#efe7d2")
    return c.doc("".join(body) + extra, defs + extra_defs)


def news_box(w, h, seed, tilt):
    r = rng(seed)
    edge = []
    n = 24
    for i in range(n + 1):
        edge.append((8 + i * (w - 16) / n, 8 + r.uniform(-3, 3)))
    for i in range(1, n // 3 + 1):
        edge.append((w - 8 + r.uniform(-3, 3), 8 + i * (h - 16) / (n // 3)))
    for i in range(n, -1, -1):
        edge.append((8 + i * (w - 16) / n, h - 8 + r.uniform(-3, 3)))
    for i in range(n // 3 - 1, 0, -1):
        edge.append((8 + r.uniform(-3, 3), 8 + i * (h - 16) / (n // 3)))
    sh = [(x + 5, y + 7) for x, y in edge]
    body = poly(sh, "#000000", stroke=None, extra='fill-opacity="0.3"') + poly(edge, "#fbf5e3",
                                                                              sw=4)
    return svg(w, h, g(body, f"rotate({tilt},{w / 2},{h / 2})"))


def news_item(w, h, head, lines, tilt, pic):
    """A clipping: its headline and two short lines, large enough to read on a phone."""
    body = [text(24, 50, head, 32, "#c0392b", stroke=None, anchor="start")]
    y = 88
    for s in lines:
        body.append(text(22, y, s, 24, "#2a1c15", stroke=None, anchor="start",
                         font="DejaVu Sans", extra='font-weight="bold"'))
        y += 30
    body.append(pic)
    return svg(w, h, g("".join(body), f"rotate({tilt},{w / 2},{h / 2})"))


def _mini_head(x, y, st, mood="calm", s=0.8):
    return g(people._head_front(st, 0, 0, mood), f"translate({x},{y}) scale({s})")


def _mini_bars(x, y, w, h):
    out = rect(x, y, w, h, "#3d4a5a", rx=4, sw=3)
    for i in range(5):
        out += rect(x + 8 + i * (w - 16) / 4 - 3, y, 6, h, "#9aa6b4", sw=2)
    return out


NEWS = [
    ("first", (520, 170), -2, "LOCAL MAN JAILED!",
     ["Sam Stripes is locked", "up in Block C."]),
    ("second", (470, 160), 2, "FRAMED?",
     ["A witness saw", "another man run."]),
    ("third", (480, 160), -1.5, "14 DAYS LEFT",
     ["Then he goes to", "the island jail."]),
    ("fourth", (470, 160), 1.5, "CAN HE GET OUT?",
     ["The warden: 'Never!'", "Sam has other ideas..."]),
]


def _news_pics():
    pics = {}
    pics["first"] = (_mini_bars(384, 40, 110, 100) + _mini_head(439, 92, people.PRISONER,
                                                                 "calm", 0.9)
                     + _mini_bars(384, 40, 110, 100).replace("#3d4a5a", "none"))
    pics["second"] = (rect(350, 38, 96, 96, "#f3e6c4", rx=4, sw=3)
                      + text(398, 112, "?", 80, "#c0392b", stroke=OUT, sw=6))
    pics["third"] = (rect(360, 40, 90, 96, "#fbf6e6", rx=8, sw=3)
                     + rect(360, 40, 90, 26, "#d64541", rx=8, sw=3)
                     + text(405, 122, "14", 48, "#2a1c15", stroke=None))
    pics["fourth"] = _mini_head(404, 92, people.GUARD, "grin", 0.95)
    return pics


# ---------------------------------------------------------------- got a plan
def gotplan_bg(bleed=False):
    c = Canvas(bleed)
    if not bleed:
        defs = lin("bp", [(0, "#1f5fa8"), (1, "#143f73")])
        body = [rect(0, 0, W, H, "url(#bp)", stroke=None)]
        xs, ys, top, bottom, left, right = range(0, W, 32), range(0, H, 32), 0, H, 0, W
    else:
        defs = _user_lin("bp", [(0, "#1f5fa8"), (1, "#143f73")], 0, H)
        body = [rect(c.x0, c.y0, c.w, c.h, "url(#bp)", stroke=None)]
        xs, ys = range(-32 * 13, c.x1, 32), range(-32 * 4, c.y1, 32)
        top, bottom, left, right = c.y0, c.y1, c.x0, c.x1
    for x in xs:
        body.append(line(x, top, x, bottom, "#ffffff", 1, extra='stroke-opacity="0.12"'))
    for y in ys:
        body.append(line(left, y, right, y, "#ffffff", 1, extra='stroke-opacity="0.12"'))
    wt = 'stroke-opacity="0.75"'
    # sketches: the cell, the drill and the way out
    body.append(rect(90, 380, 360, 280, "none", stroke="#ffffff", sw=4).replace("/>", f' {wt}/>'))
    body.append(path("M450,520 h60 q40,0 40,40 v150", "none", "#ffffff", 4,
                     extra='stroke-dasharray="14,10" ' + wt))
    body.append(poly([(536, 705), (550, 735), (564, 705)], "#ffffff", stroke=None,
                     extra='fill-opacity="0.75"'))
    body.append(text(620, 420, "X", 64, "#ff6a5a", stroke=None))
    body.append(circle(330, 560, 40, "none", stroke="#ffffff", sw=4).replace("/>", f' {wt}/>'))
    body.append(text(270, 640, "CELL 14", 26, "#ffffff", stroke=None,
                     extra='fill-opacity="0.75"'))
    body.append(text(650, 730, "OUT!", 40, "#ffffff", stroke=None,
                     extra='fill-opacity="0.75"'))
    # the prisoner with an idea bulb
    pr = people.front(people.PRISONER, arms=((20, 120), (10, -5)), mood="grin")
    body.append(g(pr, "translate(860,560) scale(1.2)"))
    body.append(circle(860, 240, 38, "#fff3a0", sw=5))
    body.append(rect(846, 272, 28, 22, "#9aa3ae", rx=4, sw=4))
    for a in range(-150, -20, 30):
        x1 = 860 + 52 * math.cos(math.radians(a))
        y1 = 240 + 52 * math.sin(math.radians(a))
        body.append(line(x1, y1, 860 + 72 * math.cos(math.radians(a)),
                         240 + 72 * math.sin(math.radians(a)), "#fff3a0", 6))
    extra, extra_defs = bleed_finish(c, "#1a4f8e")
    return c.doc("".join(body) + extra, defs + extra_defs)


def got_plan_box():
    w, h = 600, 180
    body = (path(f"M40,20 H{w - 40} Q{w - 10},20 {w - 10},50 V{h - 60} Q{w - 10},{h - 30} "
                 f"{w - 40},{h - 30} H{w / 2 + 150} L{w / 2 + 190},{h - 4} L{w / 2 + 100},"
                 f"{h - 30} H40 Q10,{h - 30} 10,{h - 60} V50 Q10,20 40,20 Z",
                 "#fbf6e6", sw=6))
    return svg(w, h, body)


def got_plan_msg():
    w, h = 560, 140
    return svg(w, h, text(w / 2, 90, "I'VE GOT A PLAN!", 58, "#ff6a3c", sw=10))


# ---------------------------------------------------------------- how to play
def howtoplay_bg(bleed=False):
    c = Canvas(bleed)
    bricks = dict(rx=6, shade=False)
    if not bleed:
        defs = (lin("hb", [(0, "#2d3e5e"), (1, "#1b2740")])
                + rad("hv", [(0, "#000000", 0.0), (1, "#000000", 0.45)]))
        area = (0, 0, W, H)
    else:
        # the vignette keeps its ellipse over the play area and its darkest colour beyond
        defs = (_user_lin("hb", [(0, "#2d3e5e"), (1, "#1b2740")], 0, H)
                + '<radialGradient id="hv" gradientUnits="userSpaceOnUse" cx="0" cy="0" '
                  'r="1" gradientTransform="translate(512,384) scale(512,384)">'
                  '<stop offset="0" stop-color="#000000" stop-opacity="0"/>'
                  '<stop offset="1" stop-color="#000000" stop-opacity="0.45"/>'
                  '</radialGradient>')
        area = (c.x0, c.y0, c.w, c.h)
        bricks["extend"] = (c.x0, c.y0, c.x1, c.y1)
    body = [rect(*area, "url(#hb)", stroke=None),
            brick_rows(0, 0, W, H, 96, 44, ["#34476b", "#3a4e75", "#31436a"], "#26334f",
                       "htp", **bricks),
            rect(*area, "url(#hv)", stroke=None)]
    extra, extra_defs = bleed_finish(c, "#26334f", fade=0.3)
    return c.doc("".join(body) + extra, defs + extra_defs)


def step_card(n, title, pic):
    w, h = 300, 270
    body = (panel_box(10, 14, w - 20, h - 24, "#fbf6e6", rx=24)
            + rect(22, 26, w - 44, h - 100, "#cfe3ee", rx=14, sw=4)
            + pic
            + text(w / 2, h - 36, title, 28, "#2a1c15", stroke=None)
            + circle(36, 32, 26, "#ff6a3c", sw=5)
            + text(36, 46, str(n), 38, "#ffffff", sw=5))
    return svg(w, h, body)


def _pic_work():
    pr = people.front(people.PRISONER, arms=((8, -6), (8, -6)), mood="focus")
    return (g(pr, "translate(110,186) scale(0.62)")
            + rect(170, 120, 100, 26, "#2c2119", rx=10, sw=3)
            + rect(174, 124, 62, 18, "#5cc93b", rx=8, stroke=None)
            + g(open_hand(), "translate(196,44) scale(0.7)"))


def open_hand():
    skin = "#f6c8a0"
    return (rect(30, 4, 20, 50, skin, rx=10, sw=4)
            + path("M18,44 q-2,-14 12,-12 h32 q14,0 14,14 v22 q0,22 -24,22 h-14 "
                   "q-20,0 -20,-22 z", skin, sw=4))


def _pic_guard():
    gd = people.front(people.GUARD, arms=((12, -28), (12, -28)), mood="angry")
    return (g(gd, "translate(100,192) scale(0.66)")
            + cell_bars(40, 40, 140, 150)
            + circle(226, 100, 40, "#ff5a4a", sw=5)
            + rect(206, 92, 40, 16, "#ffffff", rx=4, sw=3))


def cell_bars(x, y, w, h):
    out = ""
    for i in range(5):
        out += rect(x + i * (w / 4) - 4, y, 8, h, "#7d8896", rx=4, sw=3)
    return out


def _pic_clock():
    c = (150, 100)
    out = circle(c[0], c[1], 62, "#3b4654", sw=5) + circle(c[0], c[1], 52, "#fbf6e6", sw=3)
    out += path(f"M{c[0]},{c[1]} V{c[1] - 52} A52,52 0 1,1 {f(c[0] - 45)},{f(c[1] - 26)} Z",
                "#e2574c", sw=3)
    out += line(c[0], c[1], c[0] + 30, c[1] - 18, OUT, 6) + circle(c[0], c[1], 6, OUT)
    return out


def blank_box():
    return svg(320, 124, panel_box(8, 8, 300, 104, "#fff1c4", rx=26))


def hint(w, lines, size=28, x=None):
    h = 100
    x = w / 2 if x is None else x
    body = ""
    y0 = h / 2 - (len(lines) - 1) * size * 0.55 + size * 0.36
    for i, s in enumerate(lines):
        body += text(x, y0 + i * size * 1.1, s, size, "#2a1c15", stroke=None)
    return svg(w, h, body)


# ---------------------------------------------------------------- plan board
PLAN_TASKS = ["Draw the map", "Make a hammer", "Make a drill", "Drill the wall",
              "Drill further"]
MARK_Y = [462, 399, 328, 261, 192]
ARROW_Y = [465, 405, 340, 265, 210]


def plan_bg(bleed=False):
    c = Canvas(bleed)
    body = []
    if bleed:
        # the board hangs on the cell's wall: its frame runs on past the play area's edge
        # as wide again, then the wall behind it
        body.append(brick_rows(0, 0, W, H, 92, 40, cell.WALL_COLOURS, cell.WALL_MORTAR,
                               "planwall", rx=5, extend=(c.x0, c.y0, c.x1, c.y1)))
        body.append(rect(-15 + 8, -15 + 12, W + 30, H + 30, "#000000", rx=8, stroke=None,
                         extra='fill-opacity="0.35"'))
        body.append(rect(-15, -15, W + 30, H + 30, "#6c4524", rx=8, stroke=OUT, sw=5))
        body.append(rect(-15 + 6, -15 + 5, W + 18, 8, "#ffffff", rx=4, stroke=None,
                         extra='fill-opacity="0.12"'))
    defs = lin("cork", [(0, "#c79a5e"), (1, "#a87a42")])
    body.append(rect(0, 0, W, H, "url(#cork)", stroke=None))
    r = rng("cork")
    for i in range(500):
        body.append(circle(r.uniform(0, W), r.uniform(0, H), r.uniform(1, 2.5), "#8a6234",
                           stroke=None, extra='fill-opacity="0.45"'))
    body.append(rect(0, 0, W, H, "none", stroke="#6c4524", sw=30))
    # the paper with the five rows
    px0, py0, px1, py1 = 200, row(540), 860, row(150)
    body.append(rect(px0 + 6, py0 + 10, px1 - px0, py1 - py0, "#000000", rx=6, stroke=None,
                     extra='fill-opacity="0.3"'))
    body.append(rect(px0, py0, px1 - px0, py1 - py0, "#fbf6e6", rx=6, sw=5))
    for i, name in enumerate(PLAN_TASKS):
        y = row((MARK_Y[i] + ARROW_Y[i]) / 2)
        my = row(MARK_Y[i])
        body.append(text(300, y + 11, str(i + 1) + ".", 32, "#c0392b", stroke=None))
        body.append(rect(460 - 24, my - 24, 48, 48, "#ffffff", rx=8, sw=4))
        body.append(text(510, y + 11, name, 34, "#2a1c15", stroke=None, anchor="start"))
        if i < 4:
            ly = row((MARK_Y[i] + MARK_Y[i + 1]) / 2)
            body.append(line(260, ly, 820, ly, "#c9d6e8", 3))
    body.append(circle(530, py0 + 2, 12, "#d64541", sw=4))
    extra, extra_defs = bleed_finish(c, "#c79a5e")
    return c.doc("".join(body) + extra, defs + extra_defs)


# ---------------------------------------------------------------- days left
def plan_box():
    """The box of the day's task, 700 x 116 at (499, 167). Its captions sit right of the
    middle ("Today:" ends at x 458, the task starts at x 560), so the plan's clipboard
    fills its left end and the three read as one line, centred in the box."""
    body = panel_box(8, 8, 680, 96, "#fbf6e6", rx=30)
    cx, cy = 88, 58          # the clipboard, design x 188
    body += (rect(cx - 28, cy - 34, 56, 70, "#b5874f", rx=6, sw=4)
             + rect(cx - 21, cy - 25, 42, 54, "#ffffff", rx=3, sw=3)
             + rect(cx - 12, cy - 40, 24, 12, "#8d96a3", rx=4, sw=3))
    for k in range(3):
        y = cy - 14 + k * 15
        body += (rect(cx - 16, y - 5, 10, 10, "#ffffff", rx=2, sw=2.5)
                 + line(cx - 1, y, cx + 15, y, "#9aa6b4", 3))
    body += polyline([(cx - 15, cy - 15), (cx - 11, cy - 10), (cx - 4, cy - 21)], "#3f9e2a", 3.5)
    return svg(700, 116, body)


# ---------------------------------------------------------------- busted
def busted_bg(bleed=False):
    c = Canvas(bleed)
    if not bleed:
        defs = rad("bz", [(0, "#ff6a4a"), (0.6, "#b3211c"), (1, "#5a0f10")], 0.45, 0.25, 0.9)
        body = [rect(0, 0, W, H, "url(#bz)", stroke=None)]
    else:
        # the burst's ellipse as over the play area, its darkest red beyond
        defs = ('<radialGradient id="bz" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
                'gradientTransform="translate(460.8,192) scale(921.6,691.2)">'
                '<stop offset="0" stop-color="#ff6a4a" stop-opacity="1"/>'
                '<stop offset="0.6" stop-color="#b3211c" stop-opacity="1"/>'
                '<stop offset="1" stop-color="#5a0f10" stop-opacity="1"/></radialGradient>')
        body = [rect(c.x0, c.y0, c.w, c.h, "url(#bz)", stroke=None)]
    defs += lin("fl", [(0, "#3a2c28"), (1, "#1f1716")])
    for i in range(24):
        a = math.radians(i * 15)
        x2, y2 = 460 + 1400 * math.cos(a), 170 + 1400 * math.sin(a)
        a2 = math.radians(i * 15 + 7)
        x3, y3 = 460 + 1400 * math.cos(a2), 170 + 1400 * math.sin(a2)
        body.append(poly([(460, 170), (x2, y2), (x3, y3)], "#ffffff", stroke=None,
                         extra='fill-opacity="0.06"'))
    # bars over everything, so the screen reads "caught"
    for i in range(9) if not bleed else range(-4, 13):
        x = 40 + i * 120
        top, bottom = (-10, H + 10) if not bleed else (c.y0 - 10, c.y1 + 10)
        body.append(rect(x - 12, top, 24, bottom - top, "#1c1c22", rx=10, stroke=None,
                         extra='fill-opacity="0.45"'))
    extra, extra_defs = bleed_finish(c, "#b3211c", fade=0.3)
    return c.doc("".join(body) + extra, defs + extra_defs)


# ---------------------------------------------------------------- freedom
# The hills as curves over the whole width, so the bleed draws on the same ones; the
# far hill dips on the right, where the prison stands on it below the banners (the
# FREEDOM! box reaches down to y 532 over x 360 to 960, design y 300 up).
def _far_hill(x):
    return 560 + 40 * math.sin(2 * math.pi * (x - 450) / 1300)


def _near_hill(x):
    return 632 + 24 * math.sin(2 * math.pi * (x - 455) / 1100)


def _hill(curve, x0, x1, bottom, fill):
    """A hill's top along `curve` from x0 to x1, closed below `bottom`; the outline runs
    only along its top (its other edges lie outside the picture)."""
    xs = [x0 + (x1 - x0) * i / 256 for i in range(257)]
    top = " L".join(f"{f(x)},{f(curve(x))}" for x in xs)
    return path(f"M{top} V{f(bottom)} H{f(x0)} Z", fill, sw=5)


def _cloud(cx, cy, s):
    """A cartoon cloud: round puffs on a flat base, one outline around them all."""
    puffs = [(-34, -2, 20), (-10, -16, 27), (20, -20, 30), (44, -2, 19)]
    base = (-54, -4, 108, 26)
    outline = (rect(base[0], base[1], base[2], base[3], OUT, rx=13, sw=10)
               + "".join(circle(x, y, r, OUT, sw=10) for x, y, r in puffs))
    white = (rect(base[0], base[1], base[2], base[3], "#ffffff", rx=13, stroke=None)
             + "".join(circle(x, y, r, "#ffffff", stroke=None) for x, y, r in puffs))
    shade = rect(-44, 12, 88, 6, "#cfeafb", rx=3, stroke=None)
    return g(outline + white + shade, f"translate({f(cx)},{f(cy)}) scale({f(s)})")


def _prison():
    """The prison far away on the far hill: a walled block, its watchtower and flag."""
    wall, stone, window = "#a8a39a", "#908b83", "#3d4a5a"
    body = [rect(800, 556, 116, 48, wall, sw=4)]
    body += [rect(x, 549, 9, 9, wall, sw=3) for x in range(803, 912, 18)]
    for x in range(812, 900, 24):
        body.append(rect(x, 568, 12, 15, window, stroke=None))
        body += [line(x + k, 568, x + k, 583, "#c9cdd2", 1.5) for k in (4, 8)]
    body.append(path("M850,604 V590 Q858,580 866,590 V604 Z", "#4a3c32", sw=3))
    body.append(rect(914, 530, 36, 74, stone, sw=4))
    body += [rect(x, 524, 9, 9, stone, sw=3) for x in (914, 928, 941)]
    body.append(rect(925, 542, 14, 16, window, stroke=None))
    body.append(line(932, 524, 932, 514, OUT, 2.5))
    body.append(poly([(932, 514), (958, 519), (932, 524)], "#ff6a3c", sw=2))
    return "".join(body)


def final_bg(bleed=False):
    c = Canvas(bleed)
    sky = [(0, "#58c3f5"), (1, "#c9f0ff")]
    if not bleed:
        defs = lin("sky", sky)
        body = [rect(0, 0, W, H, "url(#sky)", stroke=None)]
    else:
        defs = _user_lin("sky", sky, 0, H)
        body = [rect(c.x0, c.y0, c.w, c.h, "url(#sky)", stroke=None)]
    # each hill's colours run from its top down to the play area's bottom edge
    defs += (_user_lin("hill2", [(0, "#9be07a"), (1, "#5cb23f")], 520, 768)
             + _user_lin("hill", [(0, "#7fd35a"), (1, "#3f9e2a")], 608, 768))
    body.append(circle(120, 110, 60, "#ffe35a", sw=5))
    for a in range(0, 360, 30):
        x1 = 120 + 76 * math.cos(math.radians(a))
        y1 = 110 + 76 * math.sin(math.radians(a))
        body.append(line(x1, y1, 120 + 100 * math.cos(math.radians(a)),
                         110 + 100 * math.sin(math.radians(a)), "#ffe35a", 8))
    clouds = [(380, 90, 1.0), (700, 60, 0.8), (930, 150, 0.9)]
    if bleed:
        clouds += [(-250, 80, 0.95), (-110, 230, 0.7), (1200, 70, 1.0), (1340, 220, 0.75),
                   (560, -70, 0.8)]
    body += [_cloud(cx, cy, s) for cx, cy, s in clouds]
    x0, x1, bottom = (-10, W + 10, H + 10) if not bleed else (c.x0 - 10, c.x1 + 10, c.y1 + 10)
    body.append(_hill(_far_hill, x0, x1, bottom, "url(#hill2)"))
    body.append(_prison())
    body.append(_hill(_near_hill, x0, x1, bottom, "url(#hill)"))
    r = rng("flowers")
    for i in range(40):
        x = r.uniform(0, W)
        y = r.uniform(660, 760)
        body.append(circle(x, y, 5, r.choice(["#ffffff", "#ffd23f", "#ff7aa8"]), sw=2))
    if bleed:
        more = rng("flowers bleed")
        for x_lo, x_hi, y_lo, y_hi, n in ((c.x0 + 10, -10, 680, c.y1, 24),
                                          (W + 10, c.x1, 680, c.y1, 24),
                                          (0, W, 776, c.y1, 16)):
            for i in range(n):
                body.append(circle(more.uniform(x_lo, x_hi), more.uniform(y_lo, y_hi), 5,
                                   more.choice(["#ffffff", "#ffd23f", "#ff7aa8"]), sw=2))
    # no darkening in the bars: the open country goes on as it is; the hidden middle in
    # a colour that 16 bits hold exactly, so the dither leaves it flat
    extra, extra_defs = bleed_finish(c, "#7bd35a", fade=0)
    return c.doc("".join(body) + extra, defs + extra_defs)


def _news_pictures():
    out = {}
    pics = _news_pics()
    for key, (w, h), tilt, head, lines in NEWS:
        out[f"{key}_news_box.png"] = (w, h, (lambda w, h, k, t: lambda: news_box(w, h, k, t))(
            w, h, key, tilt))
        out[f"{key}_news.png"] = (w, h, (lambda w, h, hd, ln, t, p: lambda: news_item(
            w, h, hd, ln, t, p))(w, h, head, lines, tilt, pics[key]))
    return out


PICTURES = {
    "mainscreen_bg.png": (W, H, mainscreen_bg),
    "transparent_bg.png": (W, H, transparent_bg),
    "jail_title.png": (540, 180, jail_title),
    "newspaper_bg.png": (W, H, newspaper_bg),
    "gotPlan_bg.png": (W, H, gotplan_bg),
    "got_plan_box.png": (600, 180, got_plan_box),
    "got_plan_msg.png": (560, 140, got_plan_msg),
    "howtoplay_bg.png": (W, H, howtoplay_bg),
    "howToplay_title.png": (520, 120, lambda: title_banner(520, 120, "HOW TO PLAY", 50)),
    "first_button.png": (300, 270, lambda: step_card(1, "Hold to work", _pic_work())),
    "second_button.png": (300, 270, lambda: step_card(2, "Guard! Let go!", _pic_guard())),
    "third_button.png": (300, 270, lambda: step_card(3, "Beat the clock", _pic_clock())),
    "blank_box.png": (320, 124, blank_box),
    "first_hint.png": (200, 100, lambda: hint(200, ["Hold your", "finger down"])),
    # he catches you from the moment he heads for the door, not only once he stands there
    "second_hint.png": (260, 100, lambda: hint(260, ["Guard coming?", "Let go!"], x=98)),
    "third_hint.png": (280, 100, lambda: hint(280, ["Finish before", "the day ends"])),
    "thePlan_title.png": (520, 120, lambda: title_banner(520, 120, "THE PLAN", 56,
                                                         ("#2a7fd0", "#1b4f86"))),
    "plan_bg.png": (W, H, plan_bg),
    "day_left_title.png": (520, 120, lambda: title_banner(520, 120, "DAYS LEFT", 56,
                                                          ("#3f9e2a", "#25661a"))),
    "plan_box.png": (700, 116, plan_box),
    # "Today:" ends at the right of its picture, next to the task's caption, which starts
    # at the left of its own (subtitle_N.png, below)
    "subtitle.png": (170, 70, lambda: caption(170, 70, "Today:", 38, "#c0392b",
                                              anchor="end", x=164)),
    "busted_bg.png": (W, H, busted_bg),
    "busted_title.png": (560, 160, lambda: big_word(560, 160, "BUSTED!", 104)),
    "busted_box.png": (680, 250, lambda: burst_box(680, 250, "busted")),
    "final_bg.png": (W, H, final_bg),
    "final_box.png": (600, 170, lambda: burst_box(600, 170, "final", ("#fff3a0", "#ffc247"))),
    "final_title.png": (540, 130, lambda: big_word(540, 130, "YOU'RE OUT!", 72, "#2a9df4",
                                                   tilt=-3)),
    "freedom_box.png": (600, 170, lambda: burst_box(600, 170, "freedom", ("#d8ff9a",
                                                                          "#7fd35a"))),
    "freedom_title.png": (540, 130, lambda: big_word(540, 130, "FREEDOM!", 82, "#ff6a3c",
                                                     tilt=3)),
}
PICTURES.update(_news_pictures())
for _n, _s in enumerate(PLAN_TASKS):
    # at (700, 164): from x 560 the longest ends by x 800, inside the box's border (841)
    PICTURES[f"subtitle_{_n}.png"] = (300, 70, (lambda s: lambda: caption(
        300, 70, s, 34, "#2a7fd0", stroke=None, anchor="start", x=10))(_s))

# The backdrops' bleeds: each drawn by its backdrop's own function on the wider canvas.
BLEEDS = {
    "mainscreen_bg.png": lambda: mainscreen_bg(bleed=True),
    "newspaper_bg.png": lambda: newspaper_bg(bleed=True),
    "gotPlan_bg.png": lambda: gotplan_bg(bleed=True),
    "howtoplay_bg.png": lambda: howtoplay_bg(bleed=True),
    "plan_bg.png": lambda: plan_bg(bleed=True),
    "busted_bg.png": lambda: busted_bg(bleed=True),
    "final_bg.png": lambda: final_bg(bleed=True),
}
