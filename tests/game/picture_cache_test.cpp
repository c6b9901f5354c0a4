// The pictures of every screen are read once a run and kept: coming back to a screen,
// or to every screen, reads no file again. What they read are pages of the shipped
// picture table, not pictures of their own.
#include "engine/core/files.h"
#include "engine/core/texture_cache.h"
#include "game/shell/definition.h"
#include "game_fixture.h"

#include <set>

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
    std::set<std::string> read;
    cache.forEach([](stage::Texture& t,
                     void* names) { static_cast<std::set<std::string>*>(names)->insert(t.name); },
                  &read);
    const auto table = stage::Files::read(stage::TextureCache::kTableFile);
    ASSERT_TRUE(table);
    const stage::AtlasTable pages =
        stage::parseAtlasTable({reinterpret_cast<const char*>(table->data()), table->size()});
    for (const std::string& name : read) EXPECT_TRUE(pages.pages.count(name)) << name;
    EXPECT_GE(read.size(), 10u);
    EXPECT_GE(afterOneVisit - atLaunch, 1);
    visitEveryScreen();
    EXPECT_EQ(cache.loads(), afterOneVisit);
    EXPECT_EQ(cache.count(), cached);
}

} // namespace
} // namespace game::testing
