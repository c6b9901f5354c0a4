// The headless runner's `shot FILE`: a PNG of the frame at the visible size.
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "hosts/headless/runner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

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
        std::istringstream script("size " + std::to_string(c.width) + " " +
                                  std::to_string(c.height) + "\nsteps 2\nshot " + file + "\n");
        ASSERT_EQ(runner.runAll(script), 0);
        ASSERT_FALSE(trace.empty());
        EXPECT_NE(trace.back().find("\"event\":\"shot\""), std::string::npos) << trace.back();
        EXPECT_NE(trace.back().find("\"status\":\"ok\""), std::string::npos) << trace.back();
        stage::Image image;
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
    ASSERT_GE(trace.size(), 2u);
    EXPECT_NE(trace[trace.size() - 2].find("\"status\":\"No such file or directory\""),
              std::string::npos)
        << trace[trace.size() - 2];
    EXPECT_NE(trace.back().find("\"event\":\"error\""), std::string::npos);
    EXPECT_EQ(runner.game().step(), 0);
}
