// Whole games played by the bot, every frame drawn: with the pictures on their pages, no
// screen, at no moment of play (a task finished, a catch, a fade between screens),
// draws in more than a few batches, each of which is one GL draw call.
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"
#include "engine/render/draw_list.h"
#include "tests/robust/bot.h"
#include "tests/robust/robust.h"

#include <gtest/gtest.h>
#include <map>

namespace game::testing {
namespace {

constexpr size_t kMostBatches = 8; // what a phone can afford a frame

TEST(DrawBatchesTest, WholeGamesDrawEveryFrameInAFewBatches) {
    if (!wholeGameBuilt()) GTEST_SKIP() << "the whole game is not built yet";
    headless::HeadlessGame game;
    game.launch();
    Bot bot(game, 14);
    std::map<std::string, size_t> most; // screen: the most batches of one of its frames
    stage::DrawList list;
    while (bot.gamesStarted() <= 3 && game.step() < 3L * 60 * 60 * 40) {
        bot.step();
        stage::Stage::shared().draw(list);
        size_t& seen = most[game.screen()];
        if (list.batches().size() > seen) {
            seen = list.batches().size();
            std::string pages;
            for (const stage::DrawBatch& b : list.batches())
                pages += (b.texture ? b.texture->name : "(colour)") + " ";
            EXPECT_LE(seen, kMostBatches)
                << game.screen() << " at step " << game.step() << ": " << pages;
        }
        game.clearRecords();
    }
    EXPECT_GT(bot.gamesStarted(), 3) << "the bot got stuck on " << game.screen();
    for (const char* screen : {"TheMapView", "GrillScene", "BustedScene", "FinalDoneScene"})
        EXPECT_GT(most[screen], 0u) << screen << " never came up";
    for (const auto& [screen, batches] : most) std::printf("%s: %zu\n", screen.c_str(), batches);
}

} // namespace
} // namespace game::testing
