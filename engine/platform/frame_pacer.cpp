#include "engine/platform/frame_pacer.h"

#include "engine/core/stage.h"
#include "engine/platform/host.h"

#include <utility>

namespace stage {

FramePacer::Turn FramePacer::setAway(Reason reason, bool holds) {
    const bool wasAway = away();
    reasons_ = holds ? reasons_ | reason : reasons_ & ~unsigned(reason);
    if (away() == wasAway) return Turn::None;
    if (away()) {
        // A finger cannot stay down while the game is away: lift it where it was.
        releaseTouches_();
        host::enterBackground();
        return Turn::WentAway;
    }
    host::enterForeground();
    clock_.reset(); // no catching up on the time spent away
    redraw_ = true;
    return Turn::CameBack;
}

long FramePacer::due(double seconds) {
    if (!Stage::shared().frameLoopRunning()) return 0;
    return clock_.advance(seconds);
}

PixelBox FramePacer::mustDraw(const Frame& frame, int width, int height) {
    if (redraw_ || !(frame.target == shown_.target))
        return {0, 0, frame.target.width, frame.target.height};
    // The host's drawing lands on the play area as the game's does.
    const auto changed = [&](const DrawList& was, const DrawList& is) {
        return was == is ? PixelBox{} : changedBox(was, is, frame.target, width, height);
    };
    const PixelBox box = unite(changed(shown_.list, frame.list), changed(shown_.over, frame.over));
    if (box.empty()) ++unchanged_;
    return box;
}

void FramePacer::drawn(Frame& frame) {
    std::swap(frame, shown_);
    redraw_ = false;
    ++drawn_;
}

} // namespace stage
