// Fourteen Days, declared: what every host takes its defaults from, and the tables the
// game's road is derived from. Adding a screen is a row in kScreens (and its files);
// adding a task is a row in kTasks, its class in five_tasks.h and its profile (see
// game/README.md).
#include "game/screens/busted_scene.h"
#include "game/screens/day_left_scene.h"
#include "game/screens/final_done_scene.h"
#include "game/screens/hello_world.h"
#include "game/screens/how_to_play_scene.h"
#include "game/screens/news_paper_scene.h"
#include "game/screens/the_plan_scene.h"
#include "game/shell/definition.h"
#include "game/shell/screen_road.h"
#include "game/tasks/five_tasks.h"

namespace game {

namespace {

// The story and menu screens, in the order a game first reaches them.
constexpr ScreenEntry kScreens[] = {
    screenOf<HelloWorld>(),     // the main menu
    screenOf<NewsPaperScene>(), // the newspaper story
    screenOf<HowToPlayScene>(), // how to play
    screenOf<ThePlanScene>(),   // the plan board
    screenOf<DayLeftScene>(),   // the days left
    screenOf<BustedScene>(),    // caught
    screenOf<FinalDoneScene>(), // freedom
};

// The plan's tasks, in DoneLevelArrow order.
constexpr TaskEntry kTasks[] = {
    {screenOf<TheMapView>(), &mapTask},                    // 0: draw the map
    {screenOf<TheHammerScene>(), &hammerTask},             // 1: make the hammer
    {screenOf<GrillScene>(), &grillTask},                  // 2: make the drill
    {screenOf<ThedrillingScene>(), &drillingTask},         // 3: drill the wall
    {screenOf<theMoreDrillingScene>(), &moreDrillingTask}, // 4: drill further
};

// A catch begins with the police's sound (which also ends a day in the two drilling
// tasks): a host that can gives a short pulse as it starts.
constexpr const char* kPulseSounds[] = {"Police.mp3"};

constexpr Definition kFourteenDays{
    .title = "Fourteen Days",
    .programName = "fourteen-days",
    .designSize = {1024, 768},
    .contextAttributes = {8, 8, 8, 8, 24, 8},
    // The folder the environment names, else `assets` beside the program, an installed
    // copy, or the source tree the game was built from (stage::findAssets).
    .assets = {"FOURTEEN_DAYS_ASSETS", "fourteen-days", FOURTEEN_DAYS_ASSETS_DIR},
    .start = {.music = 1, .isBack = 1, .day = 14, .doneLevelArrow = 0},
    .screens = kScreens,
    .tasks = kTasks,
    .pulseSounds = kPulseSounds,
};

} // namespace

const Definition& definition() {
    return kFourteenDays;
}

// The road: the screens a screen moves on to.
stage::Scene* mainMenuScene() {
    return HelloWorld::scene();
}
stage::Scene* newsPaperScene() {
    return NewsPaperScene::scene();
}
stage::Scene* howToPlayScene() {
    return HowToPlayScene::scene();
}
stage::Scene* planScene() {
    return ThePlanScene::scene();
}
stage::Scene* dayLeftScene() {
    return DayLeftScene::scene();
}
stage::Scene* bustedScene() {
    return BustedScene::scene();
}
stage::Scene* finalDoneScene() {
    return FinalDoneScene::scene();
}

} // namespace game
