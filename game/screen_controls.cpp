/*
 * Lists the running scene's buttons and says whether the screen is a task. runningScreenControls
 * walks the node tree through findButtons, which picks nodes by name, and buttonOf measures each
 * one in world space. Nothing is kept between calls, so a result holds only for the nodes as they
 * stood at that moment.
 */
#include "game/screen_controls.h"

#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "game/shell/definition.h"

#include <string_view>

namespace game {

namespace {

bool isButton(const std::string& name) {
    // The name must be longer than the suffix: a node called just "Button" does not count, while
    // "playButton" is compared from index 4.
    constexpr std::string_view kSuffix = "Button";
    return name.size() > kSuffix.size() &&
           std::string_view(name).substr(name.size() - kSuffix.size()) == kSuffix;
}

bool drawn(const stage::Node& node) {
    for (const stage::Node* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

float area(const stage::Rect& r) {
    return r.size.width * r.size.height;
}

stage::ScreenButton buttonOf(const stage::Node& node) {
    const stage::Node* parent = node.parent();
    // A node's position and bounding box are in its parent's space, so the parent's transform
    // takes them to the world; a node without a parent gets the identity.
    const stage::Affine toScreen = parent ? parent->toWorld() : stage::Affine{};
    const stage::Size size = node.contentSize();
    const stage::Vec2 at = node.position();
    const stage::Rect own{
        {at.x - node.anchor().x * size.width, at.y - node.anchor().y * size.height}, size};
    stage::ScreenButton button{node.name(), toScreen.applyRect(node.boundingBox()), {}, false};
    // A button still scaled to 0 has an empty box, so its place comes from the full-size
    // rectangle: 100 by 60, anchored at its middle on {891, 49}, starts at {841, 19}. At scale 1.2
    // the box is the larger and serves as both.
    button.place = area(own) > area(node.boundingBox()) ? toScreen.applyRect(own) : button.box;
    button.shown = drawn(node) && area(button.box) > 0;
    return button;
}

void findButtons(const stage::Node& node, std::vector<stage::ScreenButton>& out) {
    if (isButton(node.name())) out.push_back(buttonOf(node));
    for (const stage::Node* child : node.children()) findButtons(*child, out);
}

} // namespace

stage::ScreenControls runningScreenControls() {
    stage::ScreenControls controls;
    const stage::Scene* scene = stage::Stage::shared().runner().screen();
    if (!scene) return controls;
    findButtons(*scene, controls.buttons);
    stage::inReadingOrder(controls.buttons);
    controls.holdAnywhere = findTask(scene->screenName()) != nullptr;
    return controls;
}

} // namespace game
