/*
 * Finds scenes by class name in one fixed table of factory functions and builds the one asked for.
 * The functions that lead from screen to screen use the same lookup, so a scene opened by name and
 * one reached by playing are made in the same way. No scene is built until it is asked for, and
 * each successful lookup runs the factory again.
 */
#include "game/screen_table.h"

#include "game/screens/busted_scene.h"
#include "game/screens/day_left_scene.h"
#include "game/screens/final_done_scene.h"
#include "game/screens/hello_world.h"
#include "game/screens/how_to_play_scene.h"
#include "game/screens/news_paper_scene.h"
#include "game/screens/the_plan_scene.h"
#include "game/shell/screen_layer.h"
#include "game/shell/screen_road.h"
#include "game/tasks/five_tasks.h"

#include <map>

namespace game {

namespace {
using Factory = stage::Scene* (*)();
const std::map<std::string, Factory>& factories() {
    // Built on the first call, so callers don't depend on the order in which static objects of
    // different files are initialised.
    static const std::map<std::string, Factory> table = {
        {"HelloWorld", &HelloWorld::scene},
        {"NewsPaperScene", &NewsPaperScene::scene},
        {"HowToPlayScene", &HowToPlayScene::scene},
        {"ThePlanScene", &ThePlanScene::scene},
        {"DayLeftScene", &DayLeftScene::scene},
        {"BustedScene", &BustedScene::scene},
        {"FinalDoneScene", &FinalDoneScene::scene},
        {"TheMapView", &TheMapView::scene},
        {"TheHammerScene", &TheHammerScene::scene},
        {"GrillScene", &GrillScene::scene},
        {"ThedrillingScene", &ThedrillingScene::scene},
        {"theMoreDrillingScene", &theMoreDrillingScene::scene},
    };
    return table;
}
} // namespace

stage::Scene* sceneNamed(const std::string& className) {
    auto found = factories().find(className);
    return found == factories().end() ? nullptr : found->second();
}

const std::vector<std::string>& screenClassNames() {
    // Copied once out of the map, so the names come in its sorted order. Capitals sort before
    // small letters, which puts theMoreDrillingScene last.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, factory] : factories()) list.push_back(name);
        return list;
    }();
    return names;
}

stage::Scene* mainMenuScene() {
    return sceneNamed("HelloWorld");
}
stage::Scene* newsPaperScene() {
    return sceneNamed("NewsPaperScene");
}
stage::Scene* howToPlayScene() {
    return sceneNamed("HowToPlayScene");
}
stage::Scene* planScene() {
    return sceneNamed("ThePlanScene");
}
stage::Scene* dayLeftScene() {
    return sceneNamed("DayLeftScene");
}
stage::Scene* bustedScene() {
    return sceneNamed("BustedScene");
}
stage::Scene* finalDoneScene() {
    return sceneNamed("FinalDoneScene");
}

stage::Scene* taskScene(int index) {
    static const char* const tasks[] = {"TheMapView", "TheHammerScene", "GrillScene",
                                        "ThedrillingScene", "theMoreDrillingScene"};
    // The range is tested before the array is read: 0 gives TheMapView, 4 gives
    // theMoreDrillingScene, and -1 or 5 gives null.
    return index >= 0 && index < 5 ? sceneNamed(tasks[index]) : nullptr;
}

} // namespace game
