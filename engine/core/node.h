// The scene graph's base object: a transform, a place among its siblings, actions and
// scheduled callbacks. Children are kept in draw order: by z, then by order added.
#pragma once

#include "engine/core/action.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scheduler.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace stage {

class DrawList;

class Node : public Ref {
public:
    static Node* create();

    // Hierarchy. A parent holds a reference to each child.
    void addChild(Node* child, int z = 0);
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    // Depth-first search by name, this node included.
    Node* find(const std::string& name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    virtual const char* typeName() const { return "Node"; }

    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return size_; }
    void setContentSize(Size s) { size_ = s; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    int z() const { return z_; }

    // Maps this node's own coordinates (origin at its bottom-left) into its parent's.
    Affine toParent() const;
    Affine toWorld() const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // Life on stage: a node is running while it belongs to the scene on stage.
    bool running() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and callbacks of this node and its subtree for good.
    void cleanup();

    // Actions, owned by the action manager, stepped while the node runs.
    void runAction(ActionPtr action);
    void stopAllActions();
    size_t runningActions() const;

    // Callbacks keyed by member function, so that the same method is scheduled once.
    template <class T> void schedule(void (T::*method)(float), float interval) {
        scheduleKeyed(keyOf(method), bound(method), interval, false);
    }
    template <class T> void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleKeyed(keyOf(method), bound(method), delay, true);
    }
    template <class T> void unschedule(void (T::*method)(float)) { unscheduleKeyed(keyOf(method)); }
    template <class T> bool isScheduled(void (T::*method)(float)) const {
        return isScheduledKeyed(keyOf(method));
    }
    void scheduleKeyed(const std::string& key, Scheduler::Callback callback, float interval,
                       bool once);
    void unscheduleKeyed(const std::string& key);
    bool isScheduledKeyed(const std::string& key) const;
    void unscheduleAll();

    // Drawing: appends this subtree to the frame's draw list.
    void visit(DrawList& list, const Affine& parentToWorld);
    virtual void draw(DrawList&, const Affine&) {}

protected:
    Node() = default;
    ~Node() override;

private:
    template <class M> static std::string keyOf(M method) {
        std::string key(sizeof method, '\0');
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }
    template <class T> Scheduler::Callback bound(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        return [self, method](float dt) { (self->*method)(dt); };
    }

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 anchor_;
    Size size_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    int z_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
};

} // namespace stage
