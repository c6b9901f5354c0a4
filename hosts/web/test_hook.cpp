// What the page's hook (window.fourteenDays) reads and does: a browser test checks the
// game's state (and the keys' focus) with it without guessing from pixels, and the page
// keeps its own full-screen button off the screen's buttons.
#include "engine/core/progress_timer.h"
#include "engine/core/stage.h"
#include "engine/platform/host.h"
#include "engine/platform/json.h"
#include "engine/platform/key_controls.h"
#include "engine/platform/web/web_host.h"
#include "game/shell/definition.h"
#include "game/shell/game_state.h"

#include <emscripten/emscripten.h>
#include <string>

namespace {

stage::Scene* screenScene() {
    return stage::Stage::shared().runner().screen();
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

stage::Rect placeOf(const stage::Node* node) {
    stage::Rect box = node->boundingBox();
    if (const stage::Node* parent = node->parent()) box = parent->toWorld().applyRect(box);
    return box;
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
    return kept(node ? boxJson(placeOf(node)) : "null");
}

// The places of the screen's buttons (each at its own size even while it grows in or is
// pressed, shown or not yet), in reading order, as a JSON array in visible-area
// coordinates: the buttons the keys and gamepads go round.
EMSCRIPTEN_KEEPALIVE const char* fourteen_days_buttons() {
    std::string list = "[";
    for (const stage::ScreenButton& button : stage::host::screenControls().buttons)
        list += (list.size() > 1 ? "," : "") + boxJson(button.place);
    return kept(list + "]");
}

// The keys' and gamepads' focus: {"button": its name, or "" for none; "ring": the box the
// ring is drawn around while it is shown, else null}.
EMSCRIPTEN_KEEPALIVE const char* fourteen_days_focus() {
    const stage::KeyControls& keys = stage::web::keyControls();
    const auto ring = keys.ring();
    return kept("{\"button\":" + stage::jsonString(keys.focused()) +
                ",\"ring\":" + (ring ? boxJson(*ring) : "null") + "}");
}

EMSCRIPTEN_KEEPALIVE int fourteen_days_paused() {
    return stage::web::paused();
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
