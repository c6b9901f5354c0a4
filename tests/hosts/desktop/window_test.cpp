// The window on an X server with no window manager, where the X server says where the
// window is: F11 (asking for full screen alone changes nothing there but SDL's idea of
// the window), and a window made too large. The game runs in this process, in Xvfb.
#include "engine/platform/sdl2/desktop_host.h"
#include "engine/platform/sdl2/gl_window.h"
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "game/app_delegate.h"
#include "game/shell/definition.h"

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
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
                ::prctl(PR_SET_PDEATHSIG, SIGTERM); // no server left behind by a crash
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
    // The server goes away, its clients' connections with it.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    std::string name_;
};

// The server's top-level windows: with no window manager, the game's among them.
std::vector<::Window> topWindows(Display* display) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<::Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        windows.assign(children, children + count);
    if (children) XFree(children);
    return windows;
}

// The game's window as the X server has it.
std::optional<Placing> gameWindow(Display* display) {
    std::optional<Placing> found;
    for (const ::Window window : topWindows(display)) {
        char* name = nullptr;
        XWindowAttributes a{};
        if (XFetchName(display, window, &name) && name &&
            name == std::string_view(game::definition().title) &&
            XGetWindowAttributes(display, window, &a))
            found = Placing{a.x, a.y, a.width, a.height};
        if (name) XFree(name);
        if (found) break;
    }
    return found;
}

// The size of the first picture of the window's _NET_WM_ICON (width, height, pixels...).
std::pair<long, long> iconOf(Display* display) {
    std::pair<long, long> size{0, 0};
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    for (const ::Window window : topWindows(display)) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, icon, 0, 2, False, AnyPropertyType, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 2) {
            const auto* longs = reinterpret_cast<const long*>(data);
            size = {longs[0], longs[1]};
        }
        if (data) XFree(data);
        if (size.first) break;
    }
    return size;
}

// Notes where the window is, `looks` times, with a shot of the play area each time, and
// does something to it between them.
class Looks : public stage::DesktopDriver {
public:
    Looks(Display* display, fs::path dir, size_t looks, std::function<void(Display*)> act)
        : display_(display), dir_(std::move(dir)), looks_(looks), act_(std::move(act)) {}
    long beginFrame(stage::DesktopHost& host) override {
        if (actNext_) {
            actNext_ = false;
            act_(display_);
        } else if (placings.size() == looks_) {
            host.quit();
        } else if (steps_ >= kStepsApart * long(placings.size() + 1)) {
            host.shotAfterDraw(
                (dir_ / ("shot" + std::to_string(placings.size()) + ".png")).string());
            placings.push_back(gameWindow(display_).value_or(Placing{}));
            actNext_ = placings.size() < looks_;
        }
        return -1;
    }
    void stepsRan(long n) override { steps_ += n; }
    std::vector<Placing> placings;

private:
    static constexpr long kStepsApart = 150; // past the menu's drop-in, then 2.5 s each
    Display* display_;
    fs::path dir_;
    size_t looks_;
    std::function<void(Display*)> act_;
    long steps_ = 0;
    bool actNext_ = false;
};

void pressF11(Display*) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
    }
}

// Plays the game in an Xvfb of its own, doing `act` to the window between looks.
class WindowTest : public ::testing::Test {
protected:
    void look(std::function<void(Display*)> act, size_t looks = 3) {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
        Xvfb server;
        ASSERT_TRUE(server.running());
        ::setenv("DISPLAY", server.name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Display* display = XOpenDisplay(server.name().c_str());
        ASSERT_NE(display, nullptr);
        fs::create_directories(dir);
        stage::DesktopOptions options;
        options.visible = game::definition().designSize;
        options.title = game::definition().title;
        options.program = game::definition().programName;
        options.assets = stage::findAssets(game::definition().assets);
        std::ifstream icon(ICON_PNG, std::ios::binary);
        options.iconPng.assign(std::istreambuf_iterator<char>(icon), {});
        Looks driver(display, dir, looks, std::move(act));
        stage::DesktopHost host;
        ASSERT_EQ(host.run(game::nativeMain(), options, &driver), stage::kExitPlayed);
        iconSize = iconOf(display);
        XCloseDisplay(display);
        ASSERT_EQ(driver.placings.size(), looks);
        placings = driver.placings;
    }
    stage::Image shot(int i) {
        stage::Image image;
        std::string why;
        EXPECT_TRUE(
            stage::loadPng((dir / ("shot" + std::to_string(i) + ".png")).string(), image, &why))
            << why;
        return image;
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    const fs::path dir = fs::temp_directory_path() /
                         ("fd-window-" + std::to_string(getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<Placing> placings;
    std::pair<long, long> iconSize; // of the first picture in the window's icon property
};

TEST_F(WindowTest, F11CoversTheScreenWithoutAWindowManagerAndPutsTheWindowBack) {
    look(pressF11);
    if (IsSkipped() || HasFatalFailure()) return;
    const Placing windowed = placings[0];
    EXPECT_EQ(windowed.width, 1024);
    EXPECT_EQ(windowed.height, 768);
    EXPECT_EQ(placings[1], (Placing{0, 0, 1280, 1024}));
    EXPECT_EQ(placings[2], windowed);
    // The play area keeps the game's shape in full screen, whole, and comes back as it was.
    const stage::Image full = shot(1);
    EXPECT_EQ(full.width, 1280);
    EXPECT_EQ(full.height, 960);
    const stage::ImageDifference d = stage::compareImages(shot(0), shot(2), 12);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LT(d.meanChannel, 1.0);
}

// X servers and GL drivers fail on windows some 30000 pixels a side; another client (or a
// window manager) may still make the window that large. It comes back to the largest size.
TEST_F(WindowTest, AWindowMadeHugeByAnotherClientComesBackWithinTheLargestSize) {
    look([](Display* display) {
        for (const ::Window window : topWindows(display))
            XResizeWindow(display, window, 32767, 32767);
        XSync(display, False); // done by the server before the game's next frame
    });
    if (IsSkipped() || HasFatalFailure()) return;
    for (const Placing& p : {placings[1], placings[2]}) {
        EXPECT_EQ(p.width, stage::kMaxWindowSide) << p;
        EXPECT_EQ(p.height, stage::kMaxWindowSide) << p;
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "shot2.png")); // drawn at that size
}

// The X server going away mid-play: the program ends with a status and a line of its own,
// and its recording holds every step played up to then, the last ones too.
TEST_F(WindowTest, ADisplayLostMidPlayEndsWithItsOwnStatusAndTheRecordingWhole) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
    Xvfb server;
    ASSERT_TRUE(server.running());
    fs::create_directories(dir);
    std::ofstream(dir / "play.txt") << "wait 1\ntap 600 300\nwait 1000\n";
    // All made ready before the fork: the child only changes folder and starts the game.
    const std::string display = "DISPLAY=" + server.name();
    const char* const environment[] = {display.c_str(), "SDL_VIDEODRIVER=x11",
                                       "SDL_AUDIODRIVER=dummy",
                                       "DBUS_SESSION_BUS_ADDRESS=disabled:", nullptr};
    const char* const args[] = {DESKTOP_BIN, "--play",     "play.txt",
                                "--record",  "record.txt", nullptr};
    const int err = ::open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(err, 0);
    const pid_t game = ::fork();
    if (game == 0) {
        if (::chdir(dir.c_str()) != 0 || ::dup2(err, 2) < 0) ::_exit(126);
        ::execve(DESKTOP_BIN, const_cast<char* const*>(args),
                 const_cast<char* const*>(environment));
        ::_exit(127);
    }
    ::close(err);
    ASSERT_GT(game, 0);
    auto slurp = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Waits for the program to end, `seconds` at most (far more than it takes).
    auto ended = [&](int seconds, int& status) {
        for (int tries = 0; tries < seconds * 20; ++tries) {
            if (::waitpid(game, &status, WNOHANG) == game) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    int status = 0;
    // Once the tap is recorded, the game plays on a while before the server goes.
    bool tapped = false;
    for (int tries = 0; tries < 1200 && !tapped; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        tapped = slurp("record.txt").find("up 600 300") != std::string::npos;
    }
    EXPECT_TRUE(tapped) << slurp("err.txt");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    server.stop();
    const bool gone = ended(60, status);
    if (!gone) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    ASSERT_TRUE(gone) << "the program hangs without its display";
    const std::string said = slurp("err.txt"), record = slurp("record.txt");
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), stage::kExitDisplayLost) << said;
    const std::string lost = "fourteen-days: the display went away at step ";
    const size_t at = said.find(lost);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.substr(said.find('\n', at)), "\n") << "the last line: " << said;
    const long played = std::stol(said.substr(at + lost.size()));
    long recorded = 0;
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("steps ", 0) == 0) recorded += std::stol(line.substr(6));
    EXPECT_EQ(recorded, played) << record;
    EXPECT_GT(played, 90) << record;
    EXPECT_NE(record.find("up 600 300 0\nsteps "), std::string::npos) << "the steps after the tap";
}

// The prisoner, as on the web build's home screen.
TEST_F(WindowTest, TheWindowWearsTheGamesIcon) {
    look([](Display*) {}, 1);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(iconSize, (std::pair<long, long>{192, 192}));
}
} // namespace
