// What the page's hook (window.fourteenDays) reads and does: a browser test checks the
// game's state with it without guessing from pixels, and the page keeps its own full-screen
// button off the screen's buttons.
#include "engine/core/progress_timer.h"
#include "engine/core/stage.h"
#include "engine/core/transition.h"
#include "engine/platform/web/web_host.h"
#include "game/shell/definition.h"
#include "game/shell/game_state.h"

#include <emscripten/emscripten.h>
#include <string>

namespace {

stage::Scene* screenScene() {
    stage::Scene* scene = stage::Stage::shared().runningScene();
    if (auto* t = dynamic_cast<stage::Transition*>(scene)) return t->incoming();
    return scene;
}

const char* kept(std::string text) {
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

std::string boxJson(const stage::Rect& box) {
    return "{\"x\":" + std::to_string(box.origin.x) + ",\"y\":" + std::to_string(box.origin.y) +
           ",\"width\":" + std::to_string(box.size.width) +
           ",\"height\":" + std::to_string(box.size.height) + "}";
}

// A node's box in visible-area coordinates, or the box it takes at its own size if that
// is larger (a button growing in, or shrunk by its press).
stage::Rect placeOf(const stage::Node* node, bool atOwnSize) {
    stage::Rect box = node->boundingBox();
    if (atOwnSize) {
        const stage::Size size = node->contentSize();
        const stage::Vec2 at = node->position();
        const stage::Rect own{
            {at.x - node->anchor().x * size.width, at.y - node->anchor().y * size.height}, size};
        if (own.size.width * own.size.height > box.size.width * box.size.height) box = own;
    }
    if (const stage::Node* parent = node->parent()) box = parent->toWorld().applyRect(box);
    return box;
}

void findButtons(const stage::Node* node, std::string& list) {
    const std::string& name = node->name();
    if (name.size() > 6 && name.compare(name.size() - 6, 6, "Button") == 0)
        list += (list.size() > 1 ? "," : "") + boxJson(placeOf(node, true));
    for (const stage::Node* child : node->children()) findButtons(child, list);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double fourteen_days_step() {
    return double(stage::Stage::shared().step());
}

EMSCRIPTEN_KEEPALIVE int fourteen_days_running() {
    return stage::Stage::shared().frameLoopRunning();
}

// The class name of the screen on stage (the new one's, during a transition).
EMSCRIPTEN_KEEPALIVE const char* fourteen_days_screen() {
    stage::Scene* scene = screenScene();
    return kept(scene ? scene->screenName() : std::string());
}

// The percentage of the screen's progress timer of that name; -1 when there is none.
EMSCRIPTEN_KEEPALIVE double fourteen_days_percentage(const char* name) {
    stage::Scene* scene = screenScene();
    auto* timer = scene ? dynamic_cast<stage::ProgressTimer*>(scene->find(name)) : nullptr;
    return timer ? timer->percentage() : -1;
}

// The class names of every screen, as a JSON array: the names `open` takes.
EMSCRIPTEN_KEEPALIVE const char* fourteen_days_screens() {
    std::string list = "[";
    for (const std::string& name : game::screenClassNames())
        list += (list.size() > 1 ? ",\"" : "\"") + name + "\"";
    return kept(list + "]");
}

// Puts the screen of that class on stage at the next step; false for a name that is not
// a screen.
EMSCRIPTEN_KEEPALIVE int fourteen_days_open(const char* className) {
    stage::Scene* scene = game::sceneNamed(className);
    if (!scene) return 0;
    stage::Stage::shared().replaceScene(scene);
    return 1;
}

// The screen's node of that name as {"x","y","width","height"} in visible-area coordinates
// (origin bottom-left); null when there is none.
EMSCRIPTEN_KEEPALIVE const char* fourteen_days_node_box(const char* name) {
    stage::Scene* scene = screenScene();
    stage::Node* node = scene ? scene->find(name) : nullptr;
    return kept(node ? boxJson(placeOf(node, false)) : "null");
}

// The boxes of the screen's buttons (its nodes named ...Button, shown or not yet), as a
// JSON array in visible-area coordinates.
EMSCRIPTEN_KEEPALIVE const char* fourteen_days_buttons() {
    std::string list = "[";
    if (stage::Scene* scene = screenScene()) findButtons(scene, list);
    return kept(list + "]");
}

EMSCRIPTEN_KEEPALIVE const char* fourteen_days_state() {
    return kept("{\"MUSIC\":" + std::to_string(MUSIC) + ",\"isBack\":" + std::to_string(isBack) +
                ",\"Day\":" + std::to_string(Day) +
                ",\"DoneLevelArrow\":" + std::to_string(DoneLevelArrow) + "}");
}

// The frames the host has drawn, and those it left undrawn as unchanged, as
// {"drawn","unchanged"}.
EMSCRIPTEN_KEEPALIVE const char* fourteen_days_frames() {
    const stage::web::FrameCounts counts = stage::web::frameCounts();
    return kept("{\"drawn\":" + std::to_string(counts.drawn) +
                ",\"unchanged\":" + std::to_string(counts.unchanged) + "}");
}
}
