/*
 * Builds the node tree and ties each node to the stage's actions, scheduler and touches. A parent
 * retains its children and keeps them sorted by z, which visit() relies on for drawing. Entering
 * the running tree resumes a node's actions and callbacks, leaving pauses them, and cleanup()
 * drops them for good.
 */
#include "engine/core/node.h"

#include "engine/core/stage.h"

#include <algorithm>

namespace stage {

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::~Node() {
    Stage& s = Stage::shared();
    // The stage's services hold plain pointers to the node, so its entries must go before it does.
    s.actions().removeAll(this);
    s.scheduler().unscheduleAll(this);
    s.touches().removeListenersOf(this);
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child, int z) {
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    // upper_bound places the child after those of equal z: adding z 0 to children at 0, 0, 1 puts
    // it third, so later additions draw on top.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Node* n) { return value < n->z_; });
    children_.insert(at, child);
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    // Exit and cleanup come while the child is still linked and retained; release() comes last
    // because it may destroy the child.
    if (child->running_) child->onExit();
    child->cleanup();
    children_.erase(found);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back());
}

Node* Node::find(const std::string& name) {
    // Depth first: the node itself, then each child's whole subtree, so the first match in that
    // order wins.
    if (name_ == name) return this;
    for (Node* child : children_)
        if (Node* found = child->find(name)) return found;
    return nullptr;
}

Affine Node::toParent() const {
    // translate(position) * scale * translate(-anchor * size)
    const float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    // With x position 300, width 100, anchor 0.5 and scale 2, tx is 300 - 2 * 50 = 200; the node
    // spans 200 to 400 and its anchor lands on 300.
    return {scaleX_, 0, 0, scaleY_, position_.x - scaleX_ * ax, position_.y - scaleY_ * ay};
}

Affine Node::toWorld() const {
    Affine t = toParent();
    for (const Node* p = parent_; p; p = p->parent_) t = p->toParent() * t;
    return t;
}

Rect Node::boundingBox() const {
    return toParent().applyRect(Rect{{0, 0}, size_});
}

void Node::onEnter() {
    running_ = true;
    Stage& s = Stage::shared();
    s.scheduler().resume(this);
    s.actions().resume(this);
    // The loop walks a copy, since an onEnter may change children_. A child added meanwhile is not
    // in the copy, but addChild enters it itself because running_ is already true.
    for (Node* child : std::vector<Node*>(children_)) child->onEnter();
}

void Node::onExit() {
    for (Node* child : std::vector<Node*>(children_)) child->onExit();
    Stage& s = Stage::shared();
    s.scheduler().pause(this);
    s.actions().pause(this);
    running_ = false;
}

void Node::cleanup() {
    // removeAll, not stopAll: the actions are dropped without their stop() being called.
    Stage::shared().actions().removeAll(this);
    unscheduleAll();
    for (Node* child : children_) child->cleanup();
}

void Node::runAction(ActionPtr action) {
    // On a node that is not running the action is added paused, and its time begins to count at
    // onEnter.
    if (action) Stage::shared().actions().add(std::move(action), this, !running_);
}

void Node::stopAllActions() {
    Stage::shared().actions().stopAll(this);
}

size_t Node::runningActions() const {
    return Stage::shared().actions().countFor(this);
}

void Node::scheduleKeyed(const std::string& key, Scheduler::Callback callback, float interval,
                         bool once) {
    Stage::shared().scheduler().schedule(this, key, std::move(callback), interval, once, !running_);
}

void Node::unscheduleKeyed(const std::string& key) {
    Stage::shared().scheduler().unschedule(this, key);
}

bool Node::isScheduledKeyed(const std::string& key) const {
    return Stage::shared().scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    Stage::shared().scheduler().unscheduleAll(this);
}

void Node::visit(DrawList& list, const Affine& parentToWorld) {
    if (!visible_) return;
    const Affine world = parentToWorld * toParent();
    size_t i = 0;
    // Children below z 0 are drawn behind the node's own picture; i carries on to the rest, which
    // go in front. A hidden node has already returned, so its whole subtree stays undrawn.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(list, world);
    draw(list, world);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world);
}

} // namespace stage
