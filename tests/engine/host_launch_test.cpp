// The host's launch: the application names its context attributes, the host makes its
// surface with them, and only then does the application launch.
#include "engine/core/application.h"
#include "engine/platform/host.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace stage;

namespace {

// Writes each call into a list owned by the test, which the surface callback writes to as well;
// that shared list is what gives the order of the steps.
struct Recorded : Application {
    std::vector<std::string>* calls;
    explicit Recorded(std::vector<std::string>* c) : calls(c) {}
    bool onLaunch() override {
        calls->push_back("launch");
        return true;
    }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
    void setContextAttributes() override {
        calls->push_back("attributes");
        // Red, green, blue, alpha, depth and stencil bits, in the order the callback prints them:
        // "5/6/5/0 16 0".
        View::setDefaultAttributes({5, 6, 5, 0, 16, 0});
    }
};

} // namespace

TEST(HostLaunch, MakesTheSurfaceWithTheAskedAttributesBeforeLaunching) {
    struct Case {
        const char* name;
        bool hasSurface, surfaceWorks;
        std::vector<std::string> calls;
        bool launched;
    };
    // A surface that fails stops the launch, while a host that sets no callback launches without
    // one.
    const Case cases[] = {
        {"a host with a display",
         true,
         true,
         {"attributes", "surface 5/6/5/0 16 0", "launch"},
         true},
        {"no surface, no launch", true, false, {"attributes", "surface 5/6/5/0 16 0"}, false},
        {"a host without a display", false, false, {"attributes", "launch"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        Recorded app(&calls);
        HostConfig config;
        // Otherwise createSurface stays empty, which is how a host without a display is described.
        if (c.hasSurface) {
            config.createSurface = [&](const ContextAttributes& a) {
                calls.push_back("surface " + std::to_string(a.red) + "/" + std::to_string(a.green) +
                                "/" + std::to_string(a.blue) + "/" + std::to_string(a.alpha) + " " +
                                std::to_string(a.depth) + " " + std::to_string(a.stencil));
                return c.surfaceWorks;
            };
        }
        EXPECT_EQ(host::launch(app, config), c.launched);
        EXPECT_EQ(calls, c.calls);
        // Ends this launch before the next case starts one with another application.
        host::shutdown();
    }
    // The default attributes outlive the test, so they are put back for whatever runs next in the
    // process.
    View::setDefaultAttributes({});
}
