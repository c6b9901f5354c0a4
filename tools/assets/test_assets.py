#!/usr/bin/python3
"""Small checks of the shipped assets: every name the game asks for is there, the
pictures have the sizes the layout is drawn for, the particle file reads, and (when
the art tools are installed) a rebuild gives the same bytes."""
import os
import plistlib
import shutil
import struct
import subprocess
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")

SOUNDS = ["Main screen.mp3", "Button.mp3", "Footstep of police.mp3", "Police.mp3",
          "Pencil writng task.mp3", "Hammer making.mp3", "Drill making.mp3",
          "Drilling.mp3", "Busted.mp3", "Laugh after task completing.mp3"]


def listed_pictures():
    out = {}
    with open(os.path.join(ASSETS, "src", "pictures.txt"), encoding="utf-8") as fh:
        for ln in fh:
            if ln.strip() and not ln.startswith("#"):
                name, size = ln.split()[:2]
                out[name] = tuple(int(v) for v in size.split("x"))
    return out


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class Assets(unittest.TestCase):
    def test_every_name_is_shipped_at_its_size(self):
        pics = listed_pictures()
        families = ([f"cal_{i}.png" for i in range(15)]
                    + [f"play_cal{i}.png" for i in range(15)]
                    + [f"subtitle_{i}.png" for i in range(5)]
                    + ["stone.png", "wall1.png", "inside_police_1.png"])
        for name in families:
            self.assertIn(name, pics)
        for name, size in pics.items():
            with self.subTest(name=name):
                self.assertEqual(png_size(os.path.join(ASSETS, name)), size)
        for name in ("back_wall.png", "wall1.png", "floor3.png", "black.png",
                     "map_label.png", "mainscreen_bg.png"):
            self.assertEqual(pics[name], (1024, 768))
        guard = pics["inside_police_1.png"]
        for name in pics:
            if name.endswith(("_police_1.png", "_police_2.png", "_criminal_1.png",
                              "_criminal_2.png")):
                self.assertEqual(pics[name], guard, name)
        frames = [n for n in pics if n[:-4][-1:] in "12" and n.startswith(
            ("normal", "map", "hammer", "drill", "drilling", "moredrilling"))
            and not n.endswith("_label.png")]
        self.assertEqual(len({pics[n] for n in frames}), 1, frames)
        for name in SOUNDS:
            with open(os.path.join(ASSETS, name), "rb") as fh:
                head = fh.read(3)
            self.assertTrue(head == b"ID3" or head[0] == 0xFF, name)

    def test_particle_file(self):
        with open(os.path.join(ASSETS, "stone_particle.plist"), "rb") as fh:
            d = plistlib.load(fh)
        self.assertEqual(d["textureFileName"], "stone.png")
        self.assertEqual((d["emitterType"], d["duration"]), (0, -1.0))
        self.assertEqual((d["blendFuncSource"], d["blendFuncDestination"]), (770, 771))
        self.assertLessEqual(d["maxParticles"], 60)
        self.assertLess(d["gravityy"], 0)
        self.assertTrue(os.path.exists(os.path.join(ASSETS, d["textureFileName"])))

    @unittest.skipUnless(shutil.which("rsvg-convert") and shutil.which("pngquant")
                         and shutil.which("lame"), "art tools not installed")
    def test_rebuild_gives_the_same_bytes(self):
        r = subprocess.run([os.path.join(ROOT, "tools", "build-assets"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main()
