// The cell as each task scene builds it: pictures, places, sizes, layer order and first
// state, on a screen that is not 4:3.
#include "engine/core/picture.h"
#include "engine/core/scene.h"
#include "game/shell/screen_road.h"
#include "task_fixture.h"

namespace game::testing {
namespace {

// One row of expected values, written for a 1024 by 768 screen. The test multiplies place and
// scale by the screen's ratios before comparing, so a row stays valid for another screen size. A
// scale of 0 stays 0 at any ratio: such a member is in the scene but has no size yet.
struct Placed {
    const char* name;
    const char* picture; // null: the task's own
    float x, y;          // design units, or raw for `raw`
    float scale;         // times the ratios
    int z;
    bool visible;
    bool raw = false; // neither place nor scale follow the ratios
};

// The members every task builds, as they stand once the scene is on stage.
const Placed kMembers[] = {
    {"calendarSprite", "play_cal14.png", 796, 630, 1, 3, true},
    {"posterSprite", "poster.png", 934, 415, 1, 3, true},
    {"prisoner", "normal1.png", 751, 296, 1, 0, true},
    {"darkOverlay", "black.png", 512, 384, 1, 6, false},
    {"doneBadge", "done.png", 518, 527, 0, 7, true},
    {"taskLabel", nullptr, 512, 384, 1, 7, false},
    {"tickMark", "right_sign.png", 603, 292, 0, 7, true},
    {"nextButton", "next.png", 891, 49, 0, 7, false},
    {"guard", "inside_police_1.png", 117, 410, 1, 1, true},
    {"guardShadow", "shadow.png", 119, 9, 1, 100, true},
    {"alertSign", "sign.png", 98, 226, 1, 100, false, true},
    {"toolShadow", nullptr, 498, 450, 0, 100, true},
    {"moreGamesButton", "moregames.png", 50, 650, 1, 100, true},
};

// What differs from task to task. These values fill the gaps left in kMembers, and prisonerZ
// replaces the 0 in the prisoner's row.
struct TaskCell {
    TaskCase task;
    int prisonerZ;
    const char* label;
    const char* tool;
    const char* crack; // null: none
    // Scale and visibility are separate: the fourth task's crack is visible at scale 0, the
    // fifth's has its full size but is hidden. Either way no crack shows at first.
    float crackScale;
    bool crackVisible;
};

const TaskCell kCells[] = {
    {kTasks[0], 3, "map_label.png", "map_shadow.png", nullptr, 0, false},
    {kTasks[1], 3, "hammer_label.png", "hammer_shadow.png", nullptr, 0, false},
    {kTasks[2], 3, "drill_label.png", "drill_shadow.png", nullptr, 0, false},
    {kTasks[3], 4, "drill_label.png", "drill_shadow.png", "crack.png", 0, true},
    {kTasks[4], 4, "drill_label.png", "drill_shadow.png", "themorecrack.png", 1, false},
};

// 1280 / 1024 and 720 / 768. Both are exact in binary, and they differ, so a place scaled by the
// wrong axis fails the test.
constexpr float kRatioX = 1.25f, kRatioY = 0.9375f; // 1280 x 720

// Places and scales are compared exactly, without a tolerance. The calendar at 796, 630, for
// example, must stand at 995, 590.625.
TEST(TaskCell, EveryMemberStandsInItsPlaceAtTheScreensRatios) {
    for (const TaskCell& cell : kCells) {
        SCOPED_TRACE(cell.task.scene);
        TaskRun run(cell.task.scene, {1280, 720});
        EXPECT_EQ(run.game.screen(), cell.task.scene);
        for (const Placed& p : kMembers) {
            SCOPED_TRACE(p.name);
            const stage::Sprite& s = run.sprite(p.name);
            // Only taskLabel and toolShadow have no picture in kMembers, so whatever is not the
            // label takes the tool's picture.
            const std::string picture = p.picture                            ? p.picture
                                        : std::string(p.name) == "taskLabel" ? cell.label
                                                                             : cell.tool;
            EXPECT_EQ(s.picture(), picture);
            const float rx = p.raw ? 1 : kRatioX, ry = p.raw ? 1 : kRatioY;
            EXPECT_EQ(s.position(), (stage::Vec2{p.x * rx, p.y * ry}));
            EXPECT_EQ(s.scaleX(), p.scale * rx);
            EXPECT_EQ(s.scaleY(), p.scale * ry);
            EXPECT_EQ(s.z(), std::string(p.name) == "prisoner" ? cell.prisonerZ : p.z);
            EXPECT_EQ(s.visible(), p.visible);
        }
        // These two hang on the guard and move with him, which is also why neither is listed among
        // the layer's children in the drawing order test.
        EXPECT_EQ(run.node("guardShadow").parent(), &run.node("guard"));
        EXPECT_EQ(run.node("alertSign").parent(), &run.node("guard"));

        // Absence is asked of the game, whose lookup gives a pointer that can be null; the run's
        // own lookups return references and need the node to exist.
        if (!cell.crack) {
            EXPECT_EQ(run.game.node("crackSprite"), nullptr);
            continue;
        }
        const stage::Sprite& crack = run.sprite("crackSprite");
        EXPECT_EQ(crack.picture(), cell.crack);
        EXPECT_EQ(crack.position(), (stage::Vec2{991 * kRatioX, 323 * kRatioY}));
        EXPECT_EQ(crack.scaleX(), cell.crackScale * kRatioX);
        EXPECT_EQ(crack.z(), 3);
        EXPECT_EQ(crack.visible(), cell.crackVisible);
    }
}

TEST(TaskCell, TheDayClockSweepsTheClockFaceAndTheWorkBarKeepsItsOwnSize) {
    TaskRun run("GrillScene", {1280, 720});
    // A cast to a reference throws if the node is of another type, so no null check is needed here
    // or for the bar.
    auto& clock = dynamic_cast<stage::ProgressTimer&>(run.node("dayClock"));
    // Compares addresses: a second sprite with the same picture would fail.
    EXPECT_EQ(clock.sprite(), &run.node("watch")) << "the very clock face, not a copy";
    EXPECT_EQ(clock.kind(), stage::ProgressTimer::Kind::Radial);
    EXPECT_EQ(clock.midpoint(), (stage::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(clock.anchor(), (stage::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(clock.position(), (stage::Vec2{278 * kRatioX, 628 * kRatioY}));
    EXPECT_EQ(clock.scaleX(), 1.3f * kRatioX);
    EXPECT_EQ(clock.scaleY(), 1.3f * kRatioY);
    EXPECT_EQ(clock.z(), 5);
    EXPECT_EQ(clock.percentage(), 0);
    EXPECT_EQ(run.node("watch").z(), 3);

    auto& bar = dynamic_cast<stage::ProgressTimer&>(run.node("workBar"));
    EXPECT_EQ(bar.sprite()->picture(), "progress.png");
    EXPECT_EQ(bar.kind(), stage::ProgressTimer::Kind::Bar);
    // With its anchor in the middle of the left edge, a change rate along x only and a midpoint at
    // x 0, the bar keeps its left end in place and grows to the right.
    EXPECT_EQ(bar.anchor(), (stage::Vec2{0, 0.5f}));
    EXPECT_EQ(bar.barChangeRate(), (stage::Vec2{1, 0}));
    EXPECT_EQ(bar.midpoint(), (stage::Vec2{0, 1}));
    EXPECT_EQ(bar.position(), (stage::Vec2{355 * kRatioX, 626 * kRatioY}));
    // Only the bar's place follows the ratios, to 443.75, 586.875; its scale stays 1 on both axes.
    EXPECT_EQ(bar.scaleX(), 1);
    EXPECT_EQ(bar.scaleY(), 1);
    EXPECT_EQ(bar.z(), 5);
    EXPECT_EQ(bar.percentage(), 0);
}

// Pictures of equal z draw in the order they were added, so the build order is part of
// the layout: the guard walks behind the bars and the front wall.
TEST(TaskCell, TheLayerDrawsItsPicturesInTheCellsOrder) {
    const std::vector<std::string> z3 = {
        "frontWall",      "cellFloor",   "light",        "secondLight", "calendarFrame",
        "calendarSprite", "progressBox", "posterSprite", "table",       "watch",
        "clockColour",    "minuteHand",  "secondHand"};
    // Everything above the prisoner, by rising z: 5 for the clock and the bar, 6 for the overlay,
    // 7 up to the next button, 100 for the last two.
    const std::vector<std::string> top = {"dayClock",   "workBar",    "darkOverlay",
                                          "doneBadge",  "taskLabel",  "tickMark",
                                          "nextButton", "toolShadow", "moreGamesButton"};
    // One scene without a crack and one with it, the two layouts there are.
    for (const char* scene : {"TheMapView", "ThedrillingScene"}) {
        SCOPED_TRACE(scene);
        TaskRun run(scene);
        std::vector<std::string> expected = {"backWall", "panel", "guard", "bars"};
        expected.insert(expected.end(), z3.begin(), z3.end());
        // Without a crack the prisoner shares z 3 and comes last because he is added last. With
        // one, the crack ends the z 3 group and the prisoner follows at z 4.
        if (std::string(scene) == "TheMapView") {
            expected.push_back("prisoner");
        } else {
            expected.push_back("crackSprite");
            expected.push_back("prisoner");
        }
        expected.insert(expected.end(), top.begin(), top.end());
        std::vector<std::string> drawn;
        for (const stage::Node* n : run.node(scene).children()) drawn.push_back(n->name());
        EXPECT_EQ(drawn, expected);
    }
}

// The calendar shows the days left as the scene is built; below 0, where no page is drawn,
// the nearest page stands in, as on the other screens.
TEST(TaskCell, TheCalendarShowsTheDaysLeftAsTheSceneIsBuilt) {
    const struct {
        int day;
        const char* picture;
    } cases[] = {
        {14, "play_cal14.png"}, {1, "play_cal1.png"},  {0, "play_cal0.png"},
        {-1, "play_cal0.png"},  {-3, "play_cal0.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        headless::HeadlessGame game;
        game.launch();
        // Day has to be set between launch and open, because the calendar picks its page while the
        // scene is built.
        game.set("Day", c.day);
        game.open("TheHammerScene");
        game.steps(1);
        auto* calendar = dynamic_cast<stage::Sprite*>(game.node("calendarSprite"));
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->picture(), c.picture);
        // The name alone does not show that a picture was loaded, so the texture is checked too.
        ASSERT_NE(calendar->loadedPicture(), nullptr);
        EXPECT_NE(calendar->loadedPicture()->texture, nullptr);
        // One second more, to see that a day count of 0 or less does not end the scene.
        game.steps(60);
        EXPECT_EQ(game.screen(), "TheHammerScene");
    }
}

// Nothing carries over between visits: a task built again starts from the beginning.
TEST(TaskCell, ATaskSceneBuiltAgainStartsAfresh) {
    TaskRun run("TheMapView");
    run.downIn(run.at(0.2));
    // The finger is up again before the guard starts watching: his first look is called at 0.5 s
    // and he watches from 1.7 s.
    run.upIn(run.at(1.0));
    run.runTo(run.at(3));
    // Both must have moved, or finding them at 0 after the rebuild would prove nothing.
    ASSERT_GT(run.percent("workBar"), 0);
    ASSERT_GT(run.percent("dayClock"), 0);
    ASSERT_EQ(run.game.screen(), "TheMapView");
    run.game.open("TheMapView");
    run.game.steps(1);
    EXPECT_EQ(run.percent("workBar"), 0);
    EXPECT_EQ(run.percent("dayClock"), 0);
    EXPECT_EQ(run.guardX(), 117);
    EXPECT_EQ(run.guardPicture(), "inside_police_1.png");
    // The run still counts from the first visit, so the second needs its own starting step.
    const long again = run.game.step();
    // On the first visit's timeline this tap falls at about 4 s, while that guard watches (1.7 s
    // to 7.6 s). A watching flag carried over would make it a catch.
    run.tapIn(again + 60); // the new scene's guard is not watching yet
    EXPECT_EQ(run.game.find(Kind::Sound, "play", "Police.mp3").size(), 0u);
}

TEST(TaskCell, TheFiveTasksAreRegisteredInPlanOrder) {
    headless::HeadlessGame game;
    game.launch();
    for (const TaskCase& t : kTasks) {
        SCOPED_TRACE(t.scene);
        // The index is the same number the game state keeps in doneLevelArrow.
        stage::Scene* scene = taskScene(t.index);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->screenName(), t.scene);
    }
}

TEST(TaskCell, TheMoreGamesButtonPulsesEveryTwoSeconds) {
    TaskRun run("TheMapView", {1280, 720});
    auto& button = run.node("moreGamesButton");
    // A whole pulse takes 132 steps: at rest through step 119, largest at 126, back at 132. The
    // next peak is therefore at 132 + 126 = 258.
    run.runTo(run.entered + 119);
    EXPECT_EQ(button.scaleX(), kRatioX);
    run.runTo(run.entered + 126);
    EXPECT_FLOAT_EQ(button.scaleX(), 1.1f * kRatioX);
    EXPECT_FLOAT_EQ(button.scaleY(), 1.1f * kRatioY);
    run.runTo(run.entered + 132);
    EXPECT_FLOAT_EQ(button.scaleX(), kRatioX);
    run.runTo(run.entered + 132 + 126);
    EXPECT_FLOAT_EQ(button.scaleX(), 1.1f * kRatioX);
}

} // namespace
} // namespace game::testing
