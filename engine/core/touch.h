// One-by-one touch delivery. A listener belongs to a node and hears touches while the
// node runs; listeners of nodes drawn on top are asked first. A listener that claims a
// touch's begin hears its moves and its end; a swallowing one keeps it from the rest.
#pragma once

#include "engine/core/geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace stage {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchListener {
    std::function<bool(Touch&)> began;
    std::function<void(Touch&)> moved;
    std::function<void(Touch&)> ended;
    std::function<void(Touch&)> cancelled;
    bool swallow = false;
};

class TouchDispatcher {
public:
    void add(Node* owner, TouchListener listener);
    void removeListenersOf(const Node* owner);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Delivers one touch event to the listeners of the scene rooted at `root`.
    void dispatch(Node* root, TouchPhase phase, int id, Vec2 location);
    size_t listenerCount() const { return listeners_.size(); }
    size_t activeTouches() const { return touches_.size(); }

private:
    struct Entry {
        Node* owner;
        std::shared_ptr<TouchListener> listener;
    };
    struct Active {
        Touch touch;
        std::vector<std::shared_ptr<TouchListener>> claimedBy;
    };
    std::vector<Entry> inDrawOrder(Node* root) const;

    std::vector<Entry> listeners_;
    std::map<int, Active> touches_;
    bool enabled_ = true;
};

} // namespace stage
