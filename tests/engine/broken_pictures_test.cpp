// Pictures that are empty, cut short, garbage or absurdly large: each gives no texture,
// a reason, and one log line, and never a crash or a huge allocation.
#include "engine/core/sprite.h"
#include "engine/render/png.h"
#include "stage_fixture.h"
#include "tests/support/png_bytes.h"

#include <filesystem>
#include <fstream>

namespace stage::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds good and damaged PNG bytes to the engine and checks what comes out. decodeCases builds one
// table that serves twice: straight through decodePngTexture, and as files read by a cache that
// puts off decoding, with the direct decode as the yardstick. The other tests write files into the
// fixture's folder, ask for them through Sprite::create, and count log lines or cache loads. The
// shared cache and the log carry state between loop passes, so the loops clear them or use fresh
// file names.
struct DecodeCase {
    const char* name;
    Bytes bytes;
    const char* reasonStart; // null: decodes
};

std::vector<DecodeCase> decodeCases() {
    const Bytes good = png::encode(3, 2, 3);
    const Bytes big = png::encode(64, 64);
    Bytes bmp = png::noise(200, 3);
    bmp[0] = 'B', bmp[1] = 'M';
    Bytes flipped = big;
    // Starts past the 33 bytes of signature and header and spares the last 20, which hold the
    // 12-byte closing chunk, so the size still reads and only the middle is damaged. The bound is
    // unsigned: a picture under 20 bytes would wrap it round to a huge number.
    for (size_t i = 60; i < flipped.size() - 20; i += 7) flipped[i] ^= 0x5a;
    // A 16x16 picture inflates to 16 rows of 64 bytes plus one filter byte, 1040 in all; a 1x1 one
    // needs 5 bytes, so 4194304 is refused. Cutting the very last byte only shortens the closing
    // chunk's checksum, and that picture still has to decode.
    return {
        {"a 3x2 colour picture", good, nullptr},
        {"grey", png::encode(5, 5, 1), nullptr},
        {"grey with alpha", png::encode(5, 5, 2), nullptr},
        {"as wide as allowed", png::encode(kMaxPictureSide, 1), nullptr},
        {"empty", {}, "empty file"},
        {"one byte", {0x89}, "not a PNG"},
        {"signature only", png::truncated(good, 8), "not a PNG"},
        {"garbage", png::noise(4096, 1), "not a PNG"},
        {"signature then garbage",
         [&] {
             Bytes b = png::truncated(good, 8);
             const Bytes rest = png::noise(500, 2);
             b.insert(b.end(), rest.begin(), rest.end());
             return b;
         }(),
         "not a PNG"},
        {"a bitmap under a .png name", bmp, "not a PNG"},
        {"cut after the header", png::truncated(big, 33), "cannot decode"},
        {"cut halfway", png::truncated(big, big.size() / 2), "cannot decode"},
        {"one byte short", png::truncated(big, big.size() - 1), nullptr},
        {"100000 by 100000", png::withSize(good, 100000, 100000), "picture too large or empty"},
        {"one pixel over the side limit", png::withSize(good, kMaxPictureSide + 1, 1),
         "picture too large or empty"},
        {"largest side claimed, tiny data", png::withSize(good, kMaxPictureSide, kMaxPictureSide),
         "cannot decode"},
        {"width 0", png::withSize(good, 0, 2), "picture too large or empty"},
        {"width 2^31 - 1", png::withSize(good, 0x7fffffff, 1), "picture too large or empty"},
        {"width 2^32 - 1", png::withSize(good, 0xffffffff, 0xffffffff),
         "picture too large or empty"},
        {"compressed data scrambled", flipped, ""},
        {"a chunk longer than the file",
         [&] {
             Bytes b = big;
             // Offset 33 is 8 bytes of signature plus 25 of header chunk. Lengths are stored high
             // byte first, so 0x7f here makes the claim at least 0x7f000000, or 2130706432 bytes.
             b[33] = 0x7f; // the first chunk after the header claims 2 GiB
             return b;
         }(),
         "cannot decode: a chunk runs past"},
        {"inflates to exactly its size", png::withInflatedSize(16, 16, 16 * (16 * 4 + 1)), nullptr},
        {"a 1x1 picture inflating to 4 MB", png::withInflatedSize(1, 1, 4u << 20),
         "cannot decode: compressed data corrupt or larger"},
    };
}

TEST(BrokenPicturesTest, DecodeGivesATextureOrAReason) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto texture = decodePngTexture(c.name, c.bytes, &why);
        // Null has to be dealt with before the lines below build a std::string from reasonStart,
        // which a null pointer does not allow.
        if (!c.reasonStart) {
            ASSERT_TRUE(texture) << why;
            EXPECT_GT(texture->width, 0);
            // Four bytes a pixel whatever the file held: the 5x5 grey picture has to come out as
            // 100 bytes.
            EXPECT_EQ(texture->pixels.size(), size_t(texture->width) * size_t(texture->height) * 4);
            continue;
        }
        if (std::string(c.reasonStart).empty()) {
            // Either outcome is fine; a texture must still be whole.
            if (texture)
                EXPECT_EQ(texture->pixels.size(),
                          size_t(texture->width) * size_t(texture->height) * 4);
            else
                EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_FALSE(texture);
        EXPECT_EQ(why.rfind(c.reasonStart, 0), 0u) << why;
    }
}

class BrokenPictureFilesTest : public OwnAssetsTest {
protected:
    // Binary mode keeps line-end bytes as they are on every platform. The stream is a temporary,
    // so the file is closed and complete when write returns.
    void write(const std::string& name, const Bytes& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

TEST_F(BrokenPictureFilesTest, EachBrokenFileGivesEmptySpritesAndOneLine) {
    const Bytes good = png::encode(8, 8);
    write("empty.png", {});
    // 40 bytes are the signature, the header and 7 bytes of the next chunk: the size can be read,
    // the pixels cannot.
    write("cut.png", png::truncated(good, 40));
    write("huge.png", png::withSize(good, 50000, 50000));
    std::filesystem::create_directory(folder / "folder.png");
    // Past the file limit: a sparse file, so the test writes nothing much.
    std::ofstream(folder / "enormous.png").close();
    std::filesystem::resize_file(folder / "enormous.png", (64u << 20) + 1);
    // A good picture, named by a way out of the folder and back, and by its whole path.
    write("good.png", good);
    // Both names lead to a picture that exists and decodes, so the refusal has to come from the
    // name itself.
    const std::string around = "../" + folder.filename().string() + "/good.png";
    const std::string whole = (folder / "good.png").string();

    const struct {
        std::string file, line;
    } cases[] = {
        {"empty.png", "broken picture: empty.png (empty file)"},
        {"cut.png", "broken picture: cut.png (cannot decode"},
        {"huge.png", "broken picture: huge.png (picture too large or empty (50000x50000))"},
        {"folder.png", "missing picture: folder.png"},
        {"enormous.png",
         "broken picture: enormous.png (unreadable, or larger than the file limit)"},
        {around, "refused picture: " + around + " (outside the assets folder)"},
        {whole, "refused picture: " + whole + " (outside the assets folder)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        log.lines.clear();
        Scene* scene = stageScene();
        // Three sprites ask for the same file, yet one line is expected: the failure is remembered
        // after the first request.
        for (int i = 0; i < 3; ++i) {
            Sprite* sprite = Sprite::create(c.file);
            scene->addChild(sprite);
            EXPECT_EQ(sprite->loadedPicture(), nullptr);
            EXPECT_EQ(sprite->contentSize(), (Size{}));
        }
        steps(2);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind(c.line, 0), 0u) << log.lines[0];
    }
}

// A deferring cache reads each file's size and layout at once and decodes its pixels
// when they are first asked for: the same pixels an eager decode gives, or, for data
// that turns out corrupt, no pixels and one line.
TEST_F(BrokenPictureFilesTest, DeferredPixelsEndAsAnEagerDecodeDoes) {
    TextureCache& cache = TextureCache::shared();
    cache.setDeferPixels(true);
    int number = 0;
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const std::string file = "case" + std::to_string(++number) + ".png";
        write(file, c.bytes);
        std::string why;
        const std::unique_ptr<Texture> eager = decodePngTexture(file, c.bytes, &why);
        log.lines.clear();
        const Picture* picture = cache.get(file);
        // A null picture is allowed here, as get may already turn the file down. Data found
        // corrupt only by loadPixels gives a texture first. Either way the log must end with one
        // line.
        const Texture* deferred = picture ? picture->texture : nullptr;
        if (deferred) {
            EXPECT_TRUE(deferred->pixels.empty());
            EXPECT_EQ(deferred->loadPixels(), eager ? eager->pixels : Bytes{});
            deferred->loadPixels(); // decoded, or found broken, once
        }
        if (eager) {
            ASSERT_TRUE(deferred);
            EXPECT_EQ(deferred->width, eager->width);
            EXPECT_EQ(deferred->height, eager->height);
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_EQ(log.lines.size(), 1u);
        }
    }
}

TEST_F(BrokenPictureFilesTest, EachPictureIsReadOnceWhateverAsksForIt) {
    write("a.png", png::encode(4, 4));
    TextureCache& cache = TextureCache::shared();
    for (bool defer : {false, true}) {
        SCOPED_TRACE(defer ? "deferring" : "decoding at once");
        cache.clear();
        cache.setDeferPixels(defer);
        const long before = cache.loads();
        Scene* scene = stageScene();
        for (const char* name : {"a.png", "missing.png", "a.png", "missing.png"})
            scene->addChild(Sprite::create(name));
        cache.get("a.png")->texture->loadPixels();
        // Five requests, four from sprites and one from get, end in two reads: one for a.png and
        // one for the missing file. The loadPixels call above must not count as another.
        EXPECT_EQ(cache.loads() - before, 2);
        EXPECT_EQ(cache.count(), 2u); // the missing one is remembered as missing
    }
}

} // namespace
} // namespace stage::testing
