// The shape every screen shares: one full-screen layer in its own scene, sized to the
// device by two ratios over a 1024 by 768 design space, buttons that are plain sprites
// hit by their bounds, and one touch listener that claims every touch.
#pragma once

#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/touch.h"

#include <new>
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
                         float factor = 1, int z = 0);
    // A full-screen picture at the centre of the visible area.
    stage::Sprite* placeCentred(const char* name, const std::string& picture, int z = 0);
    // Hidden at once, then: wait `delay`, show, scale to `scale` in `seconds`.
    void reveal(stage::Sprite* sprite, float delay, float scale, float seconds);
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
