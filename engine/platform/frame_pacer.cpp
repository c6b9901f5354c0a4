#include "engine/platform/frame_pacer.h"

#include "engine/core/stage.h"
#include "engine/platform/host.h"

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

} // namespace stage
