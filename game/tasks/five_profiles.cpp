// The five tasks, one profile each, with the day's patrol timetable. A trigger is the
// clock's percentage on the call where the row runs; the grill and more-drilling clocks
// add their step in double precision, so their triggers are the exact floats that
// accumulation reaches, written as bits.
#include "game/tasks/task_profile.h"

namespace game {

using enum Patrol;
using enum StrollKind;

namespace {

// Deliberate: the watch rows raise the flag while the guard only strolls, and every touch
// is then a catch (task_catch_test: TheMapTasksWatchRowsMakeEveryTouchACatch).
constexpr PatrolRow kMapScript[] = {
    {0.5f, Look},     // call 1
    {13, Look},       // call 26
    {25, Stroll, S1}, // call 50
    {34, Look},       // call 68
    {47, Stroll, S1}, // call 94
    {55, Look},       // call 110
    {68, Watch, S1},  // call 136
    {75, Look},       // call 150
    {87, Stroll, S2}, // call 174
    {90, Watch, S1},  // call 180
    {100, EndOfDay},  // call 200
};

// The hammer and the drilling tasks keep the same timetable.
constexpr PatrolRow kHammerAndDrillingScript[] = {
    {0.5f, CriminalVisit}, // call 1
    {9, Look},             // call 18
    {14.5f, Stroll, S1},   // call 29
    {19, Look},            // call 38
    {26.5f, Stroll, S3},   // call 53
    {30, Look},            // call 60
    {39, CriminalVisit},   // call 78
    {46.5f, Stroll, S1},   // call 93
    {50, Look},            // call 100
    {59, Look},            // call 118
    {68, Look},            // call 136
    {75, Stroll, S1},      // call 150
    {80, Look},            // call 160
    {89, CriminalVisit},   // call 178
    {100, EndOfDay},       // call 200
};

// Each call rounds the sum back to float, so the error builds up: call 19 gives 15.200003, which a
// literal 15.2f would not equal. A trigger that is missed is skipped silently, so a change to the
// step or the arithmetic means working out these bits again.
constexpr PatrolRow kGrillScript[] = {
    {percentBits(0x3F4CCCCD), Look},          // 0.800000, call 1
    {percentBits(0x41733336), Look},          // 15.200003, call 19
    {percentBits(0x41D3332F), Stroll, S1},    // 26.399992, call 33
    {percentBits(0x42066663), Look},          // 33.599987, call 42
    {percentBits(0x4243332C), Look},          // 48.799973, call 61
    {percentBits(0x4276665C), Look},          // 61.599960, call 77
    {percentBits(0x4294CCCC), Stroll, S1},    // 74.399994, call 93
    {percentBits(0x42A33336), CriminalVisit}, // 81.600021, call 102
    {percentBits(0x42BE6670), Stroll, S3},    // 95.200073, call 119
    {percentBits(0x42C80000), EndOfDay},      // 100, call 125
};

// Call 111 stands near 99.9 and call 112 would pass 100, where the clamp makes the last row match.
// S3 and S4 have no leg home, so the Look after each sets off from wherever the guard then is.
constexpr PatrolRow kMoreDrillingScript[] = {
    {percentBits(0x3F666666), CriminalVisit}, // 0.900000, call 1
    {percentBits(0x41499998), Look},          // 12.599998, call 14
    {percentBits(0x41C99996), Stroll, S4},    // 25.199993, call 28
    {percentBits(0x41E66662), Look},          // 28.799992, call 32
    {percentBits(0x42293335), Stroll, S3},    // 42.300007, call 47
    {percentBits(0x423B3337), Look},          // 46.800014, call 52
    {percentBits(0x4271333D), CriminalVisit}, // 60.300037, call 67
    {percentBits(0x42900007), Stroll, S5},    // 72.000053, call 80
    {percentBits(0x4297333B), Look},          // 75.600060, call 84
    {percentBits(0x42B5CCD8), Stroll, S5},    // 90.900085, call 101
    {percentBits(0x42C80000), EndOfDay},      // 100, call 112
};

} // namespace

constexpr TaskProfile mapTask = {
    .prisonerZ = 3,
    .taskLabel = "map_label.png",
    .toolShadow = "map_shadow.png",
    // Deliberate: the game's own spelling
    // (task_work_test: WorkSoundsStartWithTheFingerAndStopWhenItLifts).
    .workSound = "Pencil writng task.mp3",
    .workSoundLoops = true,
    .tapSoundAtWorkStart = false,
    .workFrames = {"map2.png", "map1.png"},
    .workRise = 0.2,
    .elasticBar = true,
    .completionHidesTool = true,
    .clockStep = 0.5,
    .clockArithmetic = ClockArithmetic::Float,
    .clockLogPrefix = "",
    .script = kMapScript,
    .endOfDayStoresIndex = false,
    .dayEndSounds = DayEndSounds::FootstepsAndWorkStopped,
    .walkSeconds = 6,
};

constexpr TaskProfile hammerTask = {
    .prisonerZ = 3,
    .taskLabel = "hammer_label.png",
    .toolShadow = "hammer_shadow.png",
    .workSound = "Hammer making.mp3",
    .workSoundLoops = false,
    .tapSoundAtWorkStart = true,
    .workFrames = {"hammer2.png", "hammer1.png"},
    .workRise = 0.05,
    .clockStep = 0.5,
    .clockArithmetic = ClockArithmetic::Float,
    .clockLogPrefix = "no :",
    .script = kHammerAndDrillingScript,
    .endOfDayStoresIndex = true,
    .dayEndSounds = DayEndSounds::Untouched,
    .walkSeconds = 4,
};

constexpr TaskProfile grillTask = {
    .prisonerZ = 3,
    .taskLabel = "drill_label.png",
    .toolShadow = "drill_shadow.png",
    .workSound = "Drill making.mp3",
    .workSoundLoops = true,
    .tapSoundAtWorkStart = true,
    .workFrames = {"drill2.png", "drill1.png"},
    .workRise = 0.04,
    .policeSoundEnd = PoliceSoundEnd::Stopped,
    .clockStep = 0.8,
    .clockArithmetic = ClockArithmetic::DoubleRounded,
    .clockLogPrefix = "no :",
    .script = kGrillScript,
    .endOfDayStoresIndex = true,
    .dayEndSounds = DayEndSounds::PoliceCalled,
    .walkSeconds = 4,
};

constexpr TaskProfile drillingTask = {
    .prisonerZ = 4,
    .taskLabel = "drill_label.png",
    .toolShadow = "drill_shadow.png",
    .crack = "crack.png",
    .crackScale = 0,
    .crackShown = true,
    .workSound = "Drilling.mp3",
    .workSoundLoops = true,
    .quietEffects = QuietEffects::BeforeWorkSound,
    .tapSoundAtWorkStart = true,
    .drilling = true,
    .crackGrows = true,
    .workFrames = {"drilling2.png", "drilling1.png"},
    .workPosition = stage::Vec2{850, 370},
    .workRise = 0.04,
    .logsTouchMoves = false,
    .policeSoundEnd = PoliceSoundEnd::Paused,
    .clockStep = 0.5,
    .clockArithmetic = ClockArithmetic::Float,
    .clockLogPrefix = nullptr,
    .script = kHammerAndDrillingScript,
    .endOfDayStoresIndex = true,
    .dayEndSounds = DayEndSounds::PoliceCalled,
    .walkSeconds = 2,
    .tapSoundWhenCaught = true,
};

constexpr TaskProfile moreDrillingTask = {
    .prisonerZ = 4,
    .taskLabel = "drill_label.png",
    .toolShadow = "drill_shadow.png",
    .crack = "themorecrack.png",
    .crackScale = 1,
    .crackShown = false,
    .workSound = "Drilling.mp3",
    .workSoundLoops = true,
    .quietEffects = QuietEffects::AfterWorkSound,
    .tapSoundAtWorkStart = true,
    .drilling = true,
    .workFrames = {"moredrilling2.png", "moredrilling1.png"},
    .workPosition = stage::Vec2{855, 360},
    .workRise = 0.041,
    .completionCancelsCriminalVisit = true,
    .policeSoundEnd = PoliceSoundEnd::Paused,
    .clockStep = 0.9,
    .clockArithmetic = ClockArithmetic::DoubleRounded,
    .clockLogPrefix = "no :",
    .script = kMoreDrillingScript,
    .endOfDayStoresIndex = true,
    .dayEndSounds = DayEndSounds::PoliceCalled,
    .walkSeconds = 3,
    .tapSoundWhenCaught = true,
};

} // namespace game
