// Hundreds of whole games in one run of the game, played by the bot: caught now and then,
// days lost on the clock, the plan finished. The engine objects alive and the memory held
// at the start of each game stay flat from game to game.
//
// FOURTEEN_DAYS_SOAK_GAMES sets the number of games (default 200). The runner's own
// memory stays flat over long scripts as well.
#include "tests/robust/bot.h"
#include "tests/robust/robust.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game::testing {
namespace {

struct GameStart {
    long step;
    long objects;
    size_t bytes;
};

TEST(SoakTest, ManyGamesKeepObjectsAndMemoryFlat) {
    if (!wholeGameBuilt()) GTEST_SKIP() << "the whole game is not built yet";
    const long games = knob("FOURTEEN_DAYS_SOAK_GAMES", 200);
    headless::HeadlessGame game;
    game.launch();
    Bot bot(game, 20261223);
    std::vector<GameStart> starts;
    bool measureNow = false;
    bot.onGameStart([&] { measureNow = true; });
    // A game lasts some minutes of play; a stuck bot must not loop for ever.
    const long stepLimit = games * 60L * 60 * 40;
    while (bot.gamesStarted() <= games && game.step() < stepLimit) {
        bot.step();
        if (measureNow) { // the step after the story came up: the old screen is gone
            starts.push_back({game.step(), liveObjects(), allocatedBytes()});
            measureNow = false;
        }
        game.clearRecords();
    }
    ASSERT_GT(long(starts.size()), games) << "the bot got stuck on " << game.screen();
    std::printf("soak: %ld games in %ld steps (%.1f hours of play); days careful %ld, reckless "
                "%ld, idle %ld\n",
                games, game.step(), game.seconds() / 3600, bot.days(Bot::Day::Careful),
                bot.days(Bot::Day::Reckless), bot.days(Bot::Day::Idle));
    // The first games load the pictures; from then on nothing may grow.
    const size_t warm = std::min<size_t>(10, starts.size() / 4);
    long firstObjects = starts[warm].objects;
    size_t firstBytes = starts[warm].bytes, mostBytes = 0;
    long mostObjects = 0;
    for (size_t i = warm; i < starts.size(); ++i) {
        mostObjects = std::max(mostObjects, starts[i].objects);
        mostBytes = std::max(mostBytes, starts[i].bytes);
    }
    std::printf("soak: at game starts after warm-up, objects %ld..%ld, bytes %zu..%zu\n",
                firstObjects, mostObjects, firstBytes, mostBytes);
    for (size_t i = warm; i < starts.size(); ++i) {
        SCOPED_TRACE("game " + std::to_string(i) + " at step " + std::to_string(starts[i].step));
        EXPECT_EQ(starts[i].objects, firstObjects);
        EXPECT_LT(starts[i].bytes, firstBytes + (1u << 20));
    }
    std::printf("soak: caught %ld times, %ld plans finished; days on the tasks:",
                bot.entered("BustedScene"), bot.entered("FinalDoneScene"));
    for (const char* task :
         {"TheMapView", "TheHammerScene", "GrillScene", "ThedrillingScene", "theMoreDrillingScene"})
        std::printf(" %s %ld", task, bot.entered(task));
    std::printf("\n");
    EXPECT_GT(bot.entered("BustedScene"), 0);
    EXPECT_GT(bot.entered("FinalDoneScene"), 0);
    EXPECT_GT(bot.days(Bot::Day::Idle), 0);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// The runner's peak memory, in KB, over `cycles` runs of the whole-game flows, each from
// the main menu with the sound on ("never" lines look back to launch, so they stay out).
long runnerPeakKilobytes(int cycles) {
    std::string flows;
    for (const auto& entry : std::filesystem::directory_iterator(FLOWS_DIR)) {
        std::ifstream in(entry.path());
        flows += "set MUSIC 1\nopen HelloWorld\nsteps 1\n";
        for (std::string line; std::getline(in, line);)
            if (line.rfind("size", 0) != 0 && line.rfind("expect never", 0) != 0)
                flows += line + "\n";
    }
    const std::string script = std::filesystem::temp_directory_path() /
                               ("fd-cycles-" + std::to_string(::getpid()) + ".txt");
    std::ofstream out(script);
    for (int i = 0; i < cycles; ++i) out << flows;
    out.close();
    const pid_t child = ::fork();
    if (child == 0) {
        ::freopen("/dev/null", "w", stdout);
        ::execl(HEADLESS_BIN, HEADLESS_BIN, script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::filesystem::remove(script);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the flows failed";
    return usage.ru_maxrss;
}

// The trace is written as the run goes and kept nowhere: ten times the play, the same
// memory (it was some 200 bytes an event).
TEST(SoakTest, TheRunnersMemoryStaysFlatWhateverTheLengthOfTheScript) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's quarantine grows with every allocation";
#endif
    const long few = runnerPeakKilobytes(5), many = runnerPeakKilobytes(50);
    std::printf("runner peak: %ld KB over 5 runs of the flows, %ld KB over 50\n", few, many);
    EXPECT_LT(many, few + 2048);
}

} // namespace
} // namespace game::testing
