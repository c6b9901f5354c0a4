"""Packs the built pictures onto the pages that assets/src/pages.txt lays out, and writes
the table the game finds them by (atlas.txt).

Each picture keeps only the part inside its transparent border, plus one pixel of it so
that filtering at the edge blends with what the picture had there; a picture of one
colour keeps a few pixels, stretched when drawn, and so does a soft one (a glow, a haze)
that the layout names with /N: it keeps 1/N of its pixels a side. Every part is ringed by
copies of its edge pixels, so that filtering never reaches a neighbour.

A 16-bit page rounds its colours to what 16 bits hold; a dithered one rounds each pixel
up or down by a fixed 8 x 8 pattern (ordered dither) so that a gradient keeps its mean
colour from row to row instead of stepping in bands, and a colour that 16 bits hold
exactly stays as it is.

A backdrop may have a bleed: a picture of its setting drawn on beyond its edges, for the
bars that a screen of another shape leaves around the play area. The bleed lies on its
backdrop's page (uploaded anyway when the backdrop shows), and its row in the table
says what of the backdrop's coordinates it covers instead of being a picture of its own.
"""
import fnmatch
import os
import struct
import zlib

import numpy as np
from PIL import Image

from table import TABLE

MAX_SIDE = 2048  # what every GL ES 2 device of note can hold
PAD = 2          # copied edge pixels around every part
WIDTH_STEP = 32  # page widths tried, from the widest part up to MAX_SIDE
# Orders the parts are placed in; each page takes whichever packs smallest.
ORDERS = (lambda w, h: (-h, -w), lambda w, h: (-w, -h), lambda w, h: (-w * h, -h))


def read_layout(path):
    """[(page, format, dithered, [patterns])] in file order."""
    pages = []
    with open(path, encoding="utf-8") as fh:
        for ln in fh:
            words = ln.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "page":
                if (len(words) not in (3, 4) or words[2] not in ("rgba", "rgb565")
                        or words[3:] not in ([], ["dithered"])
                        or (words[3:] and words[2] != "rgb565")):
                    raise SystemExit(f"pages.txt: bad page line: {ln.strip()}")
                pages.append((words[1], words[2], len(words) == 4, []))
            elif not pages:
                raise SystemExit(f"pages.txt: pictures before any page: {ln.strip()}")
            else:
                pages[-1][3].extend(words)
    return pages


def shrink_of(word):
    """'light.png/2' -> ('light.png', 2); 'light.png' -> ('light.png', 1)."""
    name, _, shrink = word.partition("/")
    if shrink and shrink not in ("2", "3", "4"):
        raise SystemExit(f"pages.txt: {word}: a picture keeps 1/2, 1/3 or 1/4 of its pixels")
    return name, int(shrink or 1)


def assign(layout, names):
    """{page: [(picture, shrink)]}; every picture on exactly one page, every pattern used."""
    where, shrinks = {}, {}
    for page, _, _, patterns in layout:
        if page in names:
            raise SystemExit(f"pages.txt: page {page} has the name of a picture")
        for word in patterns:
            pattern, shrink = shrink_of(word)
            matched = fnmatch.filter(names, pattern)
            if not matched:
                raise SystemExit(f"pages.txt: {pattern} (page {page}) matches no picture")
            for name in matched:
                if where.setdefault(name, page) != page:
                    raise SystemExit(f"pages.txt: {name} is on {where[name]} and {page}")
                shrinks[name] = shrink
    left = sorted(set(names) - set(where))
    if left:
        raise SystemExit("pages.txt: on no page: " + " ".join(left))
    pages = {page: [] for page, *_ in layout}
    for name in sorted(where):
        pages[where[name]].append((name, shrinks[name]))
    return pages


class Part:
    """What of a picture goes on the page: `pixels` stand for the picture's
    (left, top, width, height)."""

    def __init__(self, name, rgba, shrink=1):
        self.name = name
        self.height, self.width = rgba.shape[:2]
        flat = rgba.reshape(-1, 4)
        if (flat == flat[0]).all():
            self.box = (0, 0, self.width, self.height)
            self.pixels = np.broadcast_to(flat[0], (2, 2, 4)).copy()
            return
        ys, xs = np.nonzero(rgba[:, :, 3])
        if len(xs) == 0:
            raise SystemExit(f"{name}: wholly transparent")
        x0, y0 = max(int(xs.min()) - 1, 0), max(int(ys.min()) - 1, 0)
        x1, y1 = min(int(xs.max()) + 2, self.width), min(int(ys.max()) + 2, self.height)
        self.box = (x0, y0, x1 - x0, y1 - y0)
        self.pixels = rgba[y0:y1, x0:x1]
        if shrink > 1:
            # Averaged with their alpha, so see-through pixels lend no colour.
            size = (-(-self.box[2] // shrink), -(-self.box[3] // shrink))
            part = Image.fromarray(np.ascontiguousarray(self.pixels), "RGBA").convert("RGBa")
            self.pixels = np.asarray(part.resize(size, Image.BOX).convert("RGBA"))


def skyline_pack(sizes, width, order_key):
    """Places (w, h) boxes in the order `order_key` gives, each at the lowest spot of a
    skyline. Returns (positions, height) or None when a box is wider than the page."""
    if any(w > width for w, _ in sizes):
        return None
    order = sorted(range(len(sizes)), key=lambda i: (*order_key(*sizes[i]), i))
    sky = [(0, width, 0)]  # (x, width, top) segments, left to right
    places = [None] * len(sizes)
    for i in order:
        w, h = sizes[i]
        best = None
        for s in range(len(sky)):
            x = sky[s][0]
            if x + w > width:
                break
            top, covered, k = 0, 0, s
            while covered < w:
                top = max(top, sky[k][2])
                covered = sky[k][0] + sky[k][1] - x
                k += 1
            if best is None or top < best[1] or (top == best[1] and x < best[0]):
                best = (x, top)
        x, y = best
        places[i] = (x, y)
        rebuilt = []
        for sx, sw, st in sky:
            if sx + sw <= x or sx >= x + w:
                rebuilt.append((sx, sw, st))
                continue
            if sx < x:
                rebuilt.append((sx, x - sx, st))
            if sx + sw > x + w:
                rebuilt.append((x + w, sx + sw - x - w, st))
        rebuilt.append((x, w, y + h))
        rebuilt.sort()
        merged = []
        for seg in rebuilt:
            if merged and merged[-1][2] == seg[2] and merged[-1][0] + merged[-1][1] == seg[0]:
                merged[-1] = (merged[-1][0], merged[-1][1] + seg[1], seg[2])
            else:
                merged.append(seg)
        sky = merged
    return places, max(y + sizes[i][1] for i, (_, y) in enumerate(places))


def pack(parts, page):
    """The smallest page area that holds every part, within MAX_SIDE a side."""
    sizes = [(p.pixels.shape[1] + 2 * PAD, p.pixels.shape[0] + 2 * PAD) for p in parts]
    best = None
    widest = max(w for w, _ in sizes)
    widths = sorted(set(range(widest, MAX_SIDE, WIDTH_STEP)) | {MAX_SIDE})
    for width, order_key in ((w, k) for w in widths for k in ORDERS):
        packed = skyline_pack(sizes, width, order_key)
        if packed and packed[1] <= MAX_SIDE:
            used = max(x + w for (x, _), (w, _) in zip(packed[0], sizes))
            if best is None or used * packed[1] < best[0] * best[1]:
                best = (used, packed[1], packed[0])
    if best is None:
        raise SystemExit(f"pages.txt: the pictures of {page} do not fit in "
                         f"{MAX_SIDE}x{MAX_SIDE}: split the page")
    return best


def round_to_565(rgb):
    """Each channel as 5 or 6 bits widen back to 8 (the high bits repeated)."""
    out = rgb.copy()
    for c, bits in ((0, 5), (1, 6), (2, 5)):
        v = rgb[:, :, c] >> (8 - bits)
        out[:, :, c] = (v << (8 - bits)) | (v >> (2 * bits - 8))
    return out


def _bayer(n):
    """The n x n ordered-dither thresholds 0 .. n * n - 1 (Bayer's matrix): each next
    threshold lies far from the ones before it, so any share of pixels is spread evenly."""
    m = np.zeros((1, 1), int)
    while m.shape[0] < n:
        m = np.block([[4 * m, 4 * m + 2], [4 * m + 3, 4 * m + 1]])
    return m


def dither_to_565(rgb):
    """Each channel to 5 or 6 bits as round_to_565 widens them, choosing the level below
    or above each pixel's colour by the 8 x 8 pattern at its place on the page."""
    height, width = rgb.shape[:2]
    pattern = (_bayer(8) + 0.5) / 64
    threshold = np.tile(pattern, (-(-height // 8), -(-width // 8)))[:height, :width]
    out = rgb.copy()
    for c, bits in ((0, 5), (1, 6), (2, 5)):
        levels = np.arange(1 << bits)
        wide = (levels << (8 - bits)) | (levels >> (2 * bits - 8))
        below = np.searchsorted(wide, np.arange(256), side="right") - 1
        above = np.minimum(below + 1, levels[-1])
        span = np.maximum(wide[above] - wide[below], 1)
        share = (np.arange(256) - wide[below]) / span  # how far towards the level above
        v = rgb[:, :, c]
        out[:, :, c] = wide[np.where(share[v] > threshold, above[v], below[v])]
    return out


def write_truecolour_png(pixels, path):
    """RGBA, every row unfiltered: the pictures' few flat colours compress best so
    (about a third smaller than with the encoder's adaptive filters)."""
    height, width = pixels.shape[:2]
    rows = np.concatenate([np.zeros((height, 1), np.uint8), pixels.reshape(height, -1)], axis=1)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    with open(path, "wb") as fh:
        fh.write(b"\x89PNG\r\n\x1a\n")
        fh.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        fh.write(chunk(b"IDAT", zlib.compress(rows.tobytes(), 9)))
        fh.write(chunk(b"IEND", b""))


def save_png(pixels, path, opaque):
    """Losslessly, with a palette when the page has few enough colours."""
    packed = np.ascontiguousarray(pixels).view(np.uint32).reshape(-1)
    colours, index = np.unique(packed, return_inverse=True)
    if len(colours) > 256:
        write_truecolour_png(pixels, path)
        return
    rgba = colours.view(np.uint8).reshape(-1, 4)
    image = Image.fromarray(index.reshape(pixels.shape[:2]).astype(np.uint8), "P")
    image.putpalette(rgba[:, :3].tobytes())
    extra = {} if opaque else {"transparency": rgba[:, 3].tobytes()}
    image.save(path, optimize=True, **extra)


def bleed_rows(rows, bleeds, sizes):
    """Turns the rows of bleed pictures into (picture, page, x, y, w, h, left, top, width,
    height) rows: what of the picture's own coordinates, from its top-left corner, the
    part stands for. bleeds: {bleed picture: (picture, left, top)}, the bleed's top-left
    corner in the picture's coordinates. A bleed lies on its picture's page and covers
    the whole picture."""
    pages = {row[0]: row[1] for row in rows}
    kept, out = [], []
    for row in rows:
        name, page, x, y, w, h, left, top, shown_w, shown_h, width, height = row
        if name not in bleeds:
            kept.append(row)
            continue
        of, bx, by = bleeds[name]
        if of not in pages:
            raise SystemExit(f"{name}: the bleed of {of}, which is on no page")
        if pages[of] != page:
            raise SystemExit(f"pages.txt: {name} is on {page}, its picture {of} on {pages[of]}")
        pw, ph = sizes[of]
        box = (bx + left, by + top, shown_w, shown_h)
        if box[0] > 0 or box[1] > 0 or box[0] + box[2] < pw or box[1] + box[3] < ph:
            raise SystemExit(f"{name} does not cover all of {of}")
        out.append((of, page, x, y, w, h, *box))
    return kept, out


def build_page(page, fmt, dithered, pictures, pictures_dir, out_dir):
    parts = []
    for name, shrink in pictures:
        rgba = np.asarray(Image.open(os.path.join(pictures_dir, name)).convert("RGBA"))
        if fmt == "rgb565" and (rgba[:, :, 3] != 255).any():
            raise SystemExit(f"pages.txt: {name} is not opaque, yet on the rgb565 page {page}")
        parts.append(Part(name, rgba, shrink))
    width, height, places = pack(parts, page)
    sheet = np.zeros((height, width, 4), np.uint8)
    rows = []
    for part, (x, y) in zip(parts, places):
        ringed = np.pad(part.pixels, ((PAD, PAD), (PAD, PAD), (0, 0)), mode="edge")
        sheet[y:y + ringed.shape[0], x:x + ringed.shape[1]] = ringed
        h, w = part.pixels.shape[:2]
        rows.append((part.name, page, x + PAD, y + PAD, w, h, *part.box, part.width,
                     part.height))
    if fmt == "rgb565":
        sheet[:, :, :3] = (dither_to_565 if dithered else round_to_565)(sheet[:, :, :3])
        sheet[:, :, 3] = 255
    save_png(sheet, os.path.join(out_dir, page), opaque=fmt == "rgb565")
    return rows


def build(layout_path, pictures_dir, names, out_dir, bleeds=None):
    """Writes every page and the table into out_dir; returns the names written.
    bleeds: {bleed picture: (picture, left, top)} for the names that are bleeds."""
    bleeds = bleeds or {}
    layout = read_layout(layout_path)
    pages = assign(layout, names)
    lines = ["# Where each picture is: made by tools/assets/atlas.py from assets/src/pages.txt.",
             "# page NAME FORMAT",
             "# picture NAME PAGE  X Y W H  LEFT TOP WIDTH HEIGHT  PICTURE_WIDTH PICTURE_HEIGHT",
             "#   (X Y W H: the part on the page; LEFT TOP WIDTH HEIGHT: what of the picture,",
             "#   from its top-left corner, the part stands for)",
             "# bleed PICTURE PAGE  X Y W H  LEFT TOP WIDTH HEIGHT",
             "#   (the picture's surroundings, drawn outside the play area: the part X Y W H",
             "#   of PAGE stands for LEFT TOP WIDTH HEIGHT in PICTURE's coordinates from its",
             "#   top-left corner, which reach beyond the picture on every side)"]
    rows = []
    for page, fmt, dithered, _ in layout:
        lines.append(f"page {page} {fmt}")
        rows += build_page(page, fmt, dithered, pages[page], pictures_dir, out_dir)
    sizes = {row[0]: (row[10], row[11]) for row in rows}
    rows, extended = bleed_rows(rows, bleeds, sizes)
    for row in sorted(rows):
        lines.append("picture " + " ".join(str(v) for v in row))
    for row in sorted(extended):
        lines.append("bleed " + " ".join(str(v) for v in row))
    with open(os.path.join(out_dir, TABLE), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    return [TABLE] + [page for page, *_ in layout]


def on_dithered_pages(layout_path, names):
    """The pictures of `names` that lie on dithered pages."""
    layout = read_layout(layout_path)
    dithered = {page for page, _, on, _ in layout if on}
    return {name for page, parts in assign(layout, names).items() if page in dithered
            for name, _ in parts}
