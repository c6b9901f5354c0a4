/*
 * Keeps the running actions in entries_ and advances each live, unpaused one to the number of
 * steps since its start. While update() walks entries_, new actions go to incoming_ and removals
 * only clear the alive flag, so neither the vector nor an action object changes place or
 * disappears under the loop. Afterwards update() sweeps out the dead entries and appends the
 * newcomers in the order they were run. Elapsed time is measured from step_, so setStep() has to
 * come before update().
 */
#include "engine/core/action_manager.h"

#include <algorithm>

namespace stage {

void ActionManager::add(ActionPtr action, Node* target, bool paused) {
    action->start(target);
    // step_ also fills pausedAt: an action added paused at step 100 and resumed at step 130 counts
    // from 130.
    Entry entry{std::move(action), target, step_, paused, step_};
    (updating_ ? incoming_ : entries_).push_back(std::move(entry));
}

void ActionManager::removeAll(const Node* target) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.target == target) e.alive = false;
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

void ActionManager::stopAll(const Node* target) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.target == target && e.alive) {
                // Cleared before stop(), so a nested stopAll() passes over this entry.
                e.alive = false;
                e.action->stop();
            }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

void ActionManager::pause(const Node* target) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.target == target && !e.paused) {
                e.paused = true;
                e.pausedAt = step_;
            }
}

void ActionManager::resume(const Node* target) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.target == target && e.paused) {
                e.paused = false;
                e.started += step_ - e.pausedAt;
            }
}

size_t ActionManager::countFor(const Node* target) const {
    size_t n = 0;
    for (const auto* list : {&entries_, &incoming_})
        for (const auto& e : *list)
            if (e.alive && e.target == target) ++n;
    return n;
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &incoming_})
        for (const auto& e : *list)
            if (e.alive) ++n;
    return n;
}

void ActionManager::update() {
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.alive || e.paused) continue;
        const long elapsed = step_ - e.started;
        Action& action = *e.action;
        action.advance(elapsed);
        // advance() may have removed this very action, so alive is read again; an entry that died
        // there is not stopped here.
        if (!action.forever() && elapsed >= action.duration() && entries_[i].alive) {
            entries_[i].alive = false;
            action.stop();
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    for (auto& e : incoming_)
        if (e.alive) entries_.push_back(std::move(e));
    incoming_.clear();
}

} // namespace stage
