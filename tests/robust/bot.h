// A small player for soaks: it walks the menus by tapping the buttons it can see, and in
// the cell it works while the guard cannot see it. Each day it picks a way to play:
// careful (lifts the finger before a look reaches the window), reckless (holds on through
// the looks and gets caught) or idle (lets the day run out).
#pragma once

#include "hosts/headless/headless_game.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace stage {
class Node;
}

namespace game::testing {

class Bot {
public:
    enum class Day { Careful, Reckless, Idle };

    Bot(headless::HeadlessGame& game, uint64_t seed) : game_(game), seed_(seed ? seed : 1) {}

    // One decision, then one step of the game.
    void step();
    // Called when a new game starts (the newspaper story comes up), before its first move.
    void onGameStart(std::function<void()> listener) { gameStart_ = std::move(listener); }

    long gamesStarted() const { return gamesStarted_; }
    long days(Day kind) const { return days_[int(kind)]; }
    long entered(const std::string& screen) const {
        auto found = entered_.find(screen);
        return found == entered_.end() ? 0 : found->second;
    }

private:
    void enter(const std::string& screen);
    void walkMenus();
    void work();
    stage::Node* tappable(const std::string& name) const;
    bool tapButton(const std::string& name);
    uint64_t random();
    bool chance(int percent) { return random() % 100 < uint64_t(percent); }

    headless::HeadlessGame& game_;
    uint64_t seed_;
    std::function<void()> gameStart_;
    std::string screen_;
    long enteredAt_ = 0;
    long lastTap_ = 0;
    std::string busyButton_; // where it taps on this screen
    Day day_ = Day::Careful;
    bool fingerDown_ = false;
    long gamesStarted_ = 0;
    long days_[3] = {};
    std::map<std::string, long> entered_;
};

} // namespace game::testing
