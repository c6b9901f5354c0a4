// You are caught only by a guard you can see: in every span of steps in which a touch would
// be a catch (a held finger is caught only within them too), in all five tasks, the guard
// shows through the cell's barred front a quarter of a second after the span begins and to
// its end, and at least part of him shows as it begins.
//
// The spans are found as a player meets them, by touching: a fresh game for each probe.
// What shows of the guard is what a shot changes when he is hidden, inside the barred
// front (design x 48 to 789, y 240 to 556: all of the cell that can show the corridor),
// counted as tools/assets/guard-visibility counts it.
#include "engine/core/stage.h"
#include "engine/platform/play_area.h"
#include "engine/render/draw_list.h"
#include "engine/render/software/software_renderer.h"
#include "game_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game::testing {
namespace {

struct Task {
    const char* scene;
    int index;
};
constexpr Task kFiveTasks[] = {{"TheMapView", 0},
                               {"TheHammerScene", 1},
                               {"GrillScene", 2},
                               {"ThedrillingScene", 3},
                               {"theMoreDrillingScene", 4}};

// Pixels that differ by more than 8 levels: a head's worth is plainly visible, a tenth of
// it shows at least his torch or his cap.
constexpr long kPlainlyVisible = 3000, kPartlyVisible = 300;
constexpr long kQuarterSecond = 15;
constexpr long kProbeStride = 60; // every span lasts longer than this

// The task, `steps` steps after the step it came on stage in.
void playTo(headless::HeadlessGame& game, const Task& task, long steps) {
    game.launch();
    game.set("DoneLevelArrow", task.index);
    game.open(task.scene);
    game.steps(1 + steps);
}

enum class Probe { Free, Caught, DayOver };

// What a touch beginning `steps` steps into the task meets.
Probe touchAt(const Task& task, long steps) {
    headless::HeadlessGame game;
    playTo(game, task, steps);
    if (game.screen() != task.scene) return Probe::DayOver;
    game.down(600, 300);
    game.steps(2);
    const stage::Node* alert = game.node("alertSign");
    if (!alert) return Probe::DayOver; // it ended as the finger came down
    return alert->visible() ? Probe::Caught : Probe::Free;
}

struct Span {
    long first, end; // a touch after `first` to `end - 1` steps is a catch
};

std::vector<Span> catchSpans(const Task& task) {
    // The first step in (free, caught] where the probe gives `want`.
    auto edge = [&](long from, long to, Probe want) {
        while (to - from > 1) {
            const long mid = (from + to) / 2;
            (touchAt(task, mid) == want ? to : from) = mid;
        }
        return to;
    };
    std::vector<Span> spans;
    bool inSpan = false;
    for (long s = 0;; s += kProbeStride) {
        const Probe probe = touchAt(task, s);
        if (probe == Probe::DayOver) {
            if (inSpan) spans.back().end = edge(s - kProbeStride, s, Probe::DayOver);
            return spans;
        }
        const bool caught = probe == Probe::Caught;
        if (caught && !inSpan)
            spans.push_back({s == 0 ? 0 : edge(s - kProbeStride, s, Probe::Caught), 0});
        if (!caught && inSpan) spans.back().end = edge(s - kProbeStride, s, Probe::Free);
        inSpan = caught;
    }
}

// The barred front, as a 1024 by 768 shot shows it (origin top-left).
constexpr int kFrontLeft = 48, kFrontRight = 789, kFrontTop = 768 - 556, kFrontBottom = 768 - 240;

// What the stage draws inside `box` (pixels, origin top-left).
stage::Image drawn(const stage::PixelRect& box) {
    stage::DrawList list;
    stage::Stage::shared().draw(list);
    stage::SoftwareRenderer renderer;
    renderer.setTarget({box.width, box.height, -box.x, -box.y, 1024, 768});
    renderer.render(list, 1024, 768);
    return renderer.image();
}

// Where the guard, his shadow and his alert sign are drawn, within the barred front: only
// there can hiding him change a pixel.
stage::PixelRect guardBox(const stage::Node& guard) {
    stage::Rect r = guard.toWorld().applyRect({{0, 0}, guard.contentSize()});
    for (const stage::Node* child : guard.children()) {
        const stage::Rect c = child->toWorld().applyRect({{0, 0}, child->contentSize()});
        const float x0 = std::min(r.minX(), c.minX()), y0 = std::min(r.minY(), c.minY());
        r = {{x0, y0}, {std::max(r.maxX(), c.maxX()) - x0, std::max(r.maxY(), c.maxY()) - y0}};
    }
    const int left = std::max(kFrontLeft, int(std::floor(r.minX())) - 1);
    const int right = std::min(kFrontRight, int(std::ceil(r.maxX())) + 1);
    const int top = std::max(kFrontTop, int(std::floor(768 - r.maxY())) - 1);
    const int bottom = std::min(kFrontBottom, int(std::ceil(768 - r.minY())) + 1);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// How much of the guard shows now: the pixels inside the barred front that hiding him
// changes.
long guardInView(headless::HeadlessGame& game) {
    stage::Node& guard = *game.node("guard");
    const stage::PixelRect box = guardBox(guard);
    if (box.width == 0 || box.height == 0) return 0;
    const stage::Image seen = drawn(box);
    const bool was = guard.visible();
    guard.setVisible(false);
    const stage::Image hidden = drawn(box);
    guard.setVisible(was);
    long differing = 0;
    for (size_t i = 0; i < seen.pixels.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(seen.pixels[i + c]) - int(hidden.pixels[i + c])));
        differing += most > 8;
    }
    return differing;
}

TEST(GuardInView, EveryCatchComesFromAGuardThePlayerCanSee) {
    for (const Task& task : kFiveTasks) {
        const std::vector<Span> spans = catchSpans(task);
        EXPECT_FALSE(spans.empty()) << task.scene;
        headless::HeadlessGame game; // one day, looked at through all its spans in turn
        playTo(game, task, 0);
        long at = 0;
        auto lookAt = [&](long steps) {
            game.steps(steps - at);
            at = steps;
            return guardInView(game);
        };
        for (const Span& span : spans) {
            SCOPED_TRACE(std::string(task.scene) + ", steps " + std::to_string(span.first) +
                         " to " + std::to_string(span.end));
            EXPECT_GE(lookAt(span.first), kPartlyVisible) << "as it begins";
            EXPECT_GE(lookAt(span.first + kQuarterSecond), kPlainlyVisible) << "0.25 s in";
            EXPECT_GE(lookAt(span.end - 1), kPlainlyVisible) << "at its end";
        }
    }
}

} // namespace
} // namespace game::testing
