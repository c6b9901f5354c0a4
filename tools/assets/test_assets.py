#!/usr/bin/python3
"""Small checks of the shipped assets: every name the game asks for is on a page, the
pictures have the sizes the layout is drawn for, the particle file reads, the page
packer keeps every pixel a picture shows, and (when the art tools are installed) a
rebuild gives the same bytes."""
import itertools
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
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from table import read_table  # noqa: E402  (the standard library only)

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


def atlas_table(bleeds=False):
    """The shipped table's pictures and pages, and with bleeds=True its bleeds (read_table)."""
    pictures, pages, extended = read_table(ASSETS)
    return (pictures, pages, extended) if bleeds else (pictures, pages)


def shipped_picture(row, pages={}):
    """The picture a row of the table stands for, as the game draws it: RGBA floats of
    its design size (a bleed's: its own design size)."""
    page, x, y, w, h, left, top, shown_w, shown_h, *size = row
    if page not in pages:
        pages[page] = Image.open(os.path.join(ASSETS, page)).convert("RGBA")
    part = pages[page].crop((x, y, x + w, y + h))
    if (w, h) != (shown_w, shown_h):
        part = part.resize((shown_w, shown_h), Image.BILINEAR)
    out = np.zeros((size[1], size[0], 4) if size else (shown_h, shown_w, 4))
    at = (left, top) if size else (0, 0)
    out[at[1]:at[1] + shown_h, at[0]:at[0] + shown_w] = np.asarray(part) / 255.0
    return out


def over(under, picture, x, y):
    """picture laid over under with its top-left corner at (x, y) (whole pixels)."""
    out = under.copy()
    h, w = picture.shape[:2]
    y0, x0 = max(y, 0), max(x, 0)
    y1, x1 = min(y + h, out.shape[0]), min(x + w, out.shape[1])
    p = picture[y0 - y:y1 - y, x0 - x:x1 - x]
    a = p[:, :, 3:4]
    out[y0:y1, x0:x1, :3] = p[:, :, :3] * a + out[y0:y1, x0:x1, :3] * (1 - a)
    return out


def art_tools_installed():
    """What tools/build-assets needs, so that the rebuild does not install it first."""
    if np is None or not all(shutil.which(t) for t in ("rsvg-convert", "pngquant", "lame",
                                                      "fluidsynth")):
        return False
    import music
    return os.path.exists(music.SOUNDFONT)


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

    def test_the_music_is_a_stereo_minute_or_more(self):
        with open(os.path.join(ASSETS, "Main screen.mp3"), "rb") as fh:
            data = fh.read()
        tag, first = gapless.read_info_frame(data), gapless.Frame(data, 0)
        samples = tag["frames"] * first.samples - tag["delay"] - tag["padding"]
        self.assertEqual((first.rate, first.mono), (44100, False))
        self.assertGreaterEqual(samples / first.rate, 60)

    @unittest.skipUnless(shutil.which("lame"), "lame not installed")
    def test_our_info_frame_says_what_lames_own_says(self):
        """At 64 kbps lame's own frame fits: ours, put on the same stream, must agree."""
        with tempfile.TemporaryDirectory() as tmp:
            wav, mp3 = os.path.join(tmp, "t.wav"), os.path.join(tmp, "t.mp3")
            for (channels, rate, mode), samples in itertools.product(
                    ((1, 22050, "m"), (2, 44100, "j")), (1, 5000, 22050)):
                with self.subTest(channels=channels, samples=samples):
                    with wave.open(wav, "wb") as w:
                        w.setnchannels(channels)
                        w.setsampwidth(2)
                        w.setframerate(rate)
                        w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i / 9)))
                                               for i in range(samples * channels)))
                    subprocess.run(["lame", "--quiet", "-m", mode, "--cbr", "-b", "64",
                                    "--resample", str(rate / 1000), wav, mp3], check=True)
                    with open(mp3, "rb") as fh:
                        theirs = fh.read()
                    stream = theirs[gapless.Frame(theirs, 0).size:]
                    ours = gapless.add_info_frame(stream, samples)
                    self.assertEqual(len(ours), len(theirs))
                    self.assertEqual(gapless.read_info_frame(ours),
                                     gapless.read_info_frame(theirs))

    @unittest.skipUnless(np is not None, "numpy and PIL not installed")
    def test_the_prison_stands_clear_of_the_freedom_banners(self):
        # The freedom screen's banners where it puts them (centres in design units, y up):
        # the boxes settled at full size, the words from the moment they show, at 1.2.
        table = atlas_table()[0]
        banners = (("final_box.png", 660, 480, 1), ("final_title.png", 660, 480, 1.2),
                   ("freedom_box.png", 660, 300, 1), ("freedom_title.png", 660, 300, 1.2))
        covered = np.zeros((768, 1024), bool)
        for name, cx, cy, scale in banners:
            alpha = shipped_picture(table[name])[:, :, 3]
            h, w = round(alpha.shape[0] * scale), round(alpha.shape[1] * scale)
            alpha = np.asarray(Image.fromarray(alpha.astype(np.float32)).resize((w, h)))
            x, y = round(cx - w / 2), round(768 - cy - h / 2)
            covered[y:y + h, x:x + w] |= alpha > 0.02
        sky_and_hills = shipped_picture(table["final_bg.png"])[:, :, :3] * 255
        r, g, b = sky_and_hills[..., 0], sky_and_hills[..., 1], sky_and_hills[..., 2]
        stone = (r > 110) & (r < 190) & (np.abs(r - g) < 16) & (np.abs(r - b) < 30)
        self.assertGreater(stone.sum(), 2000, "no prison drawn")
        self.assertFalse((stone & covered).any(), "a banner covers the prison")

    def test_particle_file(self):
        with open(os.path.join(ASSETS, "stone_particle.plist"), "rb") as fh:
            d = plistlib.load(fh)
        self.assertEqual(d["textureFileName"], "stone.png")
        self.assertEqual((d["emitterType"], d["duration"]), (0, -1.0))
        self.assertEqual((d["blendFuncSource"], d["blendFuncDestination"]), (770, 771))
        self.assertLessEqual(d["maxParticles"], 60)
        self.assertLess(d["gravityy"], 0)
        self.assertIn(d["textureFileName"], atlas_table()[0])

    @unittest.skipUnless(art_tools_installed(), "art tools not installed")
    def test_rebuild_gives_the_same_bytes(self):
        r = subprocess.run([os.path.join(ROOT, "tools", "build-assets"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


class Words(unittest.TestCase):
    def test_every_word_is_large_enough_to_read_on_a_phone(self):
        # 24 design px: 12 CSS px where the 4:3 play area is letterboxed into 844 x 390,
        # 10 in 640 x 320; pictures shown below scale 1 are counted at their scale
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import textsize
        found = textsize.every_text()
        self.assertIn("first_news.png", found)
        self.assertEqual(textsize.too_small(found), [])
        for screen, size, words, picture in textsize.smallest_per_screen(found):
            self.assertGreaterEqual(size, textsize.LEAST - 1e-6, (screen, words, picture))


@unittest.skipUnless(np is not None, "numpy and PIL not installed")
class Bleeds(unittest.TestCase):
    """Every opaque backdrop has a bleed that carries its setting on past the play area,
    far enough for the screens players have; so has the shade over a finished task, so
    that the bars darken with the play area."""

    # What the play area shows along its edges: the backdrop, or for the corridor the
    # cell that the task screens lay over it (picture, centre in design units, y up).
    IN_FRONT = {"back_wall.png": (("wall1.png", 512, 384), ("floor3.png", 512, 392))}
    # (a window's width : height, the design rectangle it shows around the 1024 x 768
    # play area fitted into it: left, top, right, bottom)
    WINDOWS = [(2.4, (512 - 384 * 2.4, 0, 512 + 384 * 2.4, 768)),   # 21:9 phones
               (1.0, (0, 384 - 512, 1024, 384 + 512))]               # a square window

    def setUp(self):
        self.pictures, self.pages, self.bleeds = atlas_table(bleeds=True)
        self.backdrops = [n for n, row in self.pictures.items()
                          if self.pages[row[0]] == "rgb565"]

    def test_every_backdrop_has_a_bleed_on_its_page_as_wide_and_tall_as_screens_need(self):
        self.assertEqual(len(self.backdrops), 8)
        self.assertEqual(set(self.bleeds), set(self.backdrops) | {"black.png"})
        for name in self.bleeds:
            page, x, y, w, h, left, top, width, height = self.bleeds[name]
            with self.subTest(name=name):
                self.assertEqual(page, self.pictures[name][0])
                self.assertNotIn(name[:-4] + ".bleed.png", self.pictures)
                page_w, page_h = png_size(os.path.join(ASSETS, page))
                self.assertLessEqual((x + w, y + h), (page_w, page_h))
                self.assertLessEqual(w * 2, width + 1, "kept at full size")
                for aspect, (l, t, r, b) in self.WINDOWS:
                    self.assertLessEqual((left, top), (l, t), aspect)
                    self.assertGreaterEqual((left + width, top + height), (r, b), aspect)

    def play_area(self, name):
        shown = shipped_picture(self.pictures[name])
        for front, cx, cy in self.IN_FRONT.get(name, ()):
            p = shipped_picture(self.pictures[front])
            shown = over(shown, p, int(cx - p.shape[1] / 2), int(768 - cy - p.shape[0] / 2))
        return shown[:, :, :3]

    def test_the_bleed_carries_the_play_area_on_at_every_edge(self):
        # Along each edge the bleed lies under the play area for a band that carries the
        # drawing on exactly (its middle may be anything): there its texels are what the
        # play area shows, kept at the bleed's share of pixels.
        band = 16  # design pixels inside each edge
        for name in self.backdrops:
            page, x, y, w, h, left, top, width, height = self.bleeds[name]
            k = width // w
            texels = np.asarray(Image.open(os.path.join(ASSETS, page)).convert("RGB"),
                                float)[y:y + h, x:x + w] / 255
            shown = self.play_area(name)
            shown = shown.reshape(768 // k, k, 1024 // k, k, 3).mean(axis=(1, 3))
            ox, oy = -left // k, -top // k
            under = texels[oy:oy + 768 // k, ox:ox + 1024 // k]
            b = band // k
            for edge, cut in (("left", np.s_[:, :b]), ("right", np.s_[:, -b:]),
                              ("top", np.s_[:b, :]), ("bottom", np.s_[-b:, :])):
                with self.subTest(name=name, edge=edge):
                    diff = np.abs(under[cut] - shown[cut]).max(axis=2) * 255
                    self.assertLess(float(diff.mean()), 6)
                    self.assertLess(float(np.percentile(diff, 99)), 20)

    def test_the_freedom_sky_lightens_downwards_without_bands(self):
        # Seen as the eye sees it, 8 x 8 texels at a time (the dither's pattern), the sky
        # above the hills lightens downwards by small steps and is one colour across: a
        # 16-bit sky without dither steps in bands 8 levels apart instead, and a darkened
        # bleed turns the other way at the play area's edge. In the bars, from the top of
        # the play area, where the sky's gradient starts, down to the hills.
        page, x, y, w, h, left, top, width, height = self.bleeds["final_bg.png"]
        k = width // w
        texels = np.asarray(Image.open(os.path.join(ASSETS, page)).convert("RGB"),
                            float)[y:y + h, x:x + w]
        bleed = texels[-top // k:(500 - top) // k]
        regions = {"play area": shipped_picture(self.pictures["final_bg.png"])[:500, :, :3] * 255,
                   "left bar": bleed[:, :-left // k], "right bar": bleed[:, (1024 - left) // k:]}
        for region, pixels in regions.items():
            with self.subTest(region=region):
                down, across = sky_steps(pixels, 8)
                self.assertGreater(len(down), 100, "too little clear sky")
                self.assertGreaterEqual(down.min(), -0.5, "the sky darkens downwards")
                self.assertLessEqual(down.max(), 3.5, "the sky steps in bands")
                self.assertLessEqual(np.abs(across).max(), 1, "the sky changes across")


def sky_steps(pixels, n):
    """The steps between neighbouring n x n blocks of clear sky (bluish, not a cloud's
    white) in `pixels` (0-255): from each block to the one below it, and to its right."""
    h, w = pixels.shape[0] // n * n, pixels.shape[1] // n * n
    blocks = pixels[:h, :w].reshape(h // n, n, w // n, n, 3)
    sky = ((blocks[..., 2] >= 230) & (blocks[..., 0] < 220)).all(axis=(1, 3))
    means = blocks.mean(axis=(1, 3))
    return ((means[1:] - means[:-1])[sky[1:] & sky[:-1]],
            (means[:, 1:] - means[:, :-1])[sky[:, 1:] & sky[:, :-1]])


@unittest.skipUnless(np is not None, "numpy and PIL not installed")
class Packer(unittest.TestCase):
    """tools/assets/atlas.py on small pictures whose every pixel is known."""

    def setUp(self):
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

    def build(self, layout, bleeds=None):
        with open(self.layout, "w", encoding="utf-8") as fh:
            fh.write(layout)
        out = os.path.join(self.dir, "out")
        os.makedirs(out, exist_ok=True)
        self.atlas.build(self.layout, self.dir, sorted(self.pictures), out, bleeds)
        return out

    def test_a_bleed_is_a_row_of_its_backdrop_that_reaches_past_its_edges(self):
        bleed = np.zeros((40, 52, 4), np.uint8)  # the 32 x 24 backdrop with 10 and 8 more
        bleed[:, :, :3] = np.arange(52, dtype=np.uint8)[None, :, None] * 4
        bleed[:, :, 3] = 255
        self.pictures["backdrop.bleed.png"] = bleed
        Image.fromarray(bleed, "RGBA").save(os.path.join(self.dir, "backdrop.bleed.png"))
        page = " framed.png edge.png wash.png\n"
        cases = [  # (layout, the bleed's corner in the backdrop, the row or the fault)
            ("page p_back.png rgb565\n backdrop.png backdrop.bleed.png/2\npage p.png rgba\n"
             + page, (-10, -8), "bleed backdrop.png p_back.png {x} {y} 26 20 -10 -8 52 40"),
            ("page p_back.png rgb565\n backdrop.png backdrop.bleed.png\npage p.png rgba\n"
             + page, (-10, -8), "bleed backdrop.png p_back.png {x} {y} 52 40 -10 -8 52 40"),
            ("page p_back.png rgb565\n backdrop.png\npage p.png rgba\n backdrop.bleed.png"
             + page, (-10, -8), "is on p.png, its picture backdrop.png on p_back.png"),
            ("page p_back.png rgb565\n backdrop.png backdrop.bleed.png\npage p.png rgba\n"
             + page, (-10, -20), "does not cover all of backdrop.png"),
            ("page p_back.png rgb565\n backdrop.png backdrop.bleed.png\npage p.png rgba\n"
             + page, (4, -8), "does not cover all of backdrop.png"),
        ]
        for layout, corner, expected in cases:
            with self.subTest(layout=layout, corner=corner):
                bleeds = {"backdrop.bleed.png": ("backdrop.png", *corner)}
                if not expected.startswith("bleed"):
                    with self.assertRaises(SystemExit) as stop:
                        self.build(layout, bleeds)
                    self.assertIn(expected, str(stop.exception))
                    continue
                out = self.build(layout, bleeds)
                with open(os.path.join(out, "atlas.txt"), encoding="utf-8") as fh:
                    lines = fh.read().splitlines()
                rows = [ln for ln in lines if ln.startswith("bleed ")]
                self.assertEqual(len(rows), 1)
                x, y = rows[0].split()[3:5]
                self.assertEqual(rows[0], expected.format(x=x, y=y))
                self.assertFalse([ln for ln in lines if "backdrop.bleed.png" in ln])
                last_picture = max(i for i, ln in enumerate(lines) if ln.startswith("picture"))
                self.assertGreater(lines.index(rows[0]), last_picture)
                # the part on the page is the bleed, at its share of pixels
                sheet = np.asarray(Image.open(os.path.join(out, "p_back.png")).convert("RGB"))
                w, h = map(int, rows[0].split()[5:7])
                part = sheet[int(y):int(y) + h, int(x):int(x) + w].astype(int)
                kept = bleed[::52 // w, ::52 // w, :3].astype(int)
                self.assertLessEqual(np.abs(part - self.atlas.round_to_565(
                    kept.astype(np.uint8)).astype(int)).max(), 2 * 52 // w + 4)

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

    def test_a_dithered_page_keeps_a_gradients_mean_and_leaves_16_bit_colours_alone(self):
        sky = np.zeros((48, 64, 4), np.uint8)
        sky[:, :, 3] = 255
        sky[:, :32, :3] = np.stack([100 + np.arange(48), np.full(48, 200), np.full(48, 241)],
                                   axis=1)[:, None, :]
        sky[:, 32:, :3] = (123, 211, 90)  # what 16 bits hold exactly
        self.pictures["sky.png"] = sky
        Image.fromarray(sky, "RGBA").save(os.path.join(self.dir, "sky.png"))
        out = self.build("page p_sky.png rgb565 dithered\n sky.png backdrop.png\n"
                         "page p.png rgba\n framed.png edge.png wash.png\n")
        with open(os.path.join(out, "atlas.txt"), encoding="utf-8") as fh:
            lines = fh.read().splitlines()
        self.assertIn("page p_sky.png rgb565", lines)
        x, y = next(map(int, ln.split()[3:5]) for ln in lines if ln.startswith("picture sky.png"))
        sheet = np.asarray(Image.open(os.path.join(out, "p_sky.png")).convert("RGB"))
        part = sheet[y:y + 48, x:x + 64]
        self.assertTrue((self.atlas.round_to_565(part) == part).all(), "not 16-bit colours")
        self.assertTrue((part[:, 32:] == (123, 211, 90)).all())
        gradient = part[:, :32].astype(float).reshape(6, 8, 4, 8, 3).mean(axis=(1, 3))
        wanted = sky[:, :32, :3].astype(float).reshape(6, 8, 4, 8, 3).mean(axis=(1, 3))
        self.assertLess(np.abs(gradient - wanted).max(), 1.0)
        self.assertGreater(len(np.unique(part[:, :32, 0])), 1, "rounded, not dithered")

    def test_layout_mistakes_stop_the_build(self):
        cases = [
            ("page p.png rgba\n framed.png edge.png wash.png\n", "on no page: backdrop.png"),
            ("page p.png rgba\n *.png\npage q.png rgba\n edge.png\n", "on p.png and q.png"),
            ("page p.png rgba\n *.png nothing*.png\n", "matches no picture"),
            ("page p.png rgb565\n *.png\n", "is not opaque"),
            ("page p.png bgr\n *.png\n", "bad page line"),
            ("page p.png rgba dithered\n *.png\n", "bad page line"),
            ("page p.png rgb565 dotted\n *.png\n", "bad page line"),
            ("page edge.png rgba\n *.png\n", "has the name of a picture"),
        ]
        for layout, message in cases:
            with self.subTest(layout=layout):
                with self.assertRaises(SystemExit) as stop:
                    self.build(layout)
                self.assertIn(message, str(stop.exception))


if __name__ == "__main__":
    unittest.main()
