// A clean stage for each engine test, with the test pictures and a captured log.
#pragma once

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/particle_system.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"
#include "engine/platform/process_state.h"
#include "tests/support/captured_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace stage::testing {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState(nullptr); // as a process of its own would start
        Stage::shared().setVisibleSize({1024, 768});
        Files::setRoot(TEST_DATA_DIR "/pictures");
        setLogSink(&log);
    }
    void TearDown() override {
        Stage::shared().reset();
        setLogSink(nullptr);
    }
    // A running scene to put nodes on.
    Scene* stageScene() {
        Scene* scene = Scene::create();
        Stage::shared().runWithScene(scene);
        return scene;
    }
    static void steps(long n) {
        for (long i = 0; i < n; ++i) Stage::shared().advance();
    }
    static long step() { return Stage::shared().step(); }

    CapturedLog log;
};

// A stage whose assets folder is an empty one of this test's own: ctest runs tests side
// by side, and no test may read a file another is writing.
class OwnAssetsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(::testing::TempDir()) /
                 (std::string(test->test_suite_name()) + "_" + test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Files::setRoot(folder.string());
    }
    void TearDown() override {
        StageTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// A node that records when its scheduled methods run.
class Probe : public Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->autorelease();
        return p;
    }
    void tick(float dt) {
        runs.push_back(Stage::shared().step());
        elapsed.push_back(dt);
    }
    void other(float) { order.push_back("other"); }
    void first(float) { order.push_back("first"); }
    void second(float) { order.push_back("second"); }

    std::vector<long> runs;
    std::vector<float> elapsed;
    std::vector<std::string> order;
};

} // namespace stage::testing
