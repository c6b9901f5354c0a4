/*
 * Runs callbacks by whole steps: an entry is called once step_ reaches its due step, and is given
 * the seconds since its last call. Target and key together identify an entry. Unscheduling only
 * clears alive, which hides the entry from find at once; update removes it after its pass.
 */
#include "engine/core/scheduler.h"

#include "engine/core/clock.h"

#include <algorithm>

namespace stage {

Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key) const {
    for (const auto& e : entries_)
        if (e->alive && e->target == target && e->key == key) return e.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval,
                         bool once, bool paused) {
    const long steps = secondsToSteps(interval);
    // The live entry keeps its callback, due step and flags, so a new interval leaves the current
    // wait as it was.
    if (Entry* existing = find(target, key)) {
        existing->interval = steps;
        return;
    }
    auto e = std::make_unique<Entry>(Entry{target, key, std::move(callback), steps, once, paused});
    const long first = std::max(steps, 1L);
    e->due = step_ + first;
    e->remaining = first;
    e->last = step_;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Entry* e = find(target, key)) e->alive = false;
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->alive = false;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pause(Node* target) {
    for (auto& e : entries_)
        if (e->alive && e->target == target && !e->paused) {
            e->paused = true;
            e->remaining = std::max(e->due - step_, 0L);
        }
}

void Scheduler::resume(Node* target) {
    for (auto& e : entries_)
        if (e->alive && e->target == target && e->paused) {
            e->paused = false;
            // With an interval of 5, an entry due at 15 and paused at 12 keeps 3 steps; resumed at
            // 40 it is due at 43 with last at 38, so its callback is told 5 steps, without the
            // pause.
            e->due = step_ + e->remaining;
            e->last = e->due - std::max(e->interval, 1L);
        }
}

void Scheduler::update() {
    // Entries added during the pass are due in a later step, so indexing stays valid.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (!e->alive || e->paused || e->due > step_) continue;
        const float elapsed =
            static_cast<float>(static_cast<double>(step_ - e->last) * kStepSeconds);
        e->last = step_;
        // Settled before the callback runs, so a one-shot can schedule its own key again, and a
        // pause made inside counts from the next due step.
        if (e->once)
            e->alive = false;
        else
            e->due = step_ + std::max(e->interval, 1L);
        // Entries are erased only after the pass, so a callback that unschedules itself
        // stays alive while it runs.
        e->callback(elapsed);
    }
    std::erase_if(entries_, [](const auto& e) { return !e->alive; });
}

size_t Scheduler::size() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
}

} // namespace stage
