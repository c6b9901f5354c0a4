// The frame and life-cycle policy both hosts with a display share: reasons to be away add
// up, touches are lifted before the game goes to the background, and coming back catches
// up nothing and draws a fresh frame.
#include "engine/core/application.h"
#include "engine/core/stage.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage::testing {
namespace {

struct Told : Application {
    std::vector<std::string>* calls;
    explicit Told(std::vector<std::string>* c) : calls(c) {}
    bool onLaunch() override { return true; }
    void onEnterBackground() override {
        calls->push_back("background");
        Stage::shared().stopFrameLoop();
    }
    void onEnterForeground() override {
        calls->push_back("foreground");
        Stage::shared().startFrameLoop();
    }
};

TEST(FramePacer, ReasonsToBeAwayAddUpAndOnlyTheFirstAndLastTurnTheGame) {
    std::vector<std::string> calls;
    Told app(&calls);
    ASSERT_TRUE(host::launch(app, {}));
    FramePacer pacer([&] { calls.push_back("touches lifted"); });
    using Turn = FramePacer::Turn;
    struct Change {
        FramePacer::Reason reason;
        bool holds;
        Turn turn;
    };
    const Change changes[] = {
        {FramePacer::Hidden, false, Turn::None},       {FramePacer::Hidden, true, Turn::WentAway},
        {FramePacer::Held, true, Turn::None},          {FramePacer::Hidden, true, Turn::None},
        {FramePacer::Hidden, false, Turn::None},       {FramePacer::Held, false, Turn::CameBack},
        {FramePacer::Unfocused, true, Turn::WentAway},
    };
    for (const Change& c : changes) EXPECT_EQ(pacer.setAway(c.reason, c.holds), c.turn);
    EXPECT_EQ(calls, (std::vector<std::string>{"touches lifted", "background", "foreground",
                                               "touches lifted", "background"}));
    host::shutdown();
}

TEST(FramePacer, NoStepsWhileAwayAndNoCatchingUpAfter) {
    std::vector<std::string> calls;
    Told app(&calls);
    ASSERT_TRUE(host::launch(app, {}));
    FramePacer pacer([] {});
    pacer.drawn();
    EXPECT_EQ(pacer.due(0.5), 6) << "at most six steps at once after a stall";
    pacer.setAway(FramePacer::Minimised, true);
    EXPECT_EQ(pacer.due(10.0), 0);
    EXPECT_FALSE(pacer.redrawWanted());
    pacer.setAway(FramePacer::Minimised, false);
    EXPECT_TRUE(pacer.redrawWanted()) << "the first frame back draws";
    EXPECT_LE(pacer.due(1.0 / 60), 1) << "the time away is not caught up";
    host::shutdown();
}

} // namespace
} // namespace stage::testing
