/*
 * Decides at a touch's begin who will hear the rest of it. The begin is offered in reverse draw
 * order, and the listeners that accept are kept under the touch's id; later events go straight to
 * them without walking the nodes again.
 */
#include "engine/core/touch.h"

#include "engine/core/node.h"

#include <algorithm>

namespace stage {

void TouchDispatcher::add(Node* owner, TouchListener listener) {
    listeners_.push_back({owner, std::make_shared<TouchListener>(std::move(listener))});
}

void TouchDispatcher::removeListenersOf(const Node* owner) {
    std::vector<std::shared_ptr<TouchListener>> gone;
    std::erase_if(listeners_, [&](const Entry& e) {
        if (e.owner != owner) return false;
        gone.push_back(e.listener);
        return true;
    });
    if (gone.empty()) return;
    // Touches in progress must forget the removed listeners too, or their next move would still
    // call them.
    for (auto& [id, active] : touches_)
        std::erase_if(active.claimedBy, [&](const auto& l) {
            return std::find(gone.begin(), gone.end(), l) != gone.end();
        });
}

std::vector<TouchDispatcher::Entry> TouchDispatcher::inDrawOrder(Node* root) const {
    std::vector<Entry> ordered;
    if (!root) return ordered;
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!node->running()) return;
        const auto& kids = node->children();
        size_t i = 0;
        // Stops at the first child whose z is not negative, so it relies on children sorted by z.
        // Children at -1, 0 and 2 give the order -1, the node itself, 0, 2.
        for (; i < kids.size() && kids[i]->z() < 0; ++i) walk(kids[i]);
        for (const Entry& e : listeners_)
            if (e.owner == node) ordered.push_back(e);
        for (; i < kids.size(); ++i) walk(kids[i]);
    };
    walk(root);
    return ordered;
}

void TouchDispatcher::dispatch(Node* root, TouchPhase phase, int id, Vec2 location) {
    if (!enabled_) {
        // The dropped touches get no cancelled call, and their later moves find no entry even once
        // input is back on.
        touches_.clear();
        return;
    }
    if (phase == TouchPhase::Began) {
        Active& active = touches_[id]; // a begin without an end replaces the old touch
        active = Active{{id, location, location, location}, {}};
        auto ordered = inDrawOrder(root);
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
            auto listener = it->listener;
            if (!listener->began || !listener->began(active.touch)) continue;
            active.claimedBy.push_back(listener);
            if (listener->swallow) break;
        }
        if (active.claimedBy.empty()) touches_.erase(id);
        return;
    }
    auto found = touches_.find(id);
    if (found == touches_.end()) return; // a move or end whose begin nobody claimed
    // The loop below runs on a copy, so a callback can remove listeners without disturbing it.
    Active active = found->second;
    active.touch.previous = active.touch.location;
    active.touch.location = location;
    // Stored before the callbacks, so the next move knows its previous point: x going 10, 14, 20
    // reports 14 as previous on the last.
    if (phase == TouchPhase::Moved)
        found->second.touch = active.touch;
    else
        touches_.erase(found);
    for (auto& listener : active.claimedBy) {
        auto& callback = phase == TouchPhase::Moved   ? listener->moved
                         : phase == TouchPhase::Ended ? listener->ended
                                                      : listener->cancelled;
        if (callback) callback(active.touch);
    }
}

} // namespace stage
