"""Every picture of the game: name -> (width, height, drawing function, colours).
The bleeds of the backdrops are listed apart: the game finds them through their
backdrop, not by a name of their own."""
import cell
import corridor_people
import lib
import prisoner
import screens
import ui

MODULES = (cell, corridor_people, prisoner, ui, screens)
# palette sizes for pngquant; large flat backgrounds need fewer colours
COLOURS = {"black.png": 16, "stone.png": 32}


def all_pictures():
    out = {}
    for mod in MODULES:
        for name, (w, h, fn) in mod.PICTURES.items():
            assert name not in out, name
            out[name] = (w, h, fn, COLOURS.get(name, 256))
    return dict(sorted(out.items()))


def bleed_name(picture):
    """mainscreen_bg.png -> mainscreen_bg.bleed.png"""
    return picture[:-4] + ".bleed.png"


def all_bleeds():
    """bleed name -> (width, height, drawing function, colours, backdrop, left, top):
    left and top place the bleed's top-left corner in the backdrop's own coordinates."""
    c = lib.Canvas(bleed=True)
    out = {}
    for mod in MODULES:
        for picture, fn in getattr(mod, "BLEEDS", {}).items():
            out[bleed_name(picture)] = (c.w, c.h, fn, 256, picture, c.x0, c.y0)
    return dict(sorted(out.items()))
