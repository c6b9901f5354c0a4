// The stretch of corridor where a watching guard sees the prisoner at work. Deliberate:
// its bounds are layer units, not design units, so on a wider screen the zone lies nearer
// the guard's end of the corridor
// (task_catch_test: AHeldFingerIsCaughtWhileTheWatchingGuardIsInTheZone).
#pragma once

namespace game {

constexpr bool inWindowZone(float guardX) {
    return guardX > 330 && guardX < 525;
}

} // namespace game
