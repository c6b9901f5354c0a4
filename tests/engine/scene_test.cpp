/*
 * Drives the shared stage step by step and checks scene changes, touch delivery, fades, sprite
 * boxes, draw order, missing pictures and object lifetime. Scene changes and touches are only
 * queued when asked for, so a test has to run a step before their effect shows. Listening layers
 * write what they hear into a list owned by the test, and probes record the steps in which their
 * callbacks ran. Objects are reference counted, so a probe that is read after its scene has gone
 * must be retained first and released at the end.
 */
#include "stage_fixture.h"

#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/transition.h"

namespace stage::testing {
namespace {

using SceneTest = StageTest;

// A layer that claims (or not) touches and writes down what it hears.
class Listening : public Layer {
public:
    // The callbacks copy the name and the claim but keep only a pointer to the list, so the list
    // must outlive every touch the layer can receive. The layer is autoreleased: add it to a scene
    // before the next step or the pool may free it.
    static Listening* create(std::string name, bool claims, std::vector<std::string>* heard) {
        auto* layer = new Listening();
        layer->init();
        layer->setName(name);
        layer->autorelease();
        TouchListener l;
        // A claimed touch goes no further down, so listeners beneath this one are not asked about
        // it.
        l.swallow = true;
        l.began = [=](Touch& t) {
            heard->push_back(name + " began " + std::to_string(t.id));
            return claims;
        };
        l.moved = [=](Touch& t) { heard->push_back(name + " moved " + std::to_string(t.id)); };
        l.ended = [=](Touch& t) { heard->push_back(name + " ended " + std::to_string(t.id)); };
        Stage::shared().touches().add(layer, l);
        return layer;
    }
};

// A scene that says when it is freed.
class Watched : public Scene {
public:
    // The flag has to be set here, because the destructor writes through the pointer without
    // checking it. The caller's bool must outlive the scene.
    static Watched* create(bool* freed) {
        auto* scene = new Watched();
        scene->freed_ = freed;
        scene->autorelease();
        return scene;
    }
    ~Watched() override { *freed_ = true; }

private:
    bool* freed_ = nullptr;
};

TEST_F(SceneTest, ReplacementTakesEffectAtTheNextStepAndFreesTheOldScene) {
    bool firstFreed = false;
    Scene* first = Watched::create(&firstFreed);
    Stage::shared().runWithScene(first);
    Probe* probe = Probe::create();
    // Keeps the probe alive when the old scene is freed with its children, so its runs can still
    // be read below.
    probe->retain();
    first->addChild(probe);
    probe->schedule(&Probe::tick, 0);
    steps(2);
    Scene* second = Scene::create();
    Stage::shared().replaceScene(second);
    EXPECT_EQ(Stage::shared().runningScene(), first); // still on stage until the next step
    steps(1);
    EXPECT_EQ(Stage::shared().runningScene(), second);
    EXPECT_TRUE(firstFreed);
    EXPECT_EQ(probe->runs.size(), 2u) << "the old scene's callbacks stopped with the change";
    EXPECT_FALSE(probe->running());
    probe->release();
}

// Listeners are asked from the highest z down. "shy" at 9 hears the begin but refuses it, "above"
// at 5 claims it, and "below" at 0 is never asked. The later move and end go straight to "above",
// so "shy" does not hear them, and the first end closes the claim.
TEST_F(SceneTest, TouchesGoTopFirstAndFollowTheListenerThatClaimedThem) {
    std::vector<std::string> heard;
    Scene* scene = stageScene();
    scene->addChild(Listening::create("below", true, &heard), 0);
    scene->addChild(Listening::create("above", true, &heard), 5);
    scene->addChild(Listening::create("shy", false, &heard), 9);
    auto& stage = Stage::shared();
    stage.queueTouch(TouchPhase::Moved, 7, {1, 1}); // a move whose begin nobody saw
    stage.queueTouch(TouchPhase::Began, 1, {10, 10});
    stage.queueTouch(TouchPhase::Moved, 1, {12, 10});
    stage.queueTouch(TouchPhase::Ended, 1, {12, 10});
    stage.queueTouch(TouchPhase::Ended, 1, {12, 10}); // a second end: already gone
    steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"shy began 1", "above began 1", "above moved 1",
                                               "above ended 1"}));
}

// The old layer has claimed touch 0, yet it must not hear the end queued after the replacement was
// asked for. This holds because the step changes scenes before it hands out queued touches, and a
// scene's listeners leave with it.
TEST_F(SceneTest, ListenersOfAnOldSceneHearNothing) {
    std::vector<std::string> heard;
    Scene* scene = stageScene();
    scene->addChild(Listening::create("old", true, &heard));
    Stage::shared().queueTouch(TouchPhase::Began, 0, {1, 1});
    steps(1);
    Stage::shared().replaceScene(Scene::create());
    Stage::shared().queueTouch(TouchPhase::Ended, 0, {1, 1});
    Stage::shared().queueTouch(TouchPhase::Began, 1, {1, 1});
    steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"old began 0"}));
    EXPECT_EQ(Stage::shared().touches().listenerCount(), 0u);
}

// Steps are a sixtieth of a second here, so a fade of 1 second that begins in step 11 ends in step
// 71. The old scene's callbacks run up to and including that last step.
TEST_F(SceneTest, FadeKeepsTheOldSceneRunningWithInputOffUntilItEnds) {
    std::vector<std::string> heard;
    Scene* old = stageScene();
    Probe* oldProbe = Probe::create();
    oldProbe->retain(); // read after its scene is gone
    old->addChild(oldProbe);
    old->addChild(Listening::create("old", true, &heard));
    oldProbe->schedule(&Probe::tick, 0);

    steps(10);
    Scene* next = Scene::create();
    Probe* nextProbe = Probe::create();
    next->addChild(nextProbe);
    next->addChild(Listening::create("new", true, &heard));
    nextProbe->scheduleOnce(&Probe::tick, 0.5f); // counts from when the fade begins
    Stage::shared().replaceScene(FadeTransition::create(1.0f, next)); // asked in step 10
    steps(1); // step 11: the fade begins, the new scene is on stage behind it
    EXPECT_TRUE(next->running());
    Stage::shared().queueTouch(TouchPhase::Began, 0, {5, 5});
    steps(59); // step 70
    EXPECT_TRUE(heard.empty()) << "input is off during the fade";
    EXPECT_EQ(oldProbe->runs.back(), 70) << "the old scene keeps running";
    // Half a second is 30 steps, counted from the fade's beginning: 11 + 30 = 41. Counting from
    // the request in step 10 would give 40.
    EXPECT_EQ(nextProbe->runs, (std::vector<long>{41}));
    steps(1); // step 71: the fade ends; the old scene stops
    steps(1);
    EXPECT_EQ(Stage::shared().runningScene(), next);
    EXPECT_EQ(oldProbe->runs.back(), 71);
    Stage::shared().queueTouch(TouchPhase::Began, 1, {5, 5});
    steps(1);
    // Touch 0, sent during the fade, is dropped rather than kept for later, so the new scene hears
    // only touch 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"new began 1"}));
    oldProbe->release();
}

// The second replacement arrives 20 steps into a fade of 60. Running 100 more steps goes well past
// the point where the fade would have ended, so a leftover fade that still brought in its own
// scene would be noticed.
TEST_F(SceneTest, ReplacingTheSceneDuringAFadeWins) {
    Scene* old = stageScene();
    Probe* probe = Probe::create();
    probe->retain();
    old->addChild(probe);
    probe->schedule(&Probe::tick, 0);
    Stage::shared().replaceScene(FadeTransition::create(1.0f, Scene::create()));
    steps(20);
    Scene* latest = Scene::create();
    Stage::shared().replaceScene(latest);
    steps(100);
    EXPECT_EQ(Stage::shared().runningScene(), latest);
    // The last run is in step 20, not 21: the change comes before that step's callbacks.
    EXPECT_EQ(probe->runs.back(), 20);
    // The fade had switched touches off, so cutting it short has to switch them on again.
    EXPECT_TRUE(Stage::shared().touches().enabled());
    probe->release();
}

// A sprite's position is the centre of its box. At scale (2, 0.5) the 100x50 picture covers
// 200x25, so at (100, 100) the box starts at (100 - 100, 100 - 12.5) = (0, 87.5). At scale 0 it
// shrinks to a point at the position.
TEST_F(SceneTest, BoundingBoxIsInParentSpace) {
    struct Case {
        Vec2 position, scale;
        Rect box;
    };
    const Case cases[] = {
        {{512, 384}, {1, 1}, {{462, 359}, {100, 50}}},
        {{100, 100}, {2, 0.5f}, {{0, 87.5f}, {200, 25}}},
        {{891, 49}, {0, 0}, {{891, 49}, {0, 0}}},
    };
    Scene* scene = stageScene();
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("box_100x50.png");
        scene->addChild(sprite);
        sprite->setPosition(c.position);
        sprite->setScale(c.scale.x, c.scale.y);
        const Rect box = sprite->boundingBox();
        EXPECT_FLOAT_EQ(box.minX(), c.box.minX());
        EXPECT_FLOAT_EQ(box.minY(), c.box.minY());
        EXPECT_FLOAT_EQ(box.size.width, c.box.size.width);
        EXPECT_FLOAT_EQ(box.size.height, c.box.size.height);
        EXPECT_EQ(box.contains(c.position), c.scale.x > 0) << "an empty box contains nothing";
    }
}

// Equal z keeps the order of adding: b and e at 0, d at 1, then a and c at 3. No step is run
// before reading, so the list must already be sorted after adding.
TEST_F(SceneTest, ChildrenDrawByZThenByOrderAdded) {
    Scene* scene = stageScene();
    const std::pair<const char*, int> added[] = {{"a", 3}, {"b", 0}, {"c", 3}, {"d", 1}, {"e", 0}};
    for (auto [name, z] : added) {
        Node* n = Node::create();
        n->setName(name);
        scene->addChild(n, z);
    }
    std::string order;
    for (Node* child : scene->children()) order += child->name();
    EXPECT_EQ(order, "bedac");
}

TEST_F(SceneTest, PicturesThatCannotBeLoadedGiveEmptySprites) {
    for (const char* name : {"no_such_picture.png", "broken.png"}) {
        SCOPED_TRACE(name);
        Sprite* a = Sprite::create(name);
        Sprite* b = Sprite::create(name);
        EXPECT_EQ(a->loadedPicture(), nullptr);
        EXPECT_EQ(a->contentSize(), (Size{}));
        b->setScale(3);
        b->runAction(ScaleTo::create(1, 2));
        EXPECT_FALSE(b->boundingBox().contains(b->position()));
    }
    EXPECT_EQ(log.count("missing picture: no_such_picture.png"), 1);
    // Four sprites were made from two bad files, so a failed load has to be remembered by file
    // name. The check also guards the read of the second line below.
    ASSERT_EQ(log.lines.size(), 2u) << "one line per file, not per sprite";
    // Only the start of the line is compared, which leaves the rest of the message free to vary.
    EXPECT_EQ(log.lines[1].rfind("broken picture: broken.png", 0), 0u) << log.lines[1];
    Sprite* good = Sprite::create("box_100x50.png");
    // Changing to a missing picture empties the sprite instead of leaving the old picture and its
    // size in place.
    good->setPicture("no_such_picture.png");
    EXPECT_EQ(good->contentSize(), (Size{}));
    steps(1);
}

// Counts against a starting value, so objects that are already alive do not matter. Neither new
// object gets a parent or a retain, so the pool holds the only claim on them and the next step
// frees both.
TEST_F(SceneTest, UnclaimedObjectsAreFreedWhenThePoolDrains) {
    const long before = Ref::liveCount();
    Node::create();
    Sprite::create("box_100x50.png");
    EXPECT_EQ(Ref::liveCount(), before + 2);
    steps(1);
    EXPECT_EQ(Ref::liveCount(), before);
}

} // namespace
} // namespace stage::testing
