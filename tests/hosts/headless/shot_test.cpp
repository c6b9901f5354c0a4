// The headless runner's `shot FILE`: a PNG of the frame at the visible size.
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "hosts/headless/runner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Runs `shot` lines through a Runner, loads the PNG files they write and checks their size and
// pixels, along with the errors for paths and sizes that cannot work. The trace shows how each
// command ended, and the loaded image shows what was really written. Files go to the system's
// temporary folder under names that hold the process id, so test processes running at once do not
// overwrite each other's pictures. Cases within one test reuse the same names, and each removes
// its files when it is done.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("fd-shot-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

} // namespace

TEST(ShotCommand, WritesAPictureOfTheVisibleSize) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1024, 768}, Case{640, 480}, Case{1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::string> trace;
        headless::Runner runner([&](const std::string& line) { trace.push_back(line); });
        const std::string file = tempPath("size.png");
        // `size` has to come before the first step, and `shot` comes last so that its event is the
        // final trace line.
        std::istringstream script("size " + std::to_string(c.width) + " " +
                                  std::to_string(c.height) + "\nsteps 2\nshot " + file + "\n");
        ASSERT_EQ(runner.runAll(script), 0);
        ASSERT_FALSE(trace.empty());
        EXPECT_NE(trace.back().find("\"event\":\"shot\""), std::string::npos) << trace.back();
        EXPECT_NE(trace.back().find("\"status\":\"ok\""), std::string::npos) << trace.back();
        stage::Image image;
        // Reading the file back proves that it is a whole PNG and not just that the command
        // reported ok.
        ASSERT_TRUE(stage::loadPng(file, image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        std::filesystem::remove(file);
    }
}

TEST(ShotCommand, AnUnwritablePathIsAnErrorThatStopsTheScript) {
    std::vector<std::string> trace;
    headless::Runner runner([&](const std::string& line) { trace.push_back(line); });
    std::istringstream script("shot /nonexistent-folder/x.png\nsteps 5\n");
    EXPECT_EQ(runner.runAll(script), 1);
    // Guards the index below: with fewer than two lines, size() - 2 would wrap round to a huge
    // number.
    ASSERT_GE(trace.size(), 2u);
    // A failed shot leaves two events: first the shot itself with the system's reason as its
    // status, then the error that ends the script.
    EXPECT_NE(trace[trace.size() - 2].find("\"status\":\"No such file or directory\""),
              std::string::npos)
        << trace[trace.size() - 2];
    EXPECT_NE(trace.back().find("\"event\":\"error\""), std::string::npos);
    // The `steps 5` after the failed shot never ran.
    EXPECT_EQ(runner.game().step(), 0);
}

// `shot FILE W H`: what a screen of that size shows, the play area letterboxed in it as
// the windowed hosts place it; its middle is the plain shot, pixel for pixel.
TEST(ShotCommand, OfAScreensSizeLetterboxesThePlayAreaInIt) {
    struct Case {
        int width, height;
        int areaX, areaY, areaWidth; // where the 4:3 play area lands
    };
    // At 2048 by 768 the height limits the area to 1024 by 768, which leaves (2048 - 1024) / 2 =
    // 512 on each side. At 1024 by 1024 the width limits it, which leaves (1024 - 768) / 2 = 128
    // above and below. The last case fits exactly and has no bars.
    for (const Case c : {Case{2048, 768, 512, 0, 1024}, Case{1024, 1024, 0, 128, 1024},
                         Case{1024, 768, 0, 0, 1024}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::string> trace;
        headless::Runner runner([&](const std::string& line) { trace.push_back(line); });
        const std::string plain = tempPath("plain.png"), screen = tempPath("screen.png");
        // No step runs between the two shots, so both show the same moment and can be compared
        // pixel for pixel.
        std::istringstream script("wait 2\nshot " + plain + "\nshot " + screen + " " +
                                  std::to_string(c.width) + " " + std::to_string(c.height) + "\n");
        ASSERT_EQ(runner.runAll(script), 0);
        EXPECT_NE(trace.back().find("\"width\":" + std::to_string(c.width)), std::string::npos)
            << trace.back();
        stage::Image inside, whole;
        ASSERT_TRUE(stage::loadPng(plain, inside));
        ASSERT_TRUE(stage::loadPng(screen, whole));
        ASSERT_EQ(whole.width, c.width);
        ASSERT_EQ(whole.height, c.height);
        // A 4:3 area is three quarters as high as it is wide: 1024 * 3 / 4 = 768.
        stage::Image middle(c.areaWidth, c.areaWidth * 3 / 4);
        // Cuts the play area out of the screen picture row by row, at four bytes a pixel. It goes
        // by rows because the screen's rows can be wider than the area's.
        for (int y = 0; y < middle.height; ++y)
            std::copy_n(whole.at(c.areaX, c.areaY + y), size_t(middle.width) * 4, middle.at(0, y));
        // With a tolerance of 0, a single pixel that was shifted or blended would fail the test.
        EXPECT_EQ(stage::compareImages(inside, middle, 0).pixelsOver, 0);
        std::filesystem::remove(plain);
        std::filesystem::remove(screen);
    }
}

TEST(ShotCommand, AScreensSizeMustBeOneThatCanBe) {
    // In turn: a zero width, a width without a height, a height that is no number, a width that is
    // too large, and one argument too many.
    for (const char* line : {"shot a.png 0 768", "shot a.png 1024", "shot a.png 1024 x",
                             "shot a.png 20000 768", "shot a.png 1024 768 1"}) {
        SCOPED_TRACE(line);
        std::vector<std::string> trace;
        headless::Runner runner([&](const std::string& out) { trace.push_back(out); });
        // The line has no newline after it, so this also relies on the runner taking in an
        // unterminated last line.
        std::istringstream script(line);
        EXPECT_EQ(runner.runAll(script), 1);
        EXPECT_NE(trace.back().find("\"event\":\"error\""), std::string::npos) << trace.back();
    }
}
