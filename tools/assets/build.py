#!/usr/bin/python3
"""Rebuild every shipped picture page, sound and the particle file from assets/src/.

    build.py [--out DIR] [--check] [--only NAME...] [--keep-svg DIR]

Every picture, and the bleed of every backdrop (NAME.bleed.png, its setting drawn on
beyond its edges), is drawn into build/art/pictures/ (with a palette of its own, except
those on dithered pages, whose gradients the page's dither keeps), then packed on the
pages that assets/src/pages.txt lays out (tools/assets/atlas.py), with the table the
game finds them by.  Without --out the shipped files go to assets/.  --only redraws the pictures
and sounds named (the others are taken from build/art/pictures/ as the last build left
them) and packs the pages again.  --check builds everything into a temporary folder
and compares every byte with what is in assets/; it exits 1 and names the files that
differ, are missing or are not made by the sources.
"""
import argparse
import concurrent.futures as cf
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "assets", "src")
ASSETS = os.path.join(ROOT, "assets")
PICTURES = os.path.join(ROOT, "build", "art", "pictures")
sys.path.insert(0, os.path.join(SRC, "art"))
sys.path.insert(0, os.path.join(SRC, "sound"))
sys.path.insert(0, os.path.join(SRC, "particles"))

# pngquant: full quality search, no dithering, no metadata; fixed settings.
PNGQUANT = ["pngquant", "--speed", "1", "--nofs", "--strip", "--force"]
ENV = dict(os.environ, SOURCE_DATE_EPOCH="0", LC_ALL="C.UTF-8", TZ="UTC")


def pictures():
    import catalogue
    pics = catalogue.all_pictures()
    listed = {}
    with open(os.path.join(SRC, "pictures.txt"), encoding="utf-8") as fh:
        for ln in fh:
            if ln.strip() and not ln.startswith("#"):
                name, size = ln.split()[:2]
                listed[name] = size
    drawn = {n: f"{w}x{h}" for n, (w, h, _, _) in pics.items()}
    if listed != drawn:
        diff = sorted(set(listed.items()) ^ set(drawn.items()))
        sys.exit("assets/src/pictures.txt and the drawing sources disagree: "
                 + ", ".join(f"{n} {s}" for n, s in diff))
    return pics


def bleeds():
    """{bleed name: (width, height, drawing function, colours, backdrop, left, top)}"""
    import catalogue
    pics = pictures()
    out = catalogue.all_bleeds()
    for name, (w, h, _, _, of, left, top) in out.items():
        if of not in pics:
            sys.exit(f"{name}: the bleed of {of}, which is no picture")
    return out


def render_picture(name, w, h, fn, colours, out_dir, svg_dir):
    """Draws a picture, with at most `colours` colours (None: as many as it has)."""
    doc = fn()
    tmp = tempfile.mkdtemp(prefix="pic-")
    try:
        svg_path = os.path.join(tmp, "p.svg")
        with open(svg_path, "w", encoding="utf-8") as fh:
            fh.write(doc)
        if svg_dir:
            shutil.copy(svg_path, os.path.join(svg_dir, name[:-4] + ".svg"))
        raw = os.path.join(tmp, "raw.png")
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", raw, svg_path],
                       check=True, env=ENV)
        dst = os.path.join(out_dir, name)
        if colours is None:
            shutil.copy(raw, dst)
        else:
            subprocess.run(PNGQUANT + [str(colours), "--output", dst, raw], check=True,
                           env=ENV)
        return name
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def build(out_dir, pictures_dir, only=None, svg_dir=None):
    import sounds
    import particles
    import atlas
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(pictures_dir, exist_ok=True)
    if svg_dir:
        os.makedirs(svg_dir, exist_ok=True)
    made = []
    jobs = os.cpu_count() or 2
    with cf.ThreadPoolExecutor(max_workers=jobs) as pool:
        futs = []
        drawn = [(name, w, h, fn, colours) for name, (w, h, fn, colours) in pictures().items()]
        drawn += [(name, w, h, fn, colours)
                  for name, (w, h, fn, colours, *_) in bleeds().items()]
        smooth = atlas.on_dithered_pages(os.path.join(SRC, "pages.txt"),
                                         [name for name, *_ in drawn])
        for name, w, h, fn, colours in drawn:
            if only and name not in only:
                continue
            futs.append(pool.submit(render_picture, name, w, h, fn,
                                    None if name in smooth else colours, pictures_dir,
                                    svg_dir))
        for name in sounds.NAMES:
            if only and name not in only:
                continue
            futs.append(pool.submit(sounds.build, name, out_dir, ENV))
        if not only or particles.NAME in only:
            futs.append(pool.submit(particles.build, out_dir))
        for fu in futs:
            fu.result()
    extended = {name: (of, left, top) for name, (*_, of, left, top) in bleeds().items()}
    names = sorted(pictures()) + sorted(extended)
    missing = [n for n in names if not os.path.exists(os.path.join(pictures_dir, n))]
    if missing:
        sys.exit("not drawn yet (build without --only first): " + " ".join(missing))
    made += atlas.build(os.path.join(SRC, "pages.txt"), pictures_dir, names, out_dir,
                        extended)
    made += [n for n in sounds.NAMES if not only or n in only]
    if not only or particles.NAME in only:
        made.append(particles.NAME)
    return sorted(made)


def shipped_names():
    """Every name the sources make: the set of files assets/ must hold."""
    import sounds
    import particles
    import atlas
    pages = [page for page, *_ in atlas.read_layout(os.path.join(SRC, "pages.txt"))]
    return sorted([atlas.TABLE] + pages + list(sounds.NAMES) + [particles.NAME])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--keep-svg")
    a = ap.parse_args()
    if a.check:
        tmp = tempfile.mkdtemp(prefix="assets-check-")
        try:
            build(tmp, os.path.join(tmp, "pictures"))
            bad = []
            names = shipped_names()
            for n in names:
                p = os.path.join(ASSETS, n)
                if not os.path.exists(p):
                    bad.append(f"missing  {n}")
                elif not filecmp.cmp(p, os.path.join(tmp, n), shallow=False):
                    bad.append(f"differs  {n}")
            for n in sorted(os.listdir(ASSETS)):
                if os.path.isfile(os.path.join(ASSETS, n)) and n not in names \
                        and n != "LICENSES.md":
                    bad.append(f"unknown  {n}")
            if bad:
                print("assets/ does not match its sources:")
                print("\n".join("  " + b for b in bad))
                return 1
            print(f"assets/ matches its sources ({len(names)} files)")
            return 0
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
    out = a.out or ASSETS
    made = build(out, PICTURES, a.only, a.keep_svg)
    print(f"built {len(made)} files into {os.path.relpath(out, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
