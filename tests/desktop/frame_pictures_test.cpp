// The pictures a frame draws for the first time, decoded side by side: each comes out as
// decoding it alone gives it, and pictures already uploaded, or a frame's only new one,
// are left to the renderer.
#include "engine/core/files.h"
#include "engine/core/texture.h"
#include "engine/platform/sdl2/frame_pictures.h"
#include "engine/render/draw_list.h"
#include "tools/headless/headless_game.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace stage;

namespace {

void draw(DrawList& list, const Texture* picture) {
    const Vertex corners[4] = {{0, 0, 0, 1, 255, 255, 255, 255},
                               {10, 0, 1, 1, 255, 255, 255, 255},
                               {0, 10, 0, 0, 255, 255, 255, 255},
                               {10, 10, 1, 0, 255, 255, 255, 255}};
    list.quad(picture, Blend::Alpha, corners);
}

class FramePictures : public ::testing::Test {
protected:
    void SetUp() override {
        Files::setRoot(headless::HeadlessGame::defaultAssets());
        cache.clear();
        cache.setDeferPixels(true);
    }
    void TearDown() override {
        cache.clear();
        cache.setDeferPixels(false);
    }
    TextureCache& cache = TextureCache::shared();
};

} // namespace

TEST_F(FramePictures, TheMainMenusPicturesComeOutAsEachDecodesAlone) {
    const std::vector<std::string> menu = {
        "mainscreen_bg.png", "transparent_bg.png", "play.png",  "how2play.png",
        "criminal.png",      "jail_title.png",     "sound.png", "moregames.png"};
    DrawList frame;
    std::vector<const Texture*> pictures;
    for (const std::string& name : menu) {
        pictures.push_back(cache.get(name));
        ASSERT_NE(pictures.back(), nullptr) << name;
        draw(frame, pictures.back());
    }
    draw(frame, nullptr);                             // a solid colour between them
    draw(frame, pictures[2]);                         // and a picture drawn twice
    const_cast<Texture*>(pictures[7])->gpuHandle = 1; // uploaded before this frame
    EXPECT_TRUE(decodeNewPictures(frame));

    for (size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(menu[i]);
        if (i == 7) {
            EXPECT_TRUE(pictures[i]->pixelsDeferred);
            continue;
        }
        std::string why;
        const auto alone = TextureCache::decode(menu[i], *Files::read(menu[i]), &why);
        ASSERT_NE(alone, nullptr) << why;
        EXPECT_FALSE(pictures[i]->pixelsDeferred);
        EXPECT_TRUE(pictures[i]->pixels == alone->pixels);
    }
}

TEST_F(FramePictures, AFramesOnlyNewPictureIsLeftToTheRenderer) {
    DrawList frame;
    const Texture* play = cache.get("play.png");
    ASSERT_NE(play, nullptr);
    draw(frame, play);
    draw(frame, nullptr);
    draw(frame, play);
    EXPECT_FALSE(decodeNewPictures(frame));
    EXPECT_TRUE(play->pixelsDeferred);
}
