// The shape every screen shares: one full-screen layer in its own scene, sized to the
// device by two ratios over a 1024 by 768 design space, buttons that are plain sprites
// hit by their bounds, and one touch listener that claims every touch.
#pragma once

#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/touch.h"

#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <type_traits>

namespace game {

class ScreenLayer : public stage::Layer {
public:
    const char* typeName() const override { return "Layer"; }

protected:
    ScreenLayer() = default;

    // Layer start; true unless the base layer fails.
    bool init() override = 0;
    virtual bool onTouchBegan(stage::Touch&) { return true; }
    virtual void onTouchMoved(stage::Touch&) {}
    virtual void onTouchEnded(stage::Touch&) {}

    void readScaleRatios();
    // Makes a sprite of `picture` at design (x, y) scaled `factor` times the ratios,
    // adds it at `z` and names it after the member that keeps it.
    stage::Sprite* place(const char* name, const std::string& picture, float x, float y,
                         double factor = 1, int z = 0);
    // A full-screen picture at the centre of the visible area.
    stage::Sprite* placeCentred(const char* name, const std::string& picture, int z = 0);

    // What a sprite starts doing when its screen is built.
    using Entrance = std::function<void(stage::Sprite*)>;
    // One row of a screen's build table. No `at`: the centre of the visible area.
    struct Piece {
        stage::Sprite** member;
        const char* name;
        std::string picture;
        std::optional<stage::Vec2> at;
        double factor = 1;
        int z = 0;
        Entrance entrance = {};
    };
    stage::Sprite* place(const Piece& piece);
    // In the order given, which is the drawing order for equal z.
    void placeAll(std::initializer_list<Piece> pieces);

    // Design scales are worked out in double precision and narrowed to float.
    stage::ActionPtr scaleTo(float seconds, double scaleX, double scaleY) const;
    stage::ActionPtr scaleTo(float seconds, double scale) const {
        return scaleTo(seconds, scale, scale);
    }
    // Hidden at once, then: wait `delay`, show, scale to `scale` in `seconds`.
    void reveal(stage::Sprite* sprite, float delay, double scale, float seconds);
    // Wait `delay`, show, scale to `scale` in `seconds`.
    void showAfter(stage::Sprite* sprite, float delay, double scale, float seconds);
    // From scale 0: wait `delay`, stretch to (wide, tall) in `seconds`, settle at 1 in
    // `seconds`.
    void burst(stage::Sprite* sprite, float delay, double wide, double tall, float seconds);
    // A button that pops up: wait `delay`, hide, grow to 1.2 in 0.5 s, wait 0.2 s, show,
    // settle at 1 in 0.5 s. It takes taps from the moment it has a size, still unseen.
    void growIn(stage::Sprite* sprite, float delay);
    // The same idioms as build-table entrances.
    static Entrance hiding();
    Entrance revealing(float delay, double scale = 1, float seconds = 0.5f);
    Entrance bursting(float delay, double wide, double tall, float seconds);
    Entrance growingIn(float delay);
    // Two 0.2 s scales: to m * 0.95, then to m, with m the mean of the two ratios.
    void pressBounce(stage::Sprite* sprite);
    static bool hits(const stage::Sprite* button, const stage::Touch& touch);
    void TapSound();
    void logTouchPoint(const stage::Touch& touch);
    // One touch at a time, swallowed, at this layer's place in the scene graph.
    void listenForTouches();

    float SCALE_RATIO_X = 0;
    float SCALE_RATIO_Y = 0;
};

// Scene and layer factories for screen class T. Screens that share more than the
// scaffolding derive from a common Base (itself a ScreenLayer) and pass its arguments on.
template <class T, class Base = ScreenLayer> class Screen : public Base {
    static_assert(std::is_base_of_v<ScreenLayer, Base>);

public:
    static T* create() {
        T* layer = new (std::nothrow) T();
        if (!layer) return nullptr;
        layer->setName(T::kClassName);
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    // A scene holding a new layer of T; an empty scene if the layer cannot be made.
    static stage::Scene* scene() {
        stage::Scene* scene = stage::Scene::create();
        if (T* layer = create()) scene->addChild(layer);
        return scene;
    }

protected:
    using Base::Base;
};

} // namespace game
