// What tells the five task scenes apart: one table per task, read by the one TaskScene.
#pragma once

#include "engine/core/geometry.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <span>

namespace game {

// The guard's short walks at the near end of the corridor.
enum class StrollKind {
    S1, // there and back
    S2, // there and quickly back
    S3, // out only
    S4, // out, then wait
    S5, // brisk there and back
};

enum class Patrol {
    Look,          // walk to the cell, watch, walk back
    Watch,         // watch from where he is
    Stroll,        // only the row's stroll
    CriminalVisit, // the criminal walks the guard's path
    EndOfDay,
};

// One row of a day's timetable: it runs on the clock call whose percentage equals
// `trigger` exactly.
struct PatrolRow {
    float trigger;
    Patrol action;
    std::optional<StrollKind> stroll = {};
};

// The percentage a double-precision clock reaches, written as the bits it has. (The
// builtin, because the web build's standard library has no std::bit_cast yet.)
constexpr float percentBits(std::uint32_t bits) {
    return __builtin_bit_cast(float, bits);
}

enum class ClockArithmetic {
    Float,         // the step is added in float
    DoubleRounded, // the counter is widened to double, the step added, the sum rounded back
};

// How the effects volume falls to 0.1 once drilling is heard.
enum class QuietEffects { Never, BeforeWorkSound, AfterWorkSound };

// What ends "Police.mp3" from a catch when the task completes or the day ends.
enum class PoliceSoundEnd { Untouched, Stopped, Paused };

// The sounds the end of the day deals with.
enum class DayEndSounds {
    FootstepsAndWorkStopped, // the map task
    Untouched,               // the hammer's strikes end with the scene
    PoliceCalled,            // "Police.mp3", then the work and catch sounds end
};

struct TaskProfile {
    // The cell.
    int prisonerZ;
    const char* taskLabel;
    const char* toolShadow;
    const char* crack = nullptr; // the drilling tasks' crack picture
    float crackScale = 0;        // times the ratios
    bool crackShown = false;

    // Working.
    const char* workSound;
    bool workSoundLoops; // false: `write_Sound` strikes it every second instead
    QuietEffects quietEffects = QuietEffects::Never;
    bool tapSoundAtWorkStart;
    bool drilling = false;   // stone particles, poster swap, crack shown while working
    bool crackGrows = false; // `crackOpacity` runs while working
    const char* workFrames[2];
    // Where the prisoner works, if he moves for it.
    std::optional<stage::Vec2> workPosition = {};
    double workRise;         // percent per frame of work
    bool elasticBar = false; // the bar follows the work through elastic progress actions
    bool logsTouchMoves = true;

    // Completion.
    bool completionHidesTool = false;
    bool completionCancelsCriminalVisit = false;
    PoliceSoundEnd policeSoundEnd = PoliceSoundEnd::Untouched;

    // The day clock and the patrol.
    double clockStep;
    ClockArithmetic clockArithmetic;
    const char* clockLogPrefix; // the line is this prefix and "%f"; null writes none
    std::span<const PatrolRow> script;
    bool endOfDayStoresIndex; // the map task leaves DoneLevelArrow as it is
    DayEndSounds dayEndSounds;
    int walkSeconds; // N: each walk, the walk frames' repeats, the stand's delay
    bool tapSoundWhenCaught = false;
};

// The day clock's counter after one more call: the task's step, added as the task adds it.
float clockAfterCall(const TaskProfile& task, float clock);

extern const TaskProfile mapTask;
extern const TaskProfile hammerTask;
extern const TaskProfile grillTask;
extern const TaskProfile drillingTask;
extern const TaskProfile moreDrillingTask;

} // namespace game
