// A scene that hands over from the scene on stage to a new one. While it runs, the old
// scene keeps running and input is off; the new scene is on stage from its start.
#pragma once

#include "engine/core/scene.h"

namespace stage {

class Transition : public Scene {
public:
    const char* typeName() const override { return "Transition"; }
    virtual const char* kind() const = 0;
    float seconds() const { return seconds_; }
    Scene* incoming() const { return incoming_.get(); }
    Scene* outgoing() const { return outgoing_.get(); }
    std::string screenName() const override;

    // Called by the runner when the transition takes the stage from `outgoing`.
    void begin(Scene* outgoing);
    void onEnter() override;
    void onExit() override;
    void cleanupScenes();

protected:
    Transition(float seconds, Scene* incoming);
    void finish(float);
    long elapsedSteps() const;

    float seconds_;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    long begunAt_ = 0;
    bool handedOver_ = false;
};

// Fades the old scene down to black, then the new one up from black.
class FadeTransition : public Transition {
public:
    static FadeTransition* create(float seconds, Scene* incoming);
    const char* kind() const override { return "fade"; }
    void draw(DrawList& list, const Affine& world) override;

private:
    using Transition::Transition;
};

} // namespace stage
