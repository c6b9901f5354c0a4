// The files the game names keep the game's own spelling: a tidier name would be another
// file, and the screens would ask for one nobody ships.
#include "game_fixture.h"

namespace game::testing {
namespace {

TEST_F(GameTest, PicturesKeepTheGamesOwnSpelling) {
    const struct {
        const char* screen;
        const char* node;
        const char* picture;
    } cases[] = {
        {"DayLeftScene", "calendar", "calander.png"},
        {"BustedScene", "calendar", "calander.png"},
        {"TheMapView", "calendarFrame", "play_calender.png"},
    };
    launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(game.open(c.screen));
        game.steps(1);
        EXPECT_EQ(sprite(c.node).picture(), c.picture);
        EXPECT_NE(sprite(c.node).loadedPicture(), nullptr) << "shipped under that name";
    }
}

} // namespace
} // namespace game::testing
