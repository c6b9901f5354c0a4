// Per-node timed callbacks, counted in whole steps so that no time drifts.
//
// A callback scheduled during step s with an interval of k steps first runs in step
// s + max(k, 1), then every k steps (every step for k = 0). Callbacks run in the order
// they were scheduled. A paused target's callbacks keep their remaining steps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Scheduling a key that is already scheduled only updates its interval.
    void schedule(Node* target, const std::string& key, Callback callback, float interval,
                  bool once, bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void pause(Node* target);
    void resume(Node* target);

    void setStep(long step) { step_ = step; }
    long step() const { return step_; }
    void update(); // runs what is due in the current step
    size_t size() const;

private:
    struct Entry {
        Node* target;
        std::string key;
        Callback callback;
        long interval; // steps
        bool once;
        bool paused;
        bool alive = true;
        long due = 0;       // step, while not paused
        long remaining = 0; // steps, while paused
        long last = 0;      // step of the previous run, or of scheduling
    };
    Entry* find(const Node* target, const std::string& key) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    long step_ = 0;
};

} // namespace stage
