/*
 * Checks what actions do to nodes over exact numbers of steps: moves, sequences, blinks, frame
 * animations, repeats, easing and progress, and what is left when they are stopped or their node
 * goes. A test puts a node on the scene, runs actions on it, advances with steps() and reads the
 * node back. Sixty steps make a second, so an action of 0.5 ends after 30. Tables with absolute
 * step numbers advance by the difference from step().
 */
#include "stage_fixture.h"

#include "engine/core/progress_timer.h"
#include "engine/core/sprite.h"

namespace stage::testing {
namespace {

using ActionsTest = StageTest;

TEST_F(ActionsTest, MovesOnOneNodeAddUp) {
    struct Case {
        const char* what;
        long secondStartsAfter; // steps after the first move started
        Vec2 firstTo, secondTo;
        Vec2 expected; // once both have ended
        bool secondInSequence = false;
    };
    // A move adds its own displacement, fixed when it starts, instead of forcing a position. In
    // the last case the second move starts at 100 with target 0, so it adds -100 and ends at 0.
    const Case cases[] = {
        {"together", 0, {100, 0}, {0, 50}, {100, 50}},
        // Started halfway, the second move's displacement is 100 - 50; the first still adds its 50.
        {"overlapping", 30, {100, 0}, {100, 0}, {150, 0}},
        {"overlapping, held in a sequence", 30, {100, 0}, {100, 0}, {150, 0}, true},
        {"after the first", 60, {100, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh stage, so no node or running move is carried over from the
        // one before.
        Stage::shared().reset();
        Node* node = Node::create();
        stageScene()->addChild(node);
        node->runAction(MoveTo::create(1.0f, c.firstTo));
        steps(c.secondStartsAfter);
        // A sequence of one move has to add up just as the bare move does.
        if (c.secondInSequence)
            node->runAction(Sequence::create(MoveTo::create(1.0f, c.secondTo)));
        else
            node->runAction(MoveTo::create(1.0f, c.secondTo));
        // Both moves last 60 steps, so 120 more outlast them wherever the second started.
        steps(120);
        EXPECT_NEAR(node->position().x, c.expected.x, 1e-3);
        EXPECT_NEAR(node->position().y, c.expected.y, 1e-3);
    }
}

TEST_F(ActionsTest, SequenceBoundariesFallOnExactSteps) {
    Node* node = Node::create();
    stageScene()->addChild(node);
    // The grow-in of a button: wait 2.0, hide, scale 0.5, wait 0.2, show, scale 0.5.
    node->setScale(0);
    node->runAction(Hide::create());
    node->runAction(Sequence::create(DelayTime::create(2.0f), Hide::create(),
                                     ScaleTo::create(0.5f, 1.2f), DelayTime::create(0.2f),
                                     Show::create(), ScaleTo::create(0.5f, 1.0f)));
    struct Moment {
        long step;
        bool visible;
        float scale;
    };
    // The wait ends at step 120, the growth to 1.2 is half done at 135 (0.6) and complete at 150,
    // and 12 more steps lead to the Show at 162. The shrink to 1.0 passes 1.1 at 177 and ends at
    // 192. Hide and Show use up no step of their own; if they did, the later moments would shift.
    const Moment timeline[] = {{1, false, 0},      {119, false, 0},    {120, false, 0},
                               {135, false, 0.6f}, {150, false, 1.2f}, {161, false, 1.2f},
                               {162, true, 1.2f},  {177, true, 1.1f},  {192, true, 1.0f}};
    for (const Moment& m : timeline) {
        steps(m.step - step());
        SCOPED_TRACE(m.step);
        EXPECT_EQ(node->visible(), m.visible);
        EXPECT_NEAR(node->scaleX(), m.scale, 1e-5);
    }
    EXPECT_EQ(node->runningActions(), 0u);
}

TEST_F(ActionsTest, BlinkTogglesTwiceForEachBlinkAndRestoresVisibility) {
    Node* node = Node::create();
    stageScene()->addChild(node);
    // Forty blinks in 20 seconds are 1200 steps, 30 to a blink, so comparing after every step
    // catches both changes of each: 40 * 2 = 80. The loop runs 100 steps past the end to catch any
    // extra change.
    node->runAction(Spawn::create(Blink::create(20.0f, 40), ScaleTo::create(20.0f, 3.0f)));
    int changes = 0;
    bool last = node->visible();
    for (int i = 0; i < 1300; ++i) {
        steps(1);
        changes += node->visible() != last;
        last = node->visible();
    }
    EXPECT_EQ(changes, 80); // the final show is the restore
    EXPECT_TRUE(node->visible());
    EXPECT_FLOAT_EQ(node->scaleX(), 3.0f);
}

TEST_F(ActionsTest, FrameAnimationShowsEachPictureInTurnAndLeavesTheLast) {
    Sprite* sprite = Sprite::create("box_100x50.png");
    stageScene()->addChild(sprite);
    // Each picture holds for 30 steps and a round takes 60, so three rounds end at step 180. The
    // steps on both sides of a switch, 29 and 30, pin it down exactly.
    sprite->runAction(FrameAnimation::create({"frame_a.png", "frame_b.png"}, 0.5f, 3));
    const std::pair<long, const char*> expected[] = {
        {1, "frame_a.png"},   {29, "frame_a.png"},  {30, "frame_b.png"}, {60, "frame_a.png"},
        {179, "frame_b.png"}, {180, "frame_b.png"}, {400, "frame_b.png"}};
    for (auto [at, picture] : expected) {
        steps(at - step());
        EXPECT_EQ(sprite->picture(), picture) << "step " << at;
    }
    // The size has to follow the picture now shown, not the one the sprite was created with.
    EXPECT_EQ(sprite->contentSize(), (Size{20, 30}));
}

TEST_F(ActionsTest, RepeatStartsItsActionAfreshEachRun) {
    Node* node = Node::create();
    stageScene()->addChild(node);
    const Vec2 home{100, 100};
    node->setPosition(home);
    node->runAction(Repeat::forever(
        Sequence::create(MoveTo::create(0.5f, {150, 100}), MoveTo::create(1.0f, home))));
    // A round is 0.5 + 1.0 seconds, or 90 steps, so each pass ends at home. Fifty rounds would
    // expose a start position or leftover time carried from one round to the next.
    for (int loop = 1; loop <= 50; ++loop) {
        steps(90);
        ASSERT_NEAR(node->position().x, 100, 1e-3) << "loop " << loop;
    }
    Node* counted = Node::create();
    Stage::shared().runningScene()->addChild(counted);
    counted->runAction(Repeat::create(
        Sequence::create(ScaleTo::create(0.1f, 2.0f), ScaleTo::create(0.1f, 1.0f)), 3));
    // Three rounds of 0.2 seconds take exactly 36 steps, and the action must be gone by the last
    // of them.
    steps(36);
    EXPECT_EQ(counted->runningActions(), 0u);
    EXPECT_FLOAT_EQ(counted->scaleX(), 1.0f);
}

TEST_F(ActionsTest, EasingCurvesMeetTheirEnds) {
    // The delays only fill the place of the eased action; the curves are called directly, without
    // running anything.
    auto back = EaseBackInOut::create(DelayTime::create(1));
    auto elastic = EaseElasticIn::create(DelayTime::create(1), 1.0f);
    auto* backCurve = static_cast<EaseBackInOut*>(back.get());
    auto* elasticCurve = static_cast<EaseElasticIn*>(elastic.get());
    EXPECT_DOUBLE_EQ(backCurve->curve(0), 0);
    EXPECT_DOUBLE_EQ(backCurve->curve(1), 1);
    EXPECT_DOUBLE_EQ(backCurve->curve(0.5), 0.5);
    EXPECT_LT(backCurve->curve(0.1), 0); // pulls back first
    EXPECT_GT(backCurve->curve(0.9), 1); // overshoots before settling
    EXPECT_DOUBLE_EQ(elasticCurve->curve(0), 0);
    EXPECT_DOUBLE_EQ(elasticCurve->curve(1), 1);
    EXPECT_LT(std::abs(elasticCurve->curve(0.1)), 0.01);

    // A back-eased drop lands exactly on its target.
    Node* node = Node::create();
    stageScene()->addChild(node);
    node->setPosition(340, 1044);
    node->runAction(EaseBackInOut::create(MoveTo::create(1.5f, {340, 552})));
    // Half of the 90 steps: the curve gives 0.5 there, so the node is midway, at 798.
    steps(45);
    EXPECT_NEAR(node->position().y, (1044 + 552) / 2.0, 1e-3);
    steps(45);
    EXPECT_FLOAT_EQ(node->position().y, 552);
}

TEST_F(ActionsTest, ProgressTimerKeepsItsPercentageWithinBounds) {
    Sprite* picture = Sprite::create("box_100x50.png");
    ProgressTimer* timer = ProgressTimer::create(picture);
    stageScene()->addChild(timer);
    // The value just above 100 must come back as exactly 100, which is why the comparison below
    // has no tolerance.
    const std::pair<float, float> table[] = {
        {-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {100.000092f, 100}, {250, 100}};
    for (auto [given, kept] : table) {
        timer->setPercentage(given);
        EXPECT_EQ(timer->percentage(), kept) << given;
    }
    // Halfway to 200 the timer is at 100, the most it can hold.
    timer->runAction(ProgressFromTo::create(1.0f, 0, 200));
    steps(30);
    EXPECT_FLOAT_EQ(timer->percentage(), 100);
    EXPECT_EQ(timer->contentSize(), picture->contentSize());
}

TEST_F(ActionsTest, StoppingABlinkHalfwayRestoresTheVisibilityItFound) {
    Node* node = Node::create();
    stageScene()->addChild(node);
    node->runAction(Spawn::create(Blink::create(20.0f, 40), ScaleTo::create(20.0f, 3.0f)));
    steps(3); // early in a blink: hidden
    ASSERT_FALSE(node->visible());
    // Stopping must undo the blink's hiding but not the scale, which after 3 of 1200 steps is
    // about 1.005.
    node->stopAllActions();
    EXPECT_TRUE(node->visible());
    EXPECT_GT(node->scaleX(), 1.0f) << "a stopped scale keeps what it reached";
}

TEST_F(ActionsTest, ActionsDieWithTheirNode) {
    Node* node = Node::create();
    stageScene()->addChild(node);
    // Neither action can finish within this test, so only the node's removal can empty the list.
    // The repeat counts as one action, whatever it wraps.
    node->runAction(Repeat::forever(MoveTo::create(1.0f, {10, 10})));
    node->runAction(Blink::create(5, 5));
    EXPECT_EQ(Stage::shared().actions().size(), 2u);
    node->removeFromParent();
    steps(2);
    EXPECT_EQ(Stage::shared().actions().size(), 0u);
}

} // namespace
} // namespace stage::testing
