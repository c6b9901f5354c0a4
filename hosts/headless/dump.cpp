/*
 * Builds the JSON text of the screen on stage by walking its node tree from the scene down. Each
 * node writes its own fields and then its children as a nested array, in the order the node holds
 * them. Fields that only some kinds of node have are added when a dynamic_cast finds that kind.
 */
#include "hosts/headless/headless_game.h"
#include "hosts/headless/json.h"

#include "engine/core/particle_system.h"
#include "engine/core/progress_timer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"

namespace headless {
namespace {

std::string nodeJson(const stage::Node& node) {
    JsonObject o;
    o.add("name", node.name()).add("type", node.typeName());
    if (auto* sprite = dynamic_cast<const stage::Sprite*>(&node))
        o.add("picture", sprite->picture());
    // A progress timer has no picture of its own: the name comes from the sprite it holds, and the
    // field is left out when it holds none.
    if (auto* timer = dynamic_cast<const stage::ProgressTimer*>(&node))
        if (timer->sprite()) o.add("picture", timer->sprite()->picture());
    o.add("x", double(node.position().x)).add("y", double(node.position().y));
    o.add("sx", double(node.scaleX())).add("sy", double(node.scaleY()));
    o.add("visible", node.visible()).add("opacity", int(node.opacity())).add("z", node.z());
    if (auto* timer = dynamic_cast<const stage::ProgressTimer*>(&node))
        o.add("percent", double(timer->percentage()));
    if (auto* particles = dynamic_cast<const stage::ParticleSystem*>(&node))
        o.add("particles", long(particles->liveParticles()));
    std::string children = "[";
    for (const stage::Node* child : node.children()) {
        // The text starts as "[", so a length above 1 means a child is already written and a comma
        // is due. No children give "[]".
        if (children.size() > 1) children += ",";
        children += nodeJson(*child);
    }
    o.raw("children", children + "]");
    return o.str();
}

} // namespace

std::string HeadlessGame::dumpJson() const {
    // With nothing on stage the result is the JSON word null, which a caller can still put in as a
    // raw field.
    stage::Scene* s = scene();
    return s ? nodeJson(*s) : "null";
}

} // namespace headless
