// The pictures of every screen are read once a run and kept: coming back to a screen,
// or to every screen, reads no file again.
#include "app/screens.h"
#include "engine/core/texture.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

TEST_F(GameTest, EveryScreenTwiceReadsEachPictureOnce) {
    launch();
    stage::TextureCache& cache = stage::TextureCache::shared();
    auto visitEveryScreen = [&] {
        // The same state each time, so that the same calendar and caption pictures show.
        game.set("Day", 14);
        game.set("DoneLevelArrow", 0);
        for (const std::string& screen : screenClassNames()) {
            SCOPED_TRACE(screen);
            ASSERT_TRUE(game.open(screen));
            game.wait(2);
            game.tap(600, 300); // a task scene starts its work and its animations
            game.wait(2);
        }
    };
    const long atLaunch = cache.loads();
    visitEveryScreen();
    const long afterOneVisit = cache.loads();
    const size_t cached = cache.count();
    EXPECT_GT(afterOneVisit - atLaunch, 80);
    visitEveryScreen();
    EXPECT_EQ(cache.loads(), afterOneVisit);
    EXPECT_EQ(cache.count(), cached);
}

} // namespace
} // namespace game::testing
