// Shows part of a sprite's picture by a percentage: a clockwise sweep from 12 o'clock
// (radial) or a bar growing from its midpoint (bar). The percentage is kept in 0..100.
#pragma once

#include "engine/core/sprite.h"

namespace stage {

class ProgressTimer : public Node {
public:
    enum class Kind { Radial, Bar };

    // Shows `sprite`'s picture; the sprite may also stand elsewhere in the scene.
    static ProgressTimer* create(Sprite* sprite);
    const char* typeName() const override { return "ProgressTimer"; }

    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 barChangeRate() const { return rate_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    float percentage() const { return percentage_; }
    void setPercentage(float percent);
    Sprite* sprite() const { return sprite_.get(); }

    void draw(DrawList& list, const Affine& world) override;

private:
    ProgressTimer() { setAnchor({0.5f, 0.5f}); }
    void drawBar(DrawList& list, const Affine& world, const Picture& picture);
    void drawRadial(DrawList& list, const Affine& world, const Picture& picture);

    RefPtr<Sprite> sprite_;
    Kind kind_ = Kind::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

} // namespace stage
