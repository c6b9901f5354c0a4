/*
 * Covers a screen whose init fails: create returns null, yet scene still returns a scene, without
 * children, that can be run and tapped.
 */
#include "engine/core/stage.h"
#include "game/shell/screen_layer.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// A screen whose base layer cannot start.
class Refusing : public Screen<Refusing> {
public:
    static constexpr const char* kClassName = "Refusing";
    bool init() override { return false; }
};

TEST_F(GameTest, ASceneWhoseLayerCannotBeMadeIsEmptyAndSafeToRun) {
    launch();
    EXPECT_EQ(Refusing::create(), nullptr);
    stage::Scene* scene = Refusing::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->children().empty());
    stage::Stage::shared().replaceScene(scene);
    game.tap(512, 384);
    game.steps(5);
    // With no layer in the scene, the screen name is empty, not Refusing.
    EXPECT_EQ(game.screen(), "");
}

} // namespace
} // namespace game::testing
