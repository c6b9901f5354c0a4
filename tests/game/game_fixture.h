// The whole game on the headless host, fresh for each test.
#pragma once

#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "hosts/headless/headless_game.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {

using headless::Record;
using Kind = headless::Record::Kind;

class GameTest : public ::testing::Test {
protected:
    void launch(stage::Size size = {1024, 768}) { game.launch(size); }
    stage::Node& node(const std::string& name) {
        stage::Node* n = game.node(name);
        if (!n) throw std::runtime_error("no node " + name + " on " + game.screen());
        return *n;
    }
    stage::Sprite& sprite(const std::string& name) {
        auto* s = dynamic_cast<stage::Sprite*>(&node(name));
        if (!s) throw std::runtime_error(name + " is not a sprite");
        return *s;
    }
    size_t count(Kind kind, const std::string& op = {}, const std::string& text = {}) const {
        return game.find(kind, op, text).size();
    }
    // Steps until the given game time (seconds since launch).
    void until(double seconds) { game.steps(std::lround(seconds * 60) - game.step()); }

    headless::HeadlessGame game;
};

} // namespace game::testing
