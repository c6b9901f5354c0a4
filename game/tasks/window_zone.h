// The stretch of corridor where a watching guard sees the prisoner at work. Its bounds
// are layer units, not design units: on a wider screen the zone lies nearer the guard's
// end of the corridor.
#pragma once

namespace game {

constexpr bool inWindowZone(float guardX) {
    return guardX > 330 && guardX < 525;
}

} // namespace game
