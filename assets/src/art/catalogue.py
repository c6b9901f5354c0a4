"""Every picture of the game: name -> (width, height, drawing function, colours)."""
import cell
import corridor_people
import prisoner
import screens
import ui

# palette sizes for pngquant; large flat backgrounds need fewer colours
COLOURS = {"black.png": 16, "stone.png": 32}


def all_pictures():
    out = {}
    for mod in (cell, corridor_people, prisoner, ui, screens):
        for name, (w, h, fn) in mod.PICTURES.items():
            assert name not in out, name
            out[name] = (w, h, fn, COLOURS.get(name, 256))
    return dict(sorted(out.items()))
