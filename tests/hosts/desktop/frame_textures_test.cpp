// The pages a frame draws for the first time, decoded side by side: each comes out as
// decoding it alone gives it, and pages already uploaded, or a frame's only new one, are
// left to the renderer.
#include "engine/core/files.h"
#include "engine/core/picture.h"
#include "engine/core/texture_cache.h"
#include "engine/platform/sdl2/frame_textures.h"
#include "engine/render/draw_list.h"
#include "engine/render/png.h"
#include "hosts/headless/headless_game.h"

#include <algorithm>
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

class FrameTextures : public ::testing::Test {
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

// The main menu's two pages, and a picture of the cell whose page is uploaded already.
TEST_F(FrameTextures, TheMainMenusPagesComeOutAsEachDecodesAlone) {
    DrawList frame;
    std::vector<const Texture*> pages;
    for (const char* name :
         {"mainscreen_bg.png", "transparent_bg.png", "play.png", "how2play.png", "criminal.png",
          "jail_title.png", "sound.png", "moregames.png", "wall1.png"}) {
        const Picture* picture = cache.get(name);
        ASSERT_TRUE(picture && picture->texture) << name;
        draw(frame, picture->texture); // pages drawn twice or more among them
        if (std::find(pages.begin(), pages.end(), picture->texture) == pages.end())
            pages.push_back(picture->texture);
        draw(frame, nullptr); // a solid colour between them
    }
    ASSERT_EQ(pages.size(), 3u);
    const Texture* uploaded = pages.back();
    const_cast<Texture*>(uploaded)->gpuHandle = 1;
    EXPECT_TRUE(decodeNewTextures(frame));

    for (const Texture* page : pages) {
        SCOPED_TRACE(page->name);
        if (page == uploaded) {
            EXPECT_TRUE(page->pixelsDeferred);
            continue;
        }
        std::string why;
        const auto alone = decodePngTexture(page->name, *Files::read(page->name), &why);
        ASSERT_NE(alone, nullptr) << why;
        EXPECT_FALSE(page->pixelsDeferred);
        EXPECT_TRUE(page->pixels == alone->pixels);
    }
}

TEST_F(FrameTextures, AFramesOnlyNewPageIsLeftToTheRenderer) {
    DrawList frame;
    const Picture* play = cache.get("play.png");
    const Picture* title = cache.get("jail_title.png"); // on the same page
    ASSERT_TRUE(play && play->texture && title && play->texture == title->texture);
    draw(frame, play->texture);
    draw(frame, nullptr);
    draw(frame, title->texture);
    EXPECT_FALSE(decodeNewTextures(frame));
    EXPECT_TRUE(play->texture->pixelsDeferred);
}
