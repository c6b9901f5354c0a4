// A game controller in the desktop host: SDL's virtual controller, plugged in while the
// game runs (in this process, in an offscreen GL context). Its D-pad and A play the menu;
// a held A works a task until the guard catches the prisoner, and the police's sound that
// begins the catch rumbles the controller, but not with the game's sound off.
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/platform/sdl2/desktop_host.h"
#include "game/app_delegate.h"
#include "game/shell/definition.h"
#include "game/shell/game_state.h"

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// SDL stops a rumble when its time is up with one of no strength: not counted.
int rumbles = 0;
int countRumble(void*, Uint16 low, Uint16 high) {
    if (low || high) ++rumbles;
    return 0;
}

std::string screen() {
    const stage::Scene* scene = stage::Stage::shared().runner().screen();
    return scene ? scene->screenName() : "";
}

// Plays a timeline by the game's steps: the controller is plugged in at the first.
class Controller : public stage::DesktopDriver {
public:
    struct Moment {
        long step;
        std::function<void(Controller&, stage::DesktopHost&)> act;
    };
    explicit Controller(std::vector<Moment> timeline) : timeline_(std::move(timeline)) {}
    ~Controller() override {
        if (pad_) SDL_JoystickClose(pad_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    long beginFrame(stage::DesktopHost& host) override {
        while (next_ < timeline_.size() && steps_ >= timeline_[next_].step)
            timeline_[next_++].act(*this, host);
        if (next_ == timeline_.size()) host.quit();
        return -1;
    }
    void stepsRan(long n) override { steps_ += n; }

    void plugIn() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.Rumble = countRumble;
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index_, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(index_);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0);
    }
    std::vector<std::string> seen; // what `look` wrote down

private:
    std::vector<Moment> timeline_;
    size_t next_ = 0;
    long steps_ = 0;
    int index_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

Controller::Moment plugIn(long step) {
    return {step, [](Controller& c, stage::DesktopHost&) { c.plugIn(); }};
}
Controller::Moment button(long step, SDL_GameControllerButton b, bool down) {
    return {step, [=](Controller& c, stage::DesktopHost&) { c.button(b, down); }};
}
Controller::Moment look(long step) {
    return {step, [](Controller& c, stage::DesktopHost& host) {
                c.seen.push_back(host.focused() + " on " + screen());
            }};
}

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // An offscreen window never has the keyboard's focus, without which SDL holds a
        // controller's events back.
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        rumbles = 0;
    }
    void play(Controller& controller) {
        stage::DesktopOptions options;
        options.visible = game::definition().designSize;
        options.title = game::definition().title;
        options.program = game::definition().programName;
        options.assets = stage::findAssets(game::definition().assets);
        options.pulseSounds.assign(game::definition().pulseSounds.begin(),
                                   game::definition().pulseSounds.end());
        stage::DesktopHost host;
        ASSERT_EQ(host.run(game::nativeMain(), options, &controller), stage::kExitPlayed);
    }
};

TEST_F(GameControllerTest, TheDPadAndAPlayTheMenu) {
    Controller controller({
        plugIn(30),
        button(60, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), // shows the focus
        button(62, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
        look(66),
        button(70, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),
        button(72, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
        look(76),
        button(80, SDL_CONTROLLER_BUTTON_A, true),
        button(84, SDL_CONTROLLER_BUTTON_A, false),
        look(150),
    });
    play(controller);
    EXPECT_EQ(controller.seen,
              (std::vector<std::string>{"playButton on HelloWorld", "howToPlayButton on HelloWorld",
                                        " on HowToPlayScene"}));
}

TEST_F(GameControllerTest, AHeldAWorksATaskUntilTheCatchWhichRumblesWhileTheSoundIsOn) {
    for (const int music : {1, 0}) {
        SCOPED_TRACE("MUSIC " + std::to_string(music));
        rumbles = 0;
        Controller controller({
            plugIn(30),
            {40,
             [music](Controller&, stage::DesktopHost&) {
                 MUSIC = music;
                 stage::Stage::shared().replaceScene(game::sceneNamed("TheMapView"));
             }},
            button(60, SDL_CONTROLLER_BUTTON_A, true),
            look(400), // the map task's first look comes at 3.75 s
            button(400, SDL_CONTROLLER_BUTTON_A, false),
        });
        play(controller);
        EXPECT_EQ(controller.seen, (std::vector<std::string>{" on BustedScene"}));
        EXPECT_EQ(rumbles, music);
    }
}

} // namespace
