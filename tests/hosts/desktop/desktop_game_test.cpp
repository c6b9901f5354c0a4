// The desktop game as a person starts it: the real program, in an offscreen GL context
// (no X server at all) and under Xvfb, played by scripts through its window events.
#include "engine/core/node.h"
#include "engine/platform/play_area.h"
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "hosts/headless/headless_game.h"
#include "hosts/headless/runner.h"
#include "tests/support/not_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
    double seconds = 0;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

class DesktopGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fd-desktop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs fourteen-days with `args` in the test's folder. `display` is "offscreen",
    // "xvfb" or a raw environment prefix; `environment` is added to it.
    Outcome run(const std::string& display, const std::vector<std::string>& args,
                const std::string& environment = "") {
        // Tests run side by side, and two `xvfb-run -a` started together can pick the same
        // free display: each test starts its search at a display of its own (below the
        // window tests' own servers, from 400 up), and a server that still fails to start
        // is tried once more further on.
        for (int attempt = 0;; ++attempt) {
            Outcome r = runOnce(display, args, environment, attempt);
            if (attempt == 2 || r.err.find("Xvfb failed to start") == std::string::npos) return r;
        }
    }
    Outcome runOnce(const std::string& display, const std::vector<std::string>& args,
                    const std::string& environment, int attempt) {
        std::string command = "cd " + quote(dir.string()) +
                              " && DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy " +
                              environment + " ";
        if (display == "offscreen")
            command += "SDL_VIDEODRIVER=offscreen timeout 120 ";
        else if (display == "xvfb")
            command += "SDL_VIDEODRIVER=x11 timeout 120 xvfb-run -a -n " +
                       std::to_string(100 + (getpid() * 37 + attempt * 101) % 280) +
                       " -s '-screen 0 1280x1024x24' ";
        else
            command += display + " timeout 120 ";
        command += DESKTOP_BIN;
        for (const std::string& a : args) command += " " + quote(a);
        command += " >out.txt 2>err.txt";
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        Outcome r;
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir / "out.txt");
        r.err = slurp(dir / "err.txt");
        return r;
    }

    std::string script(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // The same script in the headless runner; returns its trace.
    std::string headless(const std::string& text, headless::HeadlessGame** game = nullptr) {
        runner = std::make_unique<headless::Runner>(
            [this](const std::string& line) { trace += line + "\n"; });
        std::istringstream in(text);
        trace.clear();
        EXPECT_EQ(runner->runAll(in), 0) << trace;
        if (game) *game = &runner->game();
        return trace;
    }

    stage::Image picture(const std::string& name) {
        stage::Image image;
        std::string why;
        EXPECT_TRUE(stage::loadPng((dir / name).string(), image, &why)) << name << ": " << why;
        return image;
    }

    fs::path dir;
    std::unique_ptr<headless::Runner> runner;
    std::string trace;
};

// GL in the window and the software rasterizer of the headless shots agree up to
// rounding in a few edge pixels.
void expectAlike(const stage::Image& gl, const stage::Image& software) {
    const stage::ImageDifference d = stage::compareImages(gl, software, 12);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LT(double(d.pixelsOver), 0.005 * gl.width * gl.height) << "worst " << d.maxChannel;
    EXPECT_LT(d.meanChannel, 1.0);
}

// How far the day clock's white face reaches from its centre along (dx, dy), in pixels:
// to the first dark pixel of its rim, past the hub.
int faceReach(const stage::Image& shot, stage::Vec2 centre, int dx, int dy) {
    for (int r = 12; r < 400; ++r) {
        const int x = int(std::lround(centre.x)) + r * dx, y = int(std::lround(centre.y)) + r * dy;
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return -1;
        const uint8_t* p = shot.at(x, y);
        if (std::max({p[0], p[1], p[2]}) < 90) return r;
    }
    return -1;
}

double meanLevel(const stage::Image& shot, const stage::PixelRect& part) {
    double sum = 0;
    for (int y = part.y; y < part.y + part.height; ++y)
        for (int x = part.x; x < part.x + part.width; ++x)
            for (int c = 0; c < 3; ++c) sum += shot.at(x, y)[c];
    return sum / (3.0 * part.width * part.height);
}

} // namespace

TEST_F(DesktopGame, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says; // in standard output for 0, standard error otherwise
        bool hint = true; // points to --help
    };
    script("bad.txt", "steps 5\njump 3\n");
    script("tiny.txt", "size 1 1\nsteps 5\n");
    script("long.txt", "steps 5\n# " + std::string(9000, 'x') + "\n");
    script("menu.txt", "wait 1\n");
    fs::create_directories(dir / "empty");
    const Case cases[] = {
        {{"--help"}, 0, "--size WxH"},
        {{"-h"}, 0, "--record FILE"},
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--size"}, 2, "--size needs a value"},
        {{"--size", "1280"}, 2, "WIDTHxHEIGHT"},
        {{"--size", "12x12"}, 2, "64 to 16384"},
        {{"--size", "1280x720x3"}, 2, "WIDTHxHEIGHT"},
        {{"--assets"}, 2, "--assets needs a value"},
        {{"--assets", "/no/such/folder"}, 2, "--assets /no/such/folder: no such folder", false},
        {{"--assets", "empty"}, 2, "--assets empty: no picture table (atlas.txt)", false},
        {{"--assets", "menu.txt"}, 2, "--assets menu.txt: not a folder", false},
        {{"--quit-after-play"}, 2, "needs --play"},
        {{"--play", "missing.txt"}, 2, "cannot read it", false},
        {{"--play", "bad.txt"}, 2, "line 2: unknown command jump", false},
        {{"--play", "empty"}, 2, "--play empty: cannot read it", false},
        {{"--play", "tiny.txt"}, 2, "line 1: a window's size is 64 to 16384 a side", false},
        {{"--play", "long.txt"}, 2, "line 2: longer than 8192 bytes", false},
        {{"--play", "menu.txt", "--record", "./menu.txt"},
         2,
         "--record ./menu.txt: that is the script --play plays",
         false},
        {{"--record", "no/such/folder/play.txt"}, 2, "cannot write it", false},
        {{"--more-games", "file:///etc/passwd"}, 2, "--more-games wants an http:// or https://"},
        {{"--more-games", "--help"}, 2, "--more-games wants an http:// or https://"},
        {{"--more-games", "https://example.test/two words"}, 2, "--more-games wants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Outcome r = run("SDL_VIDEODRIVER=offscreen", c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE((c.exitCode == 0 ? r.out : r.err).find(c.says), std::string::npos)
            << r.out << r.err;
        EXPECT_EQ(r.err.find("window \""), std::string::npos) << "a window opened: " << r.err;
        if (c.exitCode == 2 && c.hint) {
            EXPECT_NE(r.err.find("--help"), std::string::npos);
        }
    }
    EXPECT_EQ(slurp(dir / "menu.txt"), "wait 1\n");
}

// An assets folder whose picture table is no file: refused before any window, as a
// missing one is, and never a wait (a FIFO nobody writes) or an endless read (/dev/zero).
TEST_F(DesktopGame, AnAssetsFolderWhoseTableIsNoFileIsRefusedAtOnce) {
    for (const stage::testing::NotAFileCase& c : stage::testing::kNotFiles) {
        SCOPED_TRACE(c.name);
        const fs::path assets = dir / "assets";
        fs::remove_all(assets);
        fs::create_directories(assets);
        ASSERT_TRUE(stage::testing::placeNotAFile((assets / "atlas.txt").string(), c.kind));
        const Outcome r =
            run("SDL_VIDEODRIVER=offscreen timeout -s KILL 20", {"--assets", "assets"});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err, "fourteen-days: --assets assets: its picture table (atlas.txt) is not a "
                         "file\n");
    }
}

// No window where nobody could see it: not even SDL's offscreen driver, unless asked for.
TEST_F(DesktopGame, WithoutADisplayItSaysWhereToPlayInstead) {
    for (const char* display :
         {"env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER",
          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent",
          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        SCOPED_TRACE(display);
        const Outcome r = run(display, {});
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_NE(r.err.find("cannot open a window: no display"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("fourteen-days-headless"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("window \""), std::string::npos) << r.err;
    }
}

// On X11 the window takes its GL through EGL, and through GLX where EGL cannot be had
// (here: its library missing); the player sees the same either way.
TEST_F(DesktopGame, OpensAndShowsWhatTheHeadlessShotShows) {
    struct Case {
        const char* display;
        std::vector<std::string> args;
        const char* size; // for the headless run
        const char* environment;
        const char* context;
    };
    std::vector<Case> cases = {
        {"offscreen", {}, "", "", "GL ES 2.0, "},
        {"offscreen", {"--size", "1280x720", "--stretch"}, "size 1280 720\n", "", "GL ES 2.0, "}};
    if (haveXvfb()) {
        cases.push_back({"xvfb", {}, "", "", "GL ES 2.0 through EGL, "});
        cases.push_back(
            {"xvfb", {}, "", "SDL_VIDEO_EGL_DRIVER=/no/such/libEGL.so", "GL ES 2.0 through GLX, "});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " " + c.size + c.environment);
        const std::string play = script("menu.txt", "wait 2\nshot window.png\n");
        std::vector<std::string> args = c.args;
        for (const char* a : {"--play", "menu.txt", "--quit-after-play"}) args.push_back(a);
        const Outcome r = run(c.display, args, c.environment);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.context), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("window \"Fourteen Days\""), std::string::npos) << r.err;
        headless(std::string(c.size) + "wait 2\nshot " + (dir / "headless.png").string() + "\n");
        expectAlike(picture("window.png"), picture("headless.png"));
    }
}

// The sound device opens on a thread of its own while the game starts; when there is
// none, or no sound library, the game plays on silent and says why.
TEST_F(DesktopGame, WithoutSoundItPlaysOnSilent) {
    script("menu.txt", "wait 2\n");
    for (const char* environment :
         {"SDL_AUDIODRIVER=no_such_sound_driver", "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/"}) {
        SCOPED_TRACE(environment);
        const Outcome r =
            run("offscreen", {"--play", "menu.txt", "--quit-after-play"}, environment);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("no sound device ("), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("ran 120 steps"), std::string::npos) << r.err;
    }
}

// A sound device that never finishes opening (the disk driver writing into a pipe nobody
// reads): after a few seconds the game says it has no sound, and it still ends when the
// script does, or when it is told to.
TEST_F(DesktopGame, ASoundDeviceStuckOpeningNeitherSilencesTheGameUnsaidNorHoldsItsEnd) {
    ASSERT_EQ(::mkfifo((dir / "nobody-reads").c_str(), 0600), 0);
    const std::string stuck = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=nobody-reads";
    script("short.txt", "wait 4\n");
    script("long.txt", "wait 1000\n");
    struct Case {
        const char* how;
        const char* display;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the script ends", "offscreen", {"--play", "short.txt", "--quit-after-play"}},
        {"SIGTERM",
         "SDL_VIDEODRIVER=offscreen timeout --preserve-status -s TERM 5",
         {"--play", "long.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Outcome r = run(c.display, c.args, stuck);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("no sound device (none opened within 3 s): the game runs silent"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("fourteen-days: ran "), std::string::npos) << r.err;
    }
}

TEST_F(DesktopGame, MinimisingStopsTheFrameLoopAndTheSoundUntilRestored) {
    script("away.txt", "wait 1\nbackground\nsteps 90\nforeground\nsteps 30\n");
    const Outcome r =
        run("offscreen", {"--play", "away.txt", "--quit-after-play", "--record", "record.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("background at step 60: frame loop stopped, music paused, 0 effects"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("foreground at step 60: frame loop running, music playing"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("ran 90 steps"), std::string::npos) << r.err;
    // A second and a half away, in real time, with no step run meanwhile.
    EXPECT_GT(r.seconds, 3.0);
    EXPECT_EQ(slurp(dir / "record.txt").substr(slurp(dir / "record.txt").find("size")),
              "size 1024 768\nsteps 60\nbackground\nforeground\nsteps 30\n");
}

// The days-left screen is still once it has come up (within 140 steps): the window keeps
// its picture while the game steps on, and no frame is drawn until something changes.
TEST_F(DesktopGame, AStillScreenIsNotDrawnAgainWhileTheGameStepsOn) {
    script("still.txt", "open DayLeftScene\nsteps 500\n");
    const Outcome r = run("offscreen", {"--play", "still.txt", "--quit-after-play"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    long ran = 0, drew = 0, undrawn = 0;
    const size_t at = r.err.find("fourteen-days: ran ");
    ASSERT_NE(at, std::string::npos) << r.err;
    ASSERT_EQ(std::sscanf(r.err.c_str() + at,
                          "fourteen-days: ran %ld steps; drew %ld frames and left %ld unchanged",
                          &ran, &drew, &undrawn),
              3)
        << r.err;
    EXPECT_EQ(ran, 500);
    EXPECT_LE(drew, 145) << "frames drawn after the screen came up";
    EXPECT_GE(undrawn, 250) << "frames whose steps changed nothing on the screen";
}

TEST_F(DesktopGame, AScriptedMouseHoldInATaskSceneFillsTheWorkBar) {
    auto hold = [&](const std::string& before, const std::string& during) {
        return "open TheMapView\nsteps 30\nshot " + (dir / before).string() +
               "\ndown 512 300\nsteps 240\nshot " + (dir / during).string() +
               "\nup 512 300\nsteps 2\n";
    };
    headless::HeadlessGame* game = nullptr;
    headless(hold("headless_before.png", "headless_during.png"), &game);
    stage::Node* bar = game->node("workBar");
    if (!bar) GTEST_SKIP() << "the task scenes are not built on this branch yet";
    script("hold.txt", hold("before.png", "during.png"));
    const Outcome r = run("offscreen", {"--play", "hold.txt", "--quit-after-play"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The bar's place on screen, from the headless game that played the same.
    const stage::Rect box = bar->parent()->toWorld().applyRect(bar->boundingBox());
    const stage::Image before = picture("before.png"), during = picture("during.png");
    long changed = 0, inside = 0;
    for (int y = int(768 - box.maxY()); y < int(768 - box.minY()); ++y) {
        for (int x = int(box.minX()); x < int(box.maxX()); ++x, ++inside) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(before.at(x, y)[c] - during.at(x, y)[c]) > 40) {
                    ++changed;
                    break;
                }
            }
        }
    }
    EXPECT_GT(changed, inside / 10) << "the work bar did not fill in the window";
    expectAlike(before, picture("headless_before.png"));
    expectAlike(during, picture("headless_during.png"));
}

TEST_F(DesktopGame, APlayRecordedInTheWindowReplaysHeadlessAsItWasPlayed) {
    const std::string play = "wait 2\ndown 877 69\nsteps 3\nmove 880 72\nsteps 2\nup 880 72\n"
                             "steps 30\nbackground\nsteps 20\nforeground\nsteps 5\n"
                             "down 512 384 1\nsteps 4\nup 512 384 1\n"
                             "down 640 384 2\nsteps 2\nmove 768 384 2\nup 768 384 2\nsteps 3\n"
                             "down 300 248 0\nsteps 1\nup 300 248\nsteps 60\n";
    script("play.txt", play);
    const Outcome r =
        run("offscreen", {"--play", "play.txt", "--quit-after-play", "--record", "recorded.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string recorded = slurp(dir / "recorded.txt");
    // The script's background steps pass in real time, not in the game: none recorded.
    const std::string asPlayed = headless(
        "wait 2\ndown 877 69\nsteps 3\nmove 880 72\nsteps 2\nup 880 72\nsteps 30\nbackground\n"
        "foreground\nsteps 5\ndown 512 384 1\nsteps 4\nup 512 384 1\ndown 640 384 2\nsteps 2\n"
        "move 768 384 2\nup 768 384 2\nsteps 3\ndown 300 248 0\nsteps 1\nup 300 248\nsteps 60\n");
    const std::string replayed = headless(recorded);
    EXPECT_EQ(replayed, asPlayed) << recorded;
    // The space bar and a finger came in as their own window events, under their own ids.
    EXPECT_NE(recorded.find("down 512 384 1\nsteps 4\nup 512 384 1\ndown 640 384 2\n"),
              std::string::npos)
        << recorded;
    EXPECT_NE(replayed.find("\"name\":\"NewsPaperScene\""), std::string::npos) << replayed;
    EXPECT_NE(replayed.find("\"MUSIC\":0"), std::string::npos) << replayed;
}

TEST_F(DesktopGame, FullScreenKeepsTheGamesShapeUnlessAskedToFill) {
    if (!haveXvfb()) GTEST_SKIP() << "needs xvfb-run";
    struct Case {
        std::vector<std::string> args;
        int width, height; // of the play area, in a 1280x1024 screen
    };
    const Case cases[] = {
        {{"--fullscreen"}, 1280, 960},
        {{"--fullscreen", "--fill"}, 1280, 1024},
        {{"--fullscreen", "--size", "1280x720"}, 1280, 960},
        {{"--fullscreen", "--size", "1280x720", "--stretch"}, 1280, 720},
        {{"--fullscreen", "--size", "1280x720", "--stretch", "--fill"}, 1280, 1024},
    };
    script("menu.txt", "wait 1\nshot area.png\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        for (const char* a : {"--play", "menu.txt", "--quit-after-play"}) args.push_back(a);
        const Outcome r = run("xvfb", args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("window \"Fourteen Days\" 1280x1024"), std::string::npos) << r.err;
        const stage::Image area = picture("area.png");
        EXPECT_EQ(area.width, c.width);
        EXPECT_EQ(area.height, c.height);
    }
}

// A played script's state and screens are written down with its touches, so the record
// replays what was played; a record that cannot be written whole is a failure, said so.
TEST_F(DesktopGame, ARecordingKeepsWhatAPlayedScriptDidOrSaysItCannot) {
    const std::string play = "set Day 3\nsteps 2\nopen TheMapView\nwait 1\ntap 600 300\nsteps 5\n";
    script("play.txt", play);
    Outcome r =
        run("offscreen", {"--play", "play.txt", "--quit-after-play", "--record", "recorded.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string recorded = slurp(dir / "recorded.txt");
    EXPECT_NE(recorded.find("set Day 3\nsteps 2\nopen TheMapView\n"), std::string::npos)
        << recorded;
    const std::string asPlayed = headless(play);
    EXPECT_EQ(headless(recorded), asPlayed) << recorded;

    r = run("offscreen", {"--play", "play.txt", "--quit-after-play", "--record", "/dev/full"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write /dev/full: the recording is incomplete"), std::string::npos)
        << r.err;
}

TEST_F(DesktopGame, AWindowLargerThanTheScreenOpensSmallerInTheSameShape) {
    if (!haveXvfb()) GTEST_SKIP() << "needs xvfb-run";
    script("menu.txt", "wait 1\nshot area.png\n");
    for (const char* game : {"1024x768", "2048x1536"}) {
        SCOPED_TRACE(game);
        std::vector<std::string> args = {"--size", "2048x1536", "--play", "menu.txt",
                                         "--quit-after-play"};
        if (std::string(game) != "1024x768") args.push_back("--stretch");
        const Outcome r = run("xvfb", args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("a 2048x1536 window does not fit the 1280x1024 screen: it opens at "
                             "1280x960, the game keeps its size"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("window \"Fourteen Days\" 1280x960, game " + std::string(game)),
                  std::string::npos)
            << r.err;
        const stage::Image area = picture("area.png");
        EXPECT_EQ(area.width, 1280);
        EXPECT_EQ(area.height, 960);
    }
}

// The more-games button opens the page --more-games names, through the system's opener
// (here a stand-in on PATH that writes down its arguments), as one argument and through
// no shell; without the option it opens nothing.
TEST_F(DesktopGame, MoreGamesOpensTheNamedPageAndNothingElse) {
    fs::create_directories(dir / "bin");
    script("bin/xdg-open",
           "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >>opened.txt; done\n");
    fs::permissions(dir / "bin/xdg-open", fs::perms::owner_all);
    script("tap.txt", "wait 2\ntap 50 50\nwait 1\n");
    const std::string page = "https://example.test/more?a=1;touch${IFS}pwned&b=$(touch`pwned`)";
    const std::string path = "PATH=" + quote((dir / "bin").string()) + ":\"$PATH\"";
    Outcome r = run("offscreen", {"--play", "tap.txt", "--quit-after-play"}, path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "opened.txt"));
    r = run("offscreen", {"--more-games", page, "--play", "tap.txt", "--quit-after-play"}, path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(dir / "opened.txt"), page + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

// Any window keeps the art's shape, as the web build does: the game at its own size in the
// largest 4:3 box, each screen's backdrop carried on into the bars (the window is what the
// runner's shot of a screen that size shows), and the day clock round. --stretch gives the
// game the window's shape, and the clock is as wide as the window is stretched.
TEST_F(DesktopGame, AnyWindowKeepsTheArtsShapeWithTheBackdropInTheBarsUnlessStretched) {
    struct Case {
        int width, height;
        bool stretch;
        double wideOverHigh; // of the clock's face
    };
    const Case cases[] = {
        {1280, 720, false, 1.0},
        {1920, 1080, false, 1.0},
        {800, 800, false, 1.0},
        {1280, 720, true, (1280.0 / 1024) / (720.0 / 768)},
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size + (c.stretch ? " --stretch" : ""));
        const std::string screen = " " + std::to_string(c.width) + " " + std::to_string(c.height);
        script("task.txt", "open TheMapView\nwait 2\nshot window.png" + screen + "\n");
        std::vector<std::string> args = {"--size", size, "--play", "task.txt", "--quit-after-play"};
        if (c.stretch) args.push_back("--stretch");
        const Outcome r = run("offscreen", args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const stage::Size game =
            c.stretch ? stage::Size{float(c.width), float(c.height)} : stage::Size{1024, 768};
        EXPECT_NE(r.err.find("window \"Fourteen Days\" " + size + ", game " +
                             std::to_string(int(game.width)) + "x" +
                             std::to_string(int(game.height))),
                  std::string::npos)
            << r.err;
        headless::HeadlessGame* played = nullptr;
        headless((c.stretch ? "size" + screen + "\n" : std::string()) +
                     "open TheMapView\nwait 2\nshot " + (dir / "headless.png").string() + screen +
                     "\n",
                 &played);
        const stage::Image window = picture("window.png");
        ASSERT_EQ(window.width, c.width);
        ASSERT_EQ(window.height, c.height);
        expectAlike(window, picture("headless.png"));

        const stage::PixelRect area =
            stage::playArea({float(c.width), float(c.height)}, game,
                            c.stretch ? stage::Fit::Fill : stage::Fit::Letterbox);
        const stage::Vec2 clock = stage::toWindow(played->node("watch")->position(), area, game);
        const int wide = faceReach(window, clock, -1, 0), high = faceReach(window, clock, 0, 1);
        ASSERT_GT(wide, 0);
        ASSERT_GT(high, 0);
        EXPECT_NEAR(double(wide) / high, c.wideOverHigh, 0.05) << wide << " by " << high;
        // The bars show the backdrop's bricks and floor, not black.
        for (const stage::PixelRect& bar :
             {stage::PixelRect{0, 0, area.x, c.height}, stage::PixelRect{0, 0, c.width, area.y}})
            if (bar.width > 0 && bar.height > 0) {
                EXPECT_GT(meanLevel(window, bar), 40);
            }
    }
}

// The keys play the window's game as they play the runner's: a recording of them replays
// headless, the presses as touches at the buttons' centres.
TEST_F(DesktopGame, KeysPlayTheWindowsGameAndARecordingOfThemReplaysHeadless) {
    const std::string keys = "wait 2\nkey Tab\nkey ArrowDown\nkey Enter\nwait 1\n";
    script("keys.txt", keys);
    const Outcome r =
        run("offscreen", {"--play", "keys.txt", "--quit-after-play", "--record", "recorded.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string recorded = slurp(dir / "recorded.txt");
    EXPECT_NE(recorded.find("down 300 130 1\nsteps 1\nup 300 130 1\n"), std::string::npos)
        << "the how-to-play button's centre: " << recorded;
    const std::string replayed = headless(recorded);
    EXPECT_NE(replayed.find(R"("name":"HowToPlayScene")"), std::string::npos) << replayed;
    EXPECT_EQ(replayed, headless(keys));
}

// Escape pauses: the cover says how to go on, no step runs in the seconds paused, and the
// game's own frame (the shot of the play area) has no cover; Enter goes on, and only goes
// on. A recording has the pause as a trip to the background.
TEST_F(DesktopGame, APauseHasItsCoverRunsNoStepsAndEndsWithAnyKey) {
    script("pause.txt", "wait 2\nkey Escape\nwait 1\nshot cover.png 1024 768\nshot game.png\n"
                        "key Enter\nwait 1\n");
    const Outcome r =
        run("offscreen", {"--play", "pause.txt", "--quit-after-play", "--record", "recorded.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* said : {"paused at step 120",
                             "background at step 120: frame loop stopped, "
                             "music paused",
                             "going on at step 120", "ran 181 steps"})
        EXPECT_NE(r.err.find(said), std::string::npos) << said << "\n" << r.err;
    EXPECT_GT(r.seconds, 3.0) << "a second paused, in real time";
    const std::string recorded = slurp(dir / "recorded.txt");
    EXPECT_NE(recorded.find("steps 120\nbackground\nforeground\nsteps 61\n"), std::string::npos)
        << recorded;

    headless("wait 2\nshot " + (dir / "headless.png").string() + "\n");
    const stage::Image cover = picture("cover.png"), game = picture("game.png");
    expectAlike(game, picture("headless.png"));
    // Left of the middle, below the pause sign, is the cover's board; its corners are the
    // game's, shaded.
    const uint8_t* board = cover.at(170, 412);
    EXPECT_NEAR(board[0], 0xf4, 12);
    EXPECT_NEAR(board[1], 0xe2, 12);
    EXPECT_NEAR(board[2], 0xb8, 12);
    const stage::PixelRect corner{0, 0, 120, 120};
    EXPECT_LT(meanLevel(cover, corner), 0.6 * meanLevel(game, corner));
}

// The ring around the focused button is drawn over the window, never in the game's frame.
TEST_F(DesktopGame, TheFocusRingIsInTheWindowAndNotInTheGamesFrame) {
    script("ring.txt", "wait 2\nkey Tab\nshot game.png\nshot window.png 1024 768\n");
    const Outcome r = run("offscreen", {"--play", "ring.txt", "--quit-after-play"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    headless::HeadlessGame* played = nullptr;
    headless("wait 2\nkey Tab\nshot " + (dir / "headless.png").string() + "\n", &played);
    const stage::Image game = picture("game.png"), window = picture("window.png");
    expectAlike(game, picture("headless.png"));
    // Every pixel the ring changed lies around the play button, and they are many.
    const stage::Node* play = played->node("playButton");
    const stage::Rect box = play->parent()->toWorld().applyRect(play->boundingBox());
    long changed = 0, astray = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            bool differs = false;
            for (int ch = 0; ch < 3; ++ch)
                differs |= std::abs(game.at(x, y)[ch] - window.at(x, y)[ch]) > 24;
            if (!differs) continue;
            ++changed;
            const float vx = float(x), vy = 768.0f - float(y);
            if (vx < box.minX() - 24 || vx > box.maxX() + 24 || vy < box.minY() - 24 ||
                vy > box.maxY() + 24)
                ++astray;
        }
    }
    EXPECT_GT(changed, 1000);
    EXPECT_EQ(astray, 0);
}
