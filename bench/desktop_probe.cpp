// The desktop game in its window, for figures taken from outside the process (the
// start-up benchmark and bench/desktop-memory):
//
//   desktop_probe first-frame [empty]
//                               writes "drawn" on standard output once the first frame
//                               has been drawn and shown (of the game, or of an empty
//                               game), then closes the window
//   desktop_probe tour          shows every screen for a second, then closes; prints the
//                               pictures uploaded and their bytes
//   desktop_probe bare          the same window and GL context with a game that draws only
//                               a full-screen quad of one colour, for what SDL and the GL
//                               driver take by themselves once they draw
//   desktop_probe hold          connects to the display, writes "holding", and stays
//                               until its standard input closes: a desktop's other
//                               clients, without which an X server resets itself each
//                               time its last client leaves
//
// It is the desktop host of the real game, driven through its DesktopDriver seam.
#include "bench/memory.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/core/transition.h"
#include "engine/platform/sdl2/desktop_host.h"
#include "game/app_delegate.h"
#include "game/shell/definition.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kSecond = 60;

// Quits once the first frame has been drawn and shown.
struct FirstFrame : stage::DesktopDriver {
    long beginFrame(stage::DesktopHost&) override { return -1; }
    void frameShown(stage::DesktopHost& host) override {
        std::fputs("drawn\n", stdout);
        std::fflush(stdout);
        host.quit();
    }
};

// Every screen in turn, a second each, so that every picture is loaded and uploaded.
struct Tour : stage::DesktopDriver {
    std::vector<std::string> screens = game::screenClassNames();
    size_t next = 0;
    long steps = 0;
    long beginFrame(stage::DesktopHost& host) override {
        if (steps >= kSecond * long(next)) {
            if (next == screens.size()) {
                host.quit();
                return 0;
            }
            stage::Stage::shared().replaceScene(game::sceneNamed(screens[next++]));
        }
        return -1;
    }
    void stepsRan(long n) override { steps += n; }
};

// Runs for a few seconds and quits.
struct Timed : stage::DesktopDriver {
    long steps = 0;
    long beginFrame(stage::DesktopHost& host) override {
        if (steps >= 3 * kSecond) host.quit();
        return -1;
    }
    void stepsRan(long n) override { steps += n; }
};

// A game without screens: the window, the context and the renderer, nothing drawn.
struct EmptyGame : stage::Application {
    bool onLaunch() override { return true; }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
};

// The driver's drawing (its tiles, its compiled shaders) is its own, whatever is drawn:
// a faint full-screen veil sets all of it up without a picture.
struct VeiledGame : EmptyGame {
    bool onLaunch() override {
        stage::Stage::shared().runWithScene(
            stage::FadeTransition::create(3600, stage::Scene::create()));
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    stage::DesktopOptions options;
    options.assets = FOURTEEN_DAYS_ASSETS_DIR;
    stage::DesktopHost host;
    if (mode == "first-frame") {
        FirstFrame driver;
        EmptyGame empty;
        const bool bare = argc > 2 && std::strcmp(argv[2], "empty") == 0;
        return host.run(bare ? static_cast<stage::Application&>(empty) : game::nativeMain(),
                        options, &driver);
    }
    if (mode == "tour") {
        Tour driver;
        const int status = host.run(game::nativeMain(), options, &driver);
        const bench::PictureMemory m = bench::pictureMemory();
        std::printf("pictures %zu, texture MB %.1f, uploaded MB %.1f, decoded pixels kept MB %.1f, "
                    "resident MB %.1f, peak MB %.1f\n",
                    m.pictures, double(m.textureBytes) / 1048576, double(m.uploadedBytes) / 1048576,
                    double(m.pixelBytes) / 1048576, bench::residentMegabytes(),
                    bench::peakResidentMegabytes());
        return status;
    }
    if (mode == "bare") {
        VeiledGame game;
        Timed driver;
        return host.run(game, options, &driver);
    }
    if (mode == "hold") {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
        std::fputs("holding\n", stdout);
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        SDL_Quit();
        return 0;
    }
    std::fprintf(stderr, "usage: desktop_probe first-frame [empty] | tour | bare | hold\n");
    return 2;
}
