/*
 * Lays out pictures given in 1024 by 768 design units on whatever size the device has, and gives
 * them their shared motions and touch handling. readScaleRatios has to run before anything is
 * placed or animated, because both ratios start at 0 and would shrink sprites to nothing. Touches
 * arrive through one listener, which passes them to the virtual handlers a screen overrides.
 */
#include "app/screen.h"

#include "app/game_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"

namespace game {

using namespace stage;

void ScreenLayer::readScaleRatios() {
    const Size visible = Stage::get().visibleSize();
    // A visible area of 2048 by 1536 gives 2 for both ratios; other shapes stretch the two axes
    // differently.
    SCALE_RATIO_X = visible.width / 1024;
    SCALE_RATIO_Y = visible.height / 768;
}

Sprite* ScreenLayer::place(const char* name, const std::string& picture, float x, float y,
                           float factor, int z) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setName(name);
    sprite->setScale(SCALE_RATIO_X * factor, SCALE_RATIO_Y * factor);
    sprite->setPosition(x * SCALE_RATIO_X, y * SCALE_RATIO_Y);
    addChild(sprite, z);
    return sprite;
}

Sprite* ScreenLayer::placeCentred(const char* name, const std::string& picture, int z) {
    const Size visible = Stage::get().visibleSize();
    Sprite* sprite = place(name, picture, 0, 0, 1, z);
    // Replaces the position place has just set, since the centre is already in device units and
    // must not be scaled again.
    sprite->setPosition(visible.width / 2, visible.height / 2);
    return sprite;
}

void ScreenLayer::reveal(Sprite* sprite, float delay, float scale, float seconds) {
    // Hidden outside the sequence, so that the sprite does not show during the delay.
    sprite->runAction(Hide::create());
    sprite->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                       ScaleTo::create(seconds, SCALE_RATIO_X * scale,
                                                       SCALE_RATIO_Y * scale)));
}

void ScreenLayer::pressBounce(Sprite* sprite) {
    // One scale serves both axes: ratios of 2 and 1.5 give m = 1.75, and the sprite ends at that
    // whatever factor it was placed with.
    const float m = (SCALE_RATIO_X + SCALE_RATIO_Y) / 2;
    const auto pressed = static_cast<float>(m * 0.95);
    sprite->runAction(Sequence::create(ScaleTo::create(0.2f, pressed), ScaleTo::create(0.2f, m)));
}

bool ScreenLayer::hits(const Sprite* button, const Touch& touch) {
    // A null button counts as a miss.
    return button && button->boundingBox().contains(touch.location);
}

void ScreenLayer::TapSound() {
    if (MUSIC == 1) Stage::get().audio().playEffect("Button.mp3", false, 1.0f, 0.0f, 1.0f);
}

void ScreenLayer::logTouchPoint(const Touch& touch) {
    log("Point(SCALE_RATIO_X*%3.0f,SCALE_RATIO_Y*%3.0f)", touch.location.x, touch.location.y);
}

void ScreenLayer::listenForTouches() {
    TouchListener listener;
    listener.swallow = true;
    listener.began = [this](Touch& t) { return onTouchBegan(t); };
    listener.moved = [this](Touch& t) { onTouchMoved(t); };
    listener.ended = [this](Touch& t) { onTouchEnded(t); };
    Stage::get().touches().add(this, std::move(listener));
}

} // namespace game
