/*
 * Turns design positions and scales into sprites and timed actions that fit the visible area. A
 * screen has to call readScaleRatios before it places or scales anything, because the ratios start
 * at 0 and would collapse every size and position. Rows of a build table pass through place, which
 * adds the sprite, stores it in the screen's member and then starts its entrance. Touches arrive
 * through one listener that forwards them to the screen's virtual handlers.
 */
#include "game/shell/screen_layer.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "game/shell/definition.h"
#include "game/shell/game_state.h"

namespace game {

using namespace stage;

// The axes are scaled apart: a visible area of 2048 by 1152 over a 1024 by 768 design gives 2 and
// 1.5, so pictures stretch to fill it.
void ScreenLayer::readScaleRatios() {
    const Size visible = Stage::shared().visibleSize();
    const Size design = definition().designSize;
    SCALE_RATIO_X = visible.width / design.width;
    SCALE_RATIO_Y = visible.height / design.height;
}

Sprite* ScreenLayer::place(const char* name, const std::string& picture, float x, float y,
                           double factor, int z) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setName(name);
    sprite->setScale(static_cast<float>(SCALE_RATIO_X * factor),
                     static_cast<float>(SCALE_RATIO_Y * factor));
    // With ratios 2 and 1.5, design (850, 370) lands at (1700, 555). `factor` changes only the
    // size, never the position.
    sprite->setPosition(x * SCALE_RATIO_X, y * SCALE_RATIO_Y);
    addChild(sprite, z);
    return sprite;
}

Sprite* ScreenLayer::placeCentred(const char* name, const std::string& picture, int z) {
    const Size visible = Stage::shared().visibleSize();
    Sprite* sprite = place(name, picture, 0, 0, 1, z);
    // Replaces the (0, 0) given to place. The visible size is already in screen units, so the
    // ratios must not be applied to it again.
    sprite->setPosition(visible.width / 2, visible.height / 2);
    return sprite;
}

// A row without `at` has its `factor` ignored, since placeCentred passes 1.
Sprite* ScreenLayer::place(const Piece& piece) {
    Sprite* sprite =
        piece.at ? place(piece.name, piece.picture, piece.at->x, piece.at->y, piece.factor, piece.z)
                 : placeCentred(piece.name, piece.picture, piece.z);
    *piece.member = sprite;
    // Comes last, when the sprite is already in the layer and in its member.
    if (piece.entrance) piece.entrance(sprite);
    return sprite;
}

void ScreenLayer::placeAll(std::initializer_list<Piece> pieces) {
    for (const Piece& piece : pieces) place(piece);
}

// The target is absolute, not relative to the present scale: 1 means the design size on this
// device, which is the two ratios.
ActionPtr ScreenLayer::scaleTo(float seconds, double scaleX, double scaleY) const {
    return ScaleTo::create(seconds, static_cast<float>(SCALE_RATIO_X * scaleX),
                           static_cast<float>(SCALE_RATIO_Y * scaleY));
}

void ScreenLayer::reveal(Sprite* sprite, float delay, double scale, float seconds) {
    // Run apart from the sequence, so that the sprite is already hidden while the delay passes.
    sprite->runAction(Hide::create());
    showAfter(sprite, delay, scale, seconds);
}

void ScreenLayer::showAfter(Sprite* sprite, float delay, double scale, float seconds) {
    sprite->runAction(
        Sequence::create(DelayTime::create(delay), Show::create(), scaleTo(seconds, scale)));
}

// Nothing here sets the starting scale, so growing from nothing takes a sprite placed with factor
// 0. With a delay of 1 and 0.5 seconds a leg, it settles after 2 seconds.
void ScreenLayer::burst(Sprite* sprite, float delay, double wide, double tall, float seconds) {
    sprite->runAction(Sequence::create(DelayTime::create(delay), scaleTo(seconds, wide, tall),
                                       scaleTo(seconds, 1)));
}

// Hide runs only after the delay, so a sprite placed with a size would be seen until then. Show
// comes 0.7 s after the delay and the whole ends at 1.2 s.
void ScreenLayer::growIn(Sprite* sprite, float delay) {
    sprite->runAction(Sequence::create(DelayTime::create(delay), Hide::create(), scaleTo(0.5f, 1.2),
                                       DelayTime::create(0.2f), Show::create(), scaleTo(0.5f, 1)));
}

ScreenLayer::Entrance ScreenLayer::hiding() {
    return [](Sprite* sprite) { sprite->runAction(Hide::create()); };
}

// The closure keeps `this` and reads the ratios when it is called, not when it is made, so it must
// not outlive the layer. A build row calls it as soon as its sprite is placed.
ScreenLayer::Entrance ScreenLayer::revealing(float delay, double scale, float seconds) {
    return [=, this](Sprite* sprite) { reveal(sprite, delay, scale, seconds); };
}

ScreenLayer::Entrance ScreenLayer::bursting(float delay, double wide, double tall, float seconds) {
    return [=, this](Sprite* sprite) { burst(sprite, delay, wide, tall, seconds); };
}

ScreenLayer::Entrance ScreenLayer::growingIn(float delay) {
    return [=, this](Sprite* sprite) { growIn(sprite, delay); };
}

// Deliberate: the button keeps the uniform mean of the ratios after it
// (main_menu_test: PressBounceLeavesTheMeanOfTheRatios).
void ScreenLayer::pressBounce(Sprite* sprite) {
    // One value for both axes: ratios 2 and 1.5 give 1.75, pressed to 1.6625.
    const float m = (SCALE_RATIO_X + SCALE_RATIO_Y) / 2;
    const auto pressed = static_cast<float>(m * 0.95);
    sprite->runAction(Sequence::create(ScaleTo::create(0.2f, pressed), ScaleTo::create(0.2f, m)));
}

// Deliberate: visibility is not asked, so a hidden or growing button already takes taps
// (screen_buttons_test: GrowingButtonsTakeTapsOnceTheyHaveASize).
bool ScreenLayer::hits(const Sprite* button, const Touch& touch) {
    // A null button counts as not hit, so a screen may ask about one it has not made.
    return button && button->boundingBox().contains(touch.location);
}

// Deliberate: silent unless MUSIC is 1, as every effect is
// (screen_buttons_test: WithSoundOffButtonsWorkSilently).
void ScreenLayer::TapSound() {
    if (MUSIC == 1) Stage::shared().audio().playEffect("Button.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Deliberate: the raw screen point, not divided by the ratios
// (screen_ratios_test: MovesAreLoggedAtTheirScreenPoint).
void ScreenLayer::logTouchPoint(const Touch& touch) {
    log("Point(SCALE_RATIO_X*%3.0f,SCALE_RATIO_Y*%3.0f)", touch.location.x, touch.location.y);
}

// The closures hold a bare `this`, so they are valid only while the layer lives. The handlers are
// virtual, so a screen overrides just those it needs.
void ScreenLayer::listenForTouches() {
    TouchListener listener;
    listener.swallow = true;
    listener.began = [this](Touch& t) { return onTouchBegan(t); };
    listener.moved = [this](Touch& t) { onTouchMoved(t); };
    listener.ended = [this](Touch& t) { onTouchEnded(t); };
    Stage::shared().touches().add(this, std::move(listener));
}

} // namespace game
