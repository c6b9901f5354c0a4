// Steps every running action once per step, in the order the actions were run.
#pragma once

#include "engine/core/action.h"

#include <vector>

namespace stage {

class ActionManager {
public:
    void add(ActionPtr action, Node* target, bool paused);
    void removeAll(const Node* target);
    // Like removeAll, but lets each action finish its business first (a blink restores
    // the visibility it found).
    void stopAll(const Node* target);
    void pause(const Node* target);
    void resume(const Node* target);
    size_t countFor(const Node* target) const;
    size_t size() const;

    void setStep(long step) { step_ = step; }
    void update();

private:
    struct Entry {
        ActionPtr action;
        Node* target;
        long started; // step; shifted on resume so that paused time does not count
        bool paused;
        long pausedAt = 0;
        bool alive = true;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> incoming_; // run while the manager is stepping
    long step_ = 0;
    bool updating_ = false;
};

} // namespace stage
