"""Buttons, banners, marks and captions shared by the screens."""
import math
from lib import (svg, g, f, OUT, SW, rect, circle, ellipse, path, poly, polyline, line,
                 lin, rad, text, button, round_button, burst, tick, panel_box, star_points)

GREEN = ("#8ee04f", "#3f9e2a")
ORANGE = ("#ffc247", "#f07f1e")
BLUE = ("#6fc4ff", "#2a7fd0")
RED = ("#ff7a62", "#cf2f26")
PURPLE = ("#c69bff", "#7b4ad0")


def _play_icon():
    return poly([(36, 30), (62, 48), (36, 66)], "#ffffff", sw=4)


def _speaker(muted):
    body = path("M24,38 h12 l16,-14 v48 l-16,-14 h-12 z", "#ffffff", sw=4)
    if muted:
        body += line(58, 34, 74, 58, OUT, 9) + line(74, 34, 58, 58, OUT, 9)
        body += line(58, 34, 74, 58, "#ff5a4a", 5) + line(74, 34, 58, 58, "#ff5a4a", 5)
    else:
        body += path("M58,36 q8,10 0,20 M64,28 q16,18 0,36", "none", OUT, 8)
        body += path("M58,36 q8,10 0,20 M64,28 q16,18 0,36", "none", "#ffffff", 4)
    return body


def _grid_icon():
    out = ""
    for i, (x, y) in enumerate([(24, 24), (44, 24), (24, 44), (44, 44)]):
        out += rect(x, y, 16, 16, ["#ffd23f", "#ff7a62", "#8ee04f", "#ffffff"][i], rx=4,
                    sw=3.5)
    return out


def arrow():
    """The plan board's arrow, 84 x 60 at (253, row): its tip stops at x 268, short of
    the rows' numbers (from x 285)."""
    body = (poly([(4, 18), (36, 18), (36, 4), (64, 30), (36, 56), (36, 42), (4, 42)],
                 "#ff5a3c", sw=5)
            + poly([(10, 23), (40, 23), (40, 14), (54, 27), (10, 27)], "#ffffff",
                   stroke=None, extra='fill-opacity="0.35"'))
    return svg(84, 60, body)


def hand():
    """A pointing hand pressing down (the finger held on the screen)."""
    skin, dark = "#f6c8a0", "#e0a57c"
    body = (rect(30, 4, 20, 50, skin, rx=10, sw=4)
            + path("M18,44 q-2,-14 12,-12 h32 q14,0 14,14 v22 q0,22 -24,22 h-14 "
                   "q-20,0 -20,-22 z", skin, sw=4)
            + path("M50,36 v14 M62,38 v12", "none", dark, 3)
            + rect(14, 84, 52, 14, "#6fc4ff", rx=4, sw=4)
            + circle(40, 8, 4, "#ffffff", stroke=None, extra='fill-opacity="0.6"'))
    rings = (path("M22,8 q-10,6 -12,18", "none", "#ffffff", 4)
             + path("M58,8 q10,6 12,18", "none", "#ffffff", 4))
    return svg(80, 100, g(body, "translate(0,0)") + rings)


def right_sign(size=150):
    return svg(size, size, tick(size / 2, size / 2, size * 0.82, sw=6))


def done():
    w, h = 440, 150
    body = (burst(w / 2, h / 2, w / 2 - 6, h / 2 - 4, 18, "#ffd23f", seed="done",
                  inner=0.78)
            + text(w / 2, h / 2 + 26, "WELL DONE!", 70, "#ff6a3c", sw=12))
    return svg(w, h, body)


def label(line1, line2):
    """A full-screen caption shown with the done overlay, under the tick."""
    body = (panel_box(232, 548, 560, 120, "#fbf6e6", rx=26)
            + text(512, 598, line1, 38, "#2a7fd0", sw=7)
            + text(512, 646, line2, 30, "#2a1c15", stroke=None))
    return svg(1024, 768, body)


def title_banner(w, h, label_, size, ribbon=("#d64541", "#8e1f1a"), fill="#ffd23f"):
    from lib import banner
    return banner(w, h, label_, fill, size, ribbon[0], ribbon[1])


def burst_box(w, h, seed, fill=("#ffd23f", "#ff8a3c")):
    defs = rad("bb", [(0, fill[0]), (1, fill[1])])
    body = (burst(w / 2, h / 2, w / 2 - 6, h / 2 - 6, 16, "#e2492f", seed=seed + "o",
                  inner=0.7)
            + burst(w / 2, h / 2, w / 2 - 34, h / 2 - 26, 16, "url(#bb)", seed=seed,
                    inner=0.74))
    return svg(w, h, body, defs)


def big_word(w, h, word, size, fill="#ff4b3a", stroke=OUT, sw=None, tilt=-4):
    """A bold outlined word. Its outline is closed over the letters' holes, so that a
    round letter's counters (the B's two) are dark like the outline rather than showing
    what lies behind the word, which made the B read as an 8."""
    r = size * 0.1
    defs = (lin("wd", [(0, "#ffffff"), (0.12, fill), (1, _shade(fill))])
            + f'<filter id="closed" filterUnits="userSpaceOnUse" x="{-w}" y="{-h}" '
            f'width="{3 * w}" height="{3 * h}"><feMorphology operator="dilate" '
            f'radius="{f(r)}"/><feMorphology operator="erode" radius="{f(r)}"/></filter>')
    sw = sw or size * 0.2
    body = g(text(w / 2 + 4, h / 2 + size * 0.36 + 6, word, size, "#000000", stroke=None,
                  extra='fill-opacity="0.35"')
             + text(w / 2, h / 2 + size * 0.36, word, size, OUT, stroke=OUT, sw=sw + 10,
                    extra='filter="url(#closed)"')
             + text(w / 2, h / 2 + size * 0.36, word, size, "url(#wd)", stroke=None),
             f"rotate({tilt},{w / 2},{h / 2})")
    return svg(w, h, body, defs)


def _shade(c):
    r, gg, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r * 0.7), int(gg * 0.7), int(b * 0.7))


def caption(w, h, s, size, fill="#2a1c15", stroke=None, anchor="middle", x=None):
    x = w / 2 if x is None else x
    return svg(w, h, text(x, h / 2 + size * 0.36, s, size, fill, stroke=stroke,
                          anchor=anchor, sw=size * 0.16 if stroke else None))


def calendar_big():
    """The tear-off calendar of the days-left screen; 240 x 260 at (486, 401).  Its
    page centre is row 150, where the day number picture centres its digits."""
    w, h = 240, 260
    body = (rect(10, 30, w - 20, h - 36, "#fbf6e6", rx=16, sw=5)
            + rect(16, 212, w - 32, 6, "#e8dfc5", rx=3, stroke=None)
            + path(f"M10,86 V46 Q10,30 26,30 H{w - 26} Q{w - 10},30 {w - 10},46 V86 Z",
                   "#d64541", sw=5)
            # the busted screen shows the calendar at 0.7: still 24 px there
            + text(w / 2, 73, "DAYS TO GO", 35, "#ffffff", sw=6, spacing=-1)
            + "".join(rect(x, 8, 16, 40, "#8d96a3", rx=8, sw=4) for x in (54, 170))
            + path(f"M{w - 62},{h - 6} L{w - 10},{h - 58} V{h - 22} Q{w - 10},{h - 6} "
                   f"{w - 26},{h - 6} Z", "#e0d5b6", sw=4))
    return svg(w, h, body)


def cal_number(n):
    """The days-left number: drawn to sit on the calendar page (digits centred on
    the page, which is 17 px below the calendar's centre)."""
    w, h = 200, 170
    colour = "#d64541" if n <= 3 else "#2a1c15"
    return svg(w, h, text(w / 2, h / 2 + 17 + 40, str(n), 112, colour, stroke="#fbf6e6",
                          sw=8))


PICTURES = {
    "play.png": (240, 96, lambda: button(240, 96, "PLAY", *GREEN, size=46)),
    "how2play.png": (240, 84, lambda: button(240, 84, "HOW TO PLAY", *ORANGE, size=30)),
    "next.png": (190, 84, lambda: button(190, 84, "NEXT", *GREEN, size=40)),
    "back.png": (190, 84, lambda: button(190, 84, "BACK", *ORANGE, size=40)),
    "menu.png": (190, 84, lambda: button(190, 84, "MENU", *BLUE, size=40)),
    "tryagain.png": (220, 84, lambda: button(220, 84, "TRY AGAIN", *GREEN, size=34)),
    "sound.png": (88, 88, lambda: round_button(88, *BLUE, _speaker(False))),
    "mute.png": (88, 88, lambda: round_button(88, *RED, _speaker(True))),
    "moregames.png": (84, 84, lambda: round_button(84, *PURPLE, g(_grid_icon(),
                                                                  "translate(0,0)"))),
    "arrow.png": (84, 60, arrow),
    "hand.png": (80, 100, hand),
    "right_sign.png": (150, 150, lambda: right_sign(150)),
    "right_sign_plan.png": (64, 64, lambda: right_sign(64)),
    "done.png": (440, 150, done),
    "map_label.png": (1024, 768, lambda: label("You drew the map!",
                                               "Now you know the way out.")),
    "hammer_label.png": (1024, 768, lambda: label("You made a hammer!",
                                                  "Bang it into a drill next.")),
    # shown after all three drill tasks: making the drill, drilling, drilling further
    "drill_label.png": (1024, 768, lambda: label("Drill work done!",
                                                 "One more step to freedom.")),
    "calander.png": (240, 260, calendar_big),
}
for _n in range(15):
    PICTURES[f"cal_{_n}.png"] = (200, 170, (lambda n: lambda: cal_number(n))(_n))
