// F11 on an X server with no window manager, where asking for full screen alone changes
// nothing but SDL's idea of the window: the window covers the screen, and F11 again puts
// it back exactly where and as it was. The game runs in this process, in Xvfb, and the X
// server says where the window is.
#include "engine/platform/sdl2/desktop_host.h"
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "game/app_delegate.h"
#include "game/shell/identity.h"

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
// Last: Xlib's macros (None, Bool, ...) would clash with the headers above.
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

struct Placing {
    int x, y, width, height;
    bool operator==(const Placing&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placing& p) {
    return out << p.width << "x" << p.height << "+" << p.x << "+" << p.y;
}

// An Xvfb of its own, with no window manager, for as long as the test runs.
class Xvfb {
public:
    Xvfb() {
        for (int display = 400 + ::getpid() % 400; display < 1000 && !pid_; display += 7) {
            if (fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) continue;
            name_ = ":" + std::to_string(display);
            pid_ = ::fork();
            if (pid_ == 0) {
                ::execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
            for (int tries = 0; tries < 200 && !fs::exists(socket); ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            if (!fs::exists(socket)) stop();
        }
    }
    ~Xvfb() { stop(); }
    bool running() const { return pid_ > 0; }
    const std::string& name() const { return name_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t pid_ = 0;
    std::string name_;
};

// The game's window as the X server has it.
std::optional<Placing> gameWindow(Display* display) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<Placing> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a{};
        if (XFetchName(display, children[i], &name) && name && std::string(name) == "My Game" &&
            XGetWindowAttributes(display, children[i], &a))
            found = Placing{a.x, a.y, a.width, a.height};
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// Presses F11 twice, a second apart, and notes where the window is before, between and
// after, with a shot of the play area each time.
class PressF11Twice : public stage::DesktopDriver {
public:
    PressF11Twice(Display* display, fs::path dir) : display_(display), dir_(std::move(dir)) {}
    long beginFrame(stage::DesktopHost& host) override {
        if (pressNext_) {
            pressNext_ = false;
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event e{};
                e.type = type;
                e.key.keysym.sym = SDLK_F11;
                SDL_PushEvent(&e);
            }
        } else if (placings.size() == 3) {
            host.quit();
        } else if (steps_ >= kStepsApart * long(placings.size() + 1)) {
            host.shotAfterDraw(
                (dir_ / ("shot" + std::to_string(placings.size()) + ".png")).string());
            placings.push_back(gameWindow(display_).value_or(Placing{}));
            pressNext_ = placings.size() < 3;
        }
        return -1;
    }
    void stepsRan(long n) override { steps_ += n; }
    std::vector<Placing> placings;

private:
    static constexpr long kStepsApart = 150; // past the menu's drop-in, then 2.5 s each
    Display* display_;
    fs::path dir_;
    long steps_ = 0;
    bool pressNext_ = false;
};

TEST(FullScreen, F11CoversTheScreenWithoutAWindowManagerAndPutsTheWindowBack) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
    Xvfb server;
    ASSERT_TRUE(server.running());
    ::setenv("DISPLAY", server.name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const fs::path dir = fs::temp_directory_path() / ("fd-full-screen-" + std::to_string(getpid()));
    fs::create_directories(dir);

    stage::DesktopOptions options;
    options.visible = game::kDesignSize;
    options.title = game::kTitle;
    options.program = game::kProgramName;
    options.assets = stage::findAssets(game::assetSearch());
    PressF11Twice driver(display, dir);
    stage::DesktopHost host;
    ASSERT_EQ(host.run(game::nativeMain(), options, &driver), stage::kExitPlayed);
    XCloseDisplay(display);

    ASSERT_EQ(driver.placings.size(), 3u);
    const Placing windowed = driver.placings[0];
    EXPECT_EQ(windowed.width, 1024);
    EXPECT_EQ(windowed.height, 768);
    EXPECT_EQ(driver.placings[1], (Placing{0, 0, 1280, 1024}));
    EXPECT_EQ(driver.placings[2], windowed);

    // The play area keeps the game's shape in full screen, whole, and comes back as it was.
    stage::Image shots[3];
    for (int i = 0; i < 3; ++i) {
        std::string why;
        ASSERT_TRUE(
            stage::loadPng((dir / ("shot" + std::to_string(i) + ".png")).string(), shots[i], &why))
            << why;
    }
    EXPECT_EQ(shots[1].width, 1280);
    EXPECT_EQ(shots[1].height, 960);
    const stage::ImageDifference d = stage::compareImages(shots[0], shots[2], 12);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LT(d.meanChannel, 1.0);
    fs::remove_all(dir);
}

} // namespace
