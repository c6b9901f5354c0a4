#!/usr/bin/python3
"""Small checks of the shipped assets: every name the game asks for is on a page, the
pictures have the sizes the layout is drawn for, the particle file reads, the page
packer keeps every pixel a picture shows, and (when the art tools are installed) a
rebuild gives the same bytes."""
import math
import os
import plistlib
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

try:
    import numpy as np
    from PIL import Image
except ImportError:
    np = None

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ASSETS, "src", "sound"))
import gapless  # noqa: E402  (the standard library only)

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


def atlas_table():
    """{picture: (page, x, y, w, h, left, top, shown_w, shown_h, width, height)}, {page: format}"""
    pictures, pages = {}, {}
    with open(os.path.join(ASSETS, "atlas.txt"), encoding="utf-8") as fh:
        for ln in fh:
            words = ln.split()
            if words and words[0] == "page":
                pages[words[1]] = words[2]
            elif words and words[0] == "picture":
                pictures[words[1]] = (words[2], *(int(v) for v in words[3:]))
    return pictures, pages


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
        table, pages = atlas_table()
        self.assertEqual(set(table), set(pics))
        for page in pages:
            self.assertTrue(os.path.exists(os.path.join(ASSETS, page)), page)
        for name, size in pics.items():
            with self.subTest(name=name):
                page, x, y, w, h, left, top, sw, sh, width, height = table[name]
                self.assertEqual((width, height), size)
                page_w, page_h = png_size(os.path.join(ASSETS, page))
                self.assertLessEqual(x + w, page_w)
                self.assertLessEqual(y + h, page_h)
                self.assertLessEqual(left + sw, width)
                self.assertLessEqual(top + sh, height)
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

    def test_every_sound_says_how_to_loop_it_without_a_gap(self):
        for name in SOUNDS:
            with self.subTest(name=name), open(os.path.join(ASSETS, name), "rb") as fh:
                data = fh.read()
                tag = gapless.read_info_frame(data)
                self.assertIsNotNone(tag, "no Info frame")
                audio = gapless.frames(data)[1:]
                self.assertEqual((tag["frames"], tag["bytes"]), (len(audio), len(data)))
                self.assertTrue(tag["tag_crc_ok"] and tag["music_crc_ok"])
                self.assertEqual(tag["delay"], gapless.ENCODER_DELAY)
                # lame pads past the decoder's delay, so every sample it was given decodes
                self.assertGreaterEqual(tag["padding"], gapless.DECODER_DELAY)

    @unittest.skipUnless(shutil.which("lame"), "lame not installed")
    def test_our_info_frame_says_what_lames_own_says(self):
        """At 64 kbps lame's own frame fits: ours, put on the same stream, must agree."""
        with tempfile.TemporaryDirectory() as tmp:
            wav, mp3 = os.path.join(tmp, "t.wav"), os.path.join(tmp, "t.mp3")
            for samples in (1, 5000, 22050):
                with self.subTest(samples=samples):
                    with wave.open(wav, "wb") as w:
                        w.setnchannels(1)
                        w.setsampwidth(2)
                        w.setframerate(22050)
                        w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i / 9)))
                                               for i in range(samples)))
                    subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", "64", wav, mp3],
                                   check=True)
                    with open(mp3, "rb") as fh:
                        theirs = fh.read()
                    stream = theirs[gapless.Frame(theirs, 0).size:]
                    ours = gapless.add_info_frame(stream, samples)
                    self.assertEqual(len(ours), len(theirs))
                    self.assertEqual(gapless.read_info_frame(ours),
                                     gapless.read_info_frame(theirs))

    def test_particle_file(self):
        with open(os.path.join(ASSETS, "stone_particle.plist"), "rb") as fh:
            d = plistlib.load(fh)
        self.assertEqual(d["textureFileName"], "stone.png")
        self.assertEqual((d["emitterType"], d["duration"]), (0, -1.0))
        self.assertEqual((d["blendFuncSource"], d["blendFuncDestination"]), (770, 771))
        self.assertLessEqual(d["maxParticles"], 60)
        self.assertLess(d["gravityy"], 0)
        self.assertIn(d["textureFileName"], atlas_table()[0])

    @unittest.skipUnless(shutil.which("rsvg-convert") and shutil.which("pngquant")
                         and shutil.which("lame"), "art tools not installed")
    def test_rebuild_gives_the_same_bytes(self):
        r = subprocess.run([os.path.join(ROOT, "tools", "build-assets"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


@unittest.skipUnless(np is not None, "numpy and PIL not installed")
class Packer(unittest.TestCase):
    """tools/assets/atlas.py on small pictures whose every pixel is known."""

    def setUp(self):
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import atlas
        self.atlas = atlas
        self.dir = tempfile.mkdtemp(prefix="atlas-test-")
        self.addCleanup(shutil.rmtree, self.dir)
        rng = np.random.default_rng(7)
        framed = np.zeros((30, 40, 4), np.uint8)
        framed[5:20, 8:33] = rng.integers(0, 256, (15, 25, 4), dtype=np.uint8)
        framed[5:20, 8:33, 3] = 255
        edge = rng.integers(0, 256, (12, 16, 4), dtype=np.uint8)  # content to its edges
        wash = np.zeros((60, 80, 4), np.uint8)
        wash[:] = (10, 20, 30, 200)
        backdrop = rng.integers(0, 256, (24, 32, 4), dtype=np.uint8)
        backdrop[:, :, 3] = 255
        self.pictures = {"framed.png": framed, "edge.png": edge, "wash.png": wash,
                         "backdrop.png": backdrop}
        for name, pixels in self.pictures.items():
            Image.fromarray(pixels, "RGBA").save(os.path.join(self.dir, name))
        self.layout = os.path.join(self.dir, "pages.txt")

    def build(self, layout):
        with open(self.layout, "w", encoding="utf-8") as fh:
            fh.write(layout)
        out = os.path.join(self.dir, "out")
        os.makedirs(out, exist_ok=True)
        self.atlas.build(self.layout, self.dir, sorted(self.pictures), out)
        return out

    def test_each_picture_is_its_content_ringed_by_its_edges(self):
        out = self.build("page p_back.png rgb565\n backdrop.png\n"
                         "page p_front.png rgba\n framed.png edge.png wash.png\n")
        with open(os.path.join(out, "atlas.txt"), encoding="utf-8") as fh:
            rows = {w[1]: w[2:] for w in (ln.split() for ln in fh) if w[0] == "picture"}
        boxes = {"framed.png": (7, 4, 27, 17), "edge.png": (0, 0, 16, 12),
                 "wash.png": (0, 0, 80, 60), "backdrop.png": (0, 0, 32, 24)}
        for name, pixels in self.pictures.items():
            with self.subTest(name=name):
                page, *numbers = rows[name]
                x, y, w, h, left, top, shown_w, shown_h, width, height = map(int, numbers)
                self.assertEqual((left, top, shown_w, shown_h), boxes[name])
                self.assertEqual((width, height), (pixels.shape[1], pixels.shape[0]))
                sheet = np.asarray(Image.open(os.path.join(out, page)).convert("RGBA"))
                ringed = sheet[y - 2:y + h + 2, x - 2:x + w + 2].astype(int)
                if name == "wash.png":
                    self.assertEqual((w, h), (2, 2))  # one colour: a few pixels, stretched
                    expected = np.broadcast_to(pixels[0, 0], ringed.shape)
                else:
                    part = pixels[top:top + h, left:left + w]
                    expected = np.pad(part, ((2, 2), (2, 2), (0, 0)), mode="edge").astype(int)
                    if name == "backdrop.png":
                        expected[:, :, :3] = self.atlas.round_to_565(
                            expected[:, :, :3].astype(np.uint8))
                self.assertTrue((ringed == expected).all())

    def test_a_soft_picture_keeps_a_share_of_its_pixels_and_stands_for_all(self):
        glow = np.zeros((8, 8, 4), np.uint8)
        glow[:, :4] = (255, 0, 0, 255)
        glow[:, 4:] = (0, 255, 0, 0)  # see-through, and green underneath
        self.pictures["glow.png"] = glow
        Image.fromarray(glow, "RGBA").save(os.path.join(self.dir, "glow.png"))
        out = self.build("page p.png rgba\n glow.png/2 framed.png/3 edge.png wash.png"
                         " backdrop.png\n")
        with open(os.path.join(out, "atlas.txt"), encoding="utf-8") as fh:
            rows = {w[1]: [int(v) for v in w[3:]] for w in (ln.split() for ln in fh)
                    if w[0] == "picture"}
        self.assertEqual(rows["glow.png"][2:8], [3, 4, 0, 0, 5, 8])  # 5 x 8 kept as 3 x 4
        self.assertEqual(rows["framed.png"][2:8], [9, 6, 7, 4, 27, 17])
        sheet = np.asarray(Image.open(os.path.join(out, "p.png")).convert("RGBA"))
        x, y = rows["glow.png"][:2]
        part = sheet[y:y + 4, x:x + 3]
        self.assertTrue((part[:, :, 3] > 0).all())
        self.assertTrue((part[:, :, 1] == 0).all(), "the see-through green bled in")
        for word in ("framed.png/5", "framed.png/x"):
            with self.subTest(word=word), self.assertRaises(SystemExit):
                self.build(f"page p.png rgba\n {word} glow.png edge.png wash.png backdrop.png\n")

    def test_sixteen_bit_colours_keep_their_high_bits_and_round_once(self):
        levels = np.arange(256, dtype=np.uint8)
        rgb = np.stack([levels, levels, levels], axis=-1).reshape(1, 256, 3)
        rounded = self.atlas.round_to_565(rgb)
        self.assertTrue((self.atlas.round_to_565(rounded) == rounded).all())
        for channel, bits in ((0, 5), (1, 6), (2, 5)):
            kept = 8 - bits
            self.assertTrue((rounded[0, :, channel] >> kept == levels >> kept).all())
        self.assertEqual((rounded[0, 0].tolist(), rounded[0, 255].tolist()),
                         ([0, 0, 0], [255, 255, 255]))

    def test_layout_mistakes_stop_the_build(self):
        cases = [
            ("page p.png rgba\n framed.png edge.png wash.png\n", "on no page: backdrop.png"),
            ("page p.png rgba\n *.png\npage q.png rgba\n edge.png\n", "on p.png and q.png"),
            ("page p.png rgba\n *.png nothing*.png\n", "matches no picture"),
            ("page p.png rgb565\n *.png\n", "is not opaque"),
            ("page p.png bgr\n *.png\n", "bad page line"),
            ("page edge.png rgba\n *.png\n", "has the name of a picture"),
        ]
        for layout, message in cases:
            with self.subTest(layout=layout):
                with self.assertRaises(SystemExit) as stop:
                    self.build(layout)
                self.assertIn(message, str(stop.exception))


if __name__ == "__main__":
    unittest.main()
