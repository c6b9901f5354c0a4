#!/usr/bin/python3
"""The size of the words in the pictures, as a phone shows them.

    tools/assets/textsize.py

Reads every picture's drawing (assets/src/art) and finds each piece of text with its
font size times the scale of the groups around it. Every picture that holds text is
drawn at scale 1 or more once it has settled on its screen, so that size in design
pixels is the least a screen shows. Prints, per screen, its smallest text and what that
comes to in CSS pixels on two phones whose 4:3 play area is letterboxed into 844 x 390
and 640 x 320 (0.508 and 0.417 CSS px per design px).
"""
import math
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "assets", "src", "art"))
LEAST = 24          # design px: 12.2 CSS px at 844 x 390, 10 at 640 x 320
PHONES = (("844x390", 390 / 768), ("640x320", 320 / 768))
# Pictures that a screen shows settled at a scale below 1, and that scale.
SHRUNK = {("busted", "calander.png"): 0.7, ("busted", "cal_13.png"): 0.7}
# The pictures with words on each screen (the cell's are shared by the five tasks).
SCREENS = {
    "menu": ["jail_title.png", "play.png", "how2play.png"],
    "newspaper": ["newspaper_bg.png", "first_news.png", "second_news.png", "third_news.png",
                  "fourth_news.png", "next.png"],
    "got a plan": ["gotPlan_bg.png", "got_plan_msg.png", "next.png"],
    "how to play": ["howToplay_title.png", "first_button.png", "second_button.png",
                    "third_button.png", "first_hint.png", "second_hint.png",
                    "third_hint.png", "next.png", "back.png"],
    "plan board": ["plan_bg.png", "thePlan_title.png", "next.png"],
    "days left": ["day_left_title.png", "calander.png", "cal_14.png", "subtitle.png"]
                 + [f"subtitle_{i}.png" for i in range(5)] + ["next.png"],
    "task (cell)": ["panel.png", "poster.png", "play_calender.png", "play_cal14.png",
                    "done.png", "map_label.png", "hammer_label.png", "drill_label.png",
                    "next.png"],
    "busted": ["busted_title.png", "calander.png", "cal_13.png", "menu.png", "tryagain.png"],
    "freedom": ["final_title.png", "freedom_title.png", "next.png"],
}


def _matrix(transform):
    """The 2 x 2 part of an SVG transform list."""
    m = (1.0, 0.0, 0.0, 1.0)
    for kind, args in re.findall(r"(\w+)\(([^)]*)\)", transform or ""):
        v = [float(x) for x in re.split(r"[ ,]+", args.strip()) if x]
        if kind == "scale":
            t = (v[0], 0.0, 0.0, v[1] if len(v) > 1 else v[0])
        elif kind == "rotate":
            a = math.radians(v[0])
            t = (math.cos(a), math.sin(a), -math.sin(a), math.cos(a))
        elif kind == "matrix":
            t = tuple(v[:4])
        else:
            continue
        m = (m[0] * t[0] + m[2] * t[1], m[1] * t[0] + m[3] * t[1],
             m[0] * t[2] + m[2] * t[3], m[1] * t[2] + m[3] * t[3])
    return m


def texts(doc):
    """[(the text, its size in the picture's pixels)] of one SVG document."""
    out = []
    root = ET.fromstring(doc)

    def walk(node, scale):
        a, b, c, d = _matrix(node.get("transform"))
        scale *= math.sqrt(abs(a * d - b * c))
        if node.tag.endswith("text"):
            out.append(("".join(node.itertext()), float(node.get("font-size")) * scale))
        for child in node:
            walk(child, scale)

    walk(root, 1.0)
    return out


def every_text():
    """{picture: [(text, size)]} for every picture and bleed that holds text."""
    import catalogue
    found = {}
    drawn = {n: fn for n, (_, _, fn, _) in catalogue.all_pictures().items()}
    drawn.update({n: fn for n, (_, _, fn, *_) in catalogue.all_bleeds().items()})
    for name, fn in sorted(drawn.items()):
        t = texts(fn())
        if t:
            found[name] = t
    return found


def main():
    found = every_text()
    print(f"{'screen':14s} {'smallest text':44s} {'design':>7s}"
          + "".join(f" {p:>8s}" for p, _ in PHONES))
    for screen, size, s, name in smallest_per_screen(found):
        print(f"{screen:14s} {repr(s) + ' (' + name + ')':44s} {size:7.1f}"
              + "".join(f" {size * k:8.1f}" for _, k in PHONES))
    small = too_small(found)
    for n, s, size in small:
        print(f"too small: {n}: {s!r} at {size:.1f}")
    return 1 if small else 0


def smallest_per_screen(found):
    """[(screen, size on that screen in design px, text, picture)]"""
    out = []
    for screen, names in SCREENS.items():
        words = [(size * SHRUNK.get((screen, n), 1), s, n) for n in names
                 for s, size in found.get(n, [])]
        out.append((screen, *min(words)))
    return out


def too_small(found):
    """[(picture, text, size)] of every text under LEAST design px where it is shown."""
    scale = {}
    for (screen, n), k in SHRUNK.items():
        scale[n] = min(scale.get(n, 1), k)
    return [(n, s, size * scale.get(n, 1)) for n, t in found.items() for s, size in t
            if size * scale.get(n, 1) < LEAST - 1e-6]


if __name__ == "__main__":
    sys.exit(main())
