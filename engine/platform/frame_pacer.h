// What the hosts with a display share: when a frame runs steps and when it draws, and
// what the game's going away from the player and coming back do.
//
// A frame is drawn only when it would change the picture on the screen: steps run every
// frame as ever, but a frame that shows what the last one drawn showed (its draw list,
// where that goes, and the host's own drawing over it) is not submitted at all, and the
// screen keeps its picture. Anything else that changes what the screen shows (a window
// shown again, a lost context back) asks for a redraw.
//
// The game is away while any reason holds (the page hidden, the window minimised or
// unfocused, the page held under a cover, the player's pause): the first reason sends it
// to the background, with every touch lifted first, and the last one gone brings it back,
// with no catching up on the time away and a fresh frame drawn.
#pragma once

#include "engine/platform/step_clock.h"
#include "engine/render/draw_list.h"

#include <functional>

namespace stage {

// What a frame puts on the screen: the running scene's draw list, where it goes in the
// framebuffer, and what the host draws over it (its focus ring, a pause cover), in the
// visible area's coordinates over the whole framebuffer (GlRenderer::renderOver). The host
// builds all three afresh for every frame.
struct Frame {
    FrameTarget target; // first: compared first, as the cheapest
    DrawList list, over;
    bool operator==(const Frame&) const = default;
};

class FramePacer {
public:
    enum Reason : unsigned {
        Hidden = 1u << 0,
        Minimised = 1u << 1,
        Unfocused = 1u << 2,
        Held = 1u << 3,
        Paused = 1u << 4,
    };
    enum class Turn { None, WentAway, CameBack };

    // `releaseTouches` lifts every touch that is down, where it last was.
    explicit FramePacer(std::function<void()> releaseTouches)
        : releaseTouches_(std::move(releaseTouches)) {}

    // One reason starts or ends; returns whether the game went away or came back with it.
    Turn setAway(Reason reason, bool holds);
    bool away() const { return reasons_ != 0; }
    bool holds(Reason reason) const { return (reasons_ & reason) != 0; }

    // The steps due after `seconds` of real time; none while the frame loop is stopped.
    long due(double seconds);
    double untilNextStep() const { return clock_.untilNextStep(); }

    // Something besides the frame changed what the screen shows (a window shown or
    // resized, a context restored): the next frame is drawn whatever it shows.
    void redraw() { redraw_ = true; }
    bool redrawWanted() const { return redraw_; }

    // What of `frame`, whose lists span `width` by `height` (the visible area), must be
    // drawn: the whole target when a redraw is wanted or the target changed; else the part
    // of it where the frame, the host's drawing over it included, differs from the last one
    // drawn (changedBox), for a host whose framebuffer keeps its contents; nothing when it
    // shows what that one showed, which counts it as left undrawn.
    PixelBox mustDraw(const Frame& frame, int width, int height);
    // `frame` is on the screen now: it is kept to compare the next with, and `frame` is
    // left with the memory of the one before, to build the next into.
    void drawn(Frame& frame);
    // The last frame drawn.
    const Frame& shown() const { return shown_; }
    long framesDrawn() const { return drawn_; }
    long framesUnchanged() const { return unchanged_; }

private:
    std::function<void()> releaseTouches_;
    StepClock clock_;
    unsigned reasons_ = 0;
    bool redraw_ = true;
    Frame shown_;
    long drawn_ = 0, unchanged_ = 0;
};

} // namespace stage
