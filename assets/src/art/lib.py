"""Small SVG toolkit shared by every picture of the game.

Everything is plain string building: a picture is a function that returns one SVG
document.  Numbers are written with fixed precision so the output never depends on
float printing, and every "random" detail comes from a seeded generator.
"""
import math
import random
import zlib

OUT = "#2a1c15"          # the bold outline colour used everywhere
FONT = "Cherry Bomb"     # chunky rounded display face (fonts-cherrybomb, OFL-1.1)
SW = 5                   # default outline width


def f(v):
    """Format a number with two decimals, no trailing noise."""
    s = f"{v:.2f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def rng(name):
    """A generator seeded from a picture's name, so details are stable."""
    seed = sum((i + 1) * ord(c) for i, c in enumerate(name))
    return random.Random(seed)


def svg(w, h, body, defs="", origin=(0, 0)):
    """One document w x h pixels; `origin` is the design point at its top-left corner."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" '
            f'viewBox="{origin[0]} {origin[1]} {w} {h}"><defs>{defs}</defs>{body}</svg>\n')


# ---------------------------------------------------------------- backdrops and bleeds
# An opaque backdrop covers the 1024 x 768 play area. Its bleed is the same setting drawn
# on by the same function beyond its edges, for the bars a wider or taller screen leaves
# around the play area: BLEED_X on either side (a 2.4 : 1 screen) and BLEED_Y above and
# below (a square one). The bleed's middle lies under the backdrop: it is painted one
# flat colour, except for a band along the seam that carries the drawing on exactly.
BACKDROP_W, BACKDROP_H = 1024, 768
BLEED_X, BLEED_Y = 410, 128
SEAM_BAND = 24


class Canvas:
    """Where a backdrop function draws: the play area, or the play area and its bleed.
    x0, y0 is the design point at the top-left corner, x1, y1 the one at the bottom-right
    (y down, as in the picture)."""

    def __init__(self, bleed=False):
        self.bleed = bleed
        mx, my = (BLEED_X, BLEED_Y) if bleed else (0, 0)
        self.x0, self.y0 = -mx, -my
        self.x1, self.y1 = BACKDROP_W + mx, BACKDROP_H + my
        self.w, self.h = self.x1 - self.x0, self.y1 - self.y0

    def doc(self, body, defs=""):
        return svg(self.w, self.h, body, defs, origin=(self.x0, self.y0))


def bleed_finish(c, middle, fade=0.38, fade_id="bleedfade"):
    """What a bleed adds over its drawing: a gentle darkening from the seam out to the
    bleed's outer edges (none with fade 0), and the hidden middle in one flat colour."""
    if not c.bleed:
        return "", ""
    W, H = BACKDROP_W, BACKDROP_H
    middle_rect = rect(SEAM_BAND, SEAM_BAND, W - 2 * SEAM_BAND, H - 2 * SEAM_BAND, middle,
                       stroke=None)
    if not fade:
        return middle_rect, ""
    defs = "".join(
        f'<linearGradient id="{fade_id}{k}" gradientUnits="userSpaceOnUse" x1="{a}" y1="{b}" '
        f'x2="{cx}" y2="{d}"><stop offset="0" stop-color="#000000" stop-opacity="0"/>'
        f'<stop offset="1" stop-color="#000000" stop-opacity="{f(fade)}"/></linearGradient>'
        for k, (a, b, cx, d) in enumerate([(0, 0, c.x0, 0), (W, 0, c.x1, 0),
                                            (0, 0, 0, c.y0), (0, H, 0, c.y1)]))
    body = (rect(c.x0, c.y0, -c.x0, c.h, f"url(#{fade_id}0)", stroke=None)
            + rect(W, c.y0, c.x1 - W, c.h, f"url(#{fade_id}1)", stroke=None)
            + rect(c.x0, c.y0, c.w, -c.y0, f"url(#{fade_id}2)", stroke=None)
            + rect(c.x0, H, c.w, c.y1 - H, f"url(#{fade_id}3)", stroke=None)
            + middle_rect)
    return body, defs


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>'
                for o, c, a in _stops(stops))
    return (f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" '
            f'y2="{f(y2)}">{s}</linearGradient>')


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>'
                for o, c, a in _stops(stops))
    extra = ""
    if fx is not None:
        extra += f' fx="{f(fx)}" fy="{f(fy)}"'
    if units:
        extra += f' gradientUnits="{units}"'
    return (f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{extra}>'
            f'{s}</radialGradient>')


def _stops(stops):
    for st in stops:
        if len(st) == 2:
            yield st[0], st[1], 1
        else:
            yield st


def rect(x, y, w, h, fill, rx=0, stroke=OUT, sw=SW, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'fill="{fill}"{st} {extra}/>')


def circle(cx, cy, r, fill, stroke=OUT, sw=SW, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{st} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=SW, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'fill="{fill}"{st} {extra}/>')


def poly(points, fill, stroke=OUT, sw=SW, extra=""):
    st = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"'
          if stroke else "")
    return f'<polygon points="{pts(points)}" fill="{fill}"{st} {extra}/>'


def path(d, fill, stroke=OUT, sw=SW, extra=""):
    st = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" '
          f'stroke-linecap="round"' if stroke else "")
    return f'<path d="{d}" fill="{fill}"{st} {extra}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=SW, extra="", cap="round"):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" '
            f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linecap="{cap}" {extra}/>')


def polyline(points, stroke=OUT, sw=SW, extra=""):
    return (f'<polyline points="{pts(points)}" fill="none" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" stroke-linecap="round" stroke-linejoin="round" '
            f'{extra}/>')


def limb(points, w, fill, ow=SW):
    """A thick rounded limb with a dark outline: outline pass, then colour pass."""
    return (polyline(points, OUT, w + 2 * ow) + polyline(points, fill, w))


def g(body, tr=None, extra=""):
    t = f' transform="{tr}"' if tr else ""
    return f"<g{t} {extra}>{body}</g>"


def text(x, y, s, size, fill="#ffffff", stroke=OUT, sw=None, anchor="middle",
         font=FONT, extra="", spacing=None):
    """Outlined display text; the outline is painted under the fill."""
    if sw is None:
        sw = max(3.0, size * 0.16)
    s = (s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;"))
    ls = f' letter-spacing="{f(spacing)}"' if spacing is not None else ""
    st = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" '
          f'paint-order="stroke"' if stroke else "")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{font}" font-size="{f(size)}" '
            f'text-anchor="{anchor}" fill="{fill}"{st}{ls} {extra}>{s}</text>')


def star_points(cx, cy, r1, r2, n, rot=-90, jitter=None):
    out = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        if jitter:
            r *= 1 + jitter[i % len(jitter)]
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def burst(cx, cy, rx, ry, n, fill, stroke=OUT, sw=SW, seed="b", inner=0.72):
    """A comic explosion: a spiky star with irregular points, elliptical."""
    r = rng(seed)
    out = []
    for i in range(2 * n):
        a = math.radians(-90 + i * 180.0 / n + r.uniform(-4, 4))
        k = 1.0 if i % 2 == 0 else inner
        if i % 2 == 0:
            k *= r.uniform(0.86, 1.0)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return poly(out, fill, stroke, sw)


def brick_rows(x0, y0, w, h, bw, bh, colours, mortar, seed, stroke=None, sw=2,
               rx=4, gap=4, shade=True, extend=None):
    """A brick wall drawn as individual rounded bricks on a mortar rectangle.

    extend = (X0, Y0, X1, Y1) carries the same courses on over that wider area (a
    backdrop's bleed): the bricks inside x0, y0, w, h come out exactly as without it,
    and the others take their colours from a generator of their own."""
    r = rng(seed)
    parts = [rect(x0, y0, w, h, mortar, stroke=None)]

    def brick(x, y, gen):
        c = colours[gen.randrange(len(colours))]
        parts.append(rect(x + gap / 2, y + gap / 2, bw - gap, bh - gap, c, rx=rx,
                          stroke=stroke, sw=sw))
        if shade:
            parts.append(rect(x + gap / 2 + 3, y + bh - gap / 2 - 6, bw - gap - 6, 3,
                              "#000000", rx=1.5, stroke=None,
                              extra='fill-opacity="0.12"'))
            if gen.random() < 0.25:
                px = x + gen.uniform(10, bw - 10)
                py = y + gen.uniform(8, bh - 8)
                parts.append(circle(px, py, 1.8, "#000000", stroke=None,
                                    extra='fill-opacity="0.18"'))

    row = 0
    y = y0
    drawn = set()
    while y < y0 + h:
        off = -bw / 2 if row % 2 else 0
        x = x0 + off
        k = 0
        while x < x0 + w:
            brick(x, y, r)
            drawn.add((row, k))
            x += bw
            k += 1
        y += bh
        row += 1
    if extend:
        X0, Y0, X1, Y1 = extend
        parts.insert(0, rect(X0, Y0, X1 - X0, Y1 - Y0, mortar, stroke=None))
        more = rng(seed + " bleed")
        first = -math.ceil((y0 - Y0) / bh)
        last = math.ceil((Y1 - y0) / bh)
        for rw in range(first, last):
            off = -bw / 2 if rw % 2 else 0
            for k in range(-math.ceil((x0 + off - X0) / bw) - 1,
                           math.ceil((X1 - x0 - off) / bw) + 1):
                bx = x0 + off + k * bw
                if (rw, k) in drawn or bx + bw <= X0 or bx >= X1:
                    continue
                brick(bx, y0 + rw * bh, more)
    return "".join(parts)


def button(w, h, label, top, bottom, size=None, text_fill="#ffffff", icon=""):
    """A chunky rounded button: dark outline, two-tone body, shine, label."""
    pad = 6
    bw, bh = w - 2 * pad, h - 2 * pad
    size = size or bh * 0.52
    gid = "bt" + str(zlib.crc32((top + bottom).encode()) % 100000)
    defs = lin(gid, [(0, top), (1, bottom)])
    body = (rect(pad, pad + 5, bw, bh - 3, "#000000", rx=bh * 0.42, stroke=None,
                 extra='fill-opacity="0.30"')
            + rect(pad, pad, bw, bh - 5, f"url(#{gid})", rx=bh * 0.42, sw=SW)
            + rect(pad + bh * 0.3, pad + 6, bw - bh * 0.6, bh * 0.22, "#ffffff",
                   rx=bh * 0.11, stroke=None, extra='fill-opacity="0.35"')
            + icon
            + text(w / 2, pad + (bh - 5) / 2 + size * 0.36, label, size, text_fill,
                   sw=size * 0.2))
    return svg(w, h, body, defs)


def round_button(d, top, bottom, icon):
    pad = 5
    r = d / 2 - pad
    gid = "rb" + str(zlib.crc32((top + bottom).encode()) % 100000)
    defs = lin(gid, [(0, top), (1, bottom)])
    body = (circle(d / 2, d / 2 + 3, r, "#000000", stroke=None, extra='fill-opacity="0.3"')
            + circle(d / 2, d / 2, r - 1, f"url(#{gid})", sw=SW)
            + ellipse(d / 2, d / 2 - r * 0.5, r * 0.55, r * 0.22, "#ffffff", stroke=None,
                      extra='fill-opacity="0.35"')
            + icon)
    return svg(d, d, body, defs)


def banner(w, h, label, fill, size, ribbon="#c8322b", ribbon_dark="#8e1f1a"):
    """A ribbon banner with folded tails and a title on it."""
    t = h * 0.22
    body = []
    tail = h * 0.55
    # tails
    for sx in (1, -1):
        cx = w / 2
        x_out = cx + sx * (w / 2 - 4)
        x_in = cx + sx * (w / 2 - tail - 10)
        body.append(poly([(x_in, t + h * 0.25), (x_out, t + h * 0.25),
                          (x_out - sx * tail * 0.35, t + h * 0.25 + (h - 2 * t) * 0.45),
                          (x_out, h - 8), (x_in, h - 8)], ribbon_dark))
    body.append(rect(tail * 0.7, t, w - 2 * tail * 0.7, h - 2 * t - 4, ribbon, rx=10))
    body.append(rect(tail * 0.7 + 10, t + 8, w - 2 * tail * 0.7 - 20, (h - 2 * t) * 0.22,
                     "#ffffff", rx=6, stroke=None, extra='fill-opacity="0.25"'))
    body.append(text(w / 2, t + (h - 2 * t) / 2 + size * 0.36, label, size, fill,
                     sw=size * 0.18))
    return svg(w, h, "".join(body))


def panel_box(x, y, w, h, fill, rx=18, sw=SW, shadow=True, shine=True):
    out = []
    if shadow:
        out.append(rect(x + 4, y + 7, w, h, "#000000", rx=rx, stroke=None,
                        extra='fill-opacity="0.28"'))
    out.append(rect(x, y, w, h, fill, rx=rx, sw=sw))
    if shine:
        out.append(rect(x + rx * 0.6, y + 7, w - rx * 1.2, min(14, h * 0.12), "#ffffff",
                        rx=6, stroke=None, extra='fill-opacity="0.3"'))
    return "".join(out)


def tick(cx, cy, s, fill="#4cc94c", sw=SW):
    """A chunky check mark centred on (cx, cy), s = overall size."""
    p = [(-0.5, 0.02), (-0.28, -0.2), (-0.12, -0.02), (0.3, -0.48), (0.52, -0.26),
         (-0.1, 0.42)]
    q = [(cx + x * s, cy + y * s) for x, y in p]
    return (poly([(x + 3, y + 5) for x, y in q], "#000000", stroke=None,
                  extra='fill-opacity="0.3"')
            + poly(q, fill, sw=sw)
            + polyline([(cx - 0.38 * s, cy - 0.02 * s), (cx - 0.28 * s, cy - 0.12 * s)],
                       "#ffffff", sw * 0.8, extra='stroke-opacity="0.5"'))
