"""The picture table the game finds its pictures by (atlas.txt), read back, for the asset
tests and tools. The standard library only."""
import os

TABLE = "atlas.txt"


def read_table(folder):
    """FOLDER's table: {picture: (page, x, y, w, h, left, top, shown_w, shown_h, width,
    height)}, {page: format} and {bleed: (page, x, y, w, h, left, top, width, height)}."""
    pictures, pages, bleeds = {}, {}, {}
    with open(os.path.join(folder, TABLE), encoding="utf-8") as fh:
        for ln in fh:
            words = ln.split()
            if words and words[0] == "page":
                pages[words[1]] = words[2]
            elif words and words[0] in ("picture", "bleed"):
                rows = pictures if words[0] == "picture" else bleeds
                rows[words[1]] = (words[2], *(int(v) for v in words[3:]))
    return pictures, pages, bleeds
