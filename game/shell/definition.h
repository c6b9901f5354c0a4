// The game declared in one place: its names, the space its screens are designed in, the
// GL context it asks for, where its assets are, the progress a process starts with, and
// the tables of its screens and tasks. Hosts take their defaults from it, and the road
// from screen to screen, the task of each DoneLevelArrow value and the plan board's count
// are derived from its tables. The values are in game/fourteen_days.cpp.
#pragma once

#include "engine/core/application.h"
#include "engine/core/geometry.h"
#include "engine/platform/asset_folder.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stage {
class Scene;
}

namespace game {

struct TaskProfile;

using SceneFactory = stage::Scene* (*)();

// A screen by the name of its class, which is the name the runner's `open` and the web
// page's `?scene=` take.
struct ScreenEntry {
    const char* className;
    SceneFactory scene;
};

// A task: its screen, and the profile that tells it from the other tasks.
struct TaskEntry {
    ScreenEntry screen;
    const TaskProfile* profile;
};

// The four globals of game_state.h, as a process starts with them.
struct StartingState {
    int music, isBack, day, doneLevelArrow;
};

struct Definition {
    const char* title;
    const char* programName;
    stage::Size designSize; // every position and scale is written for it
    stage::ContextAttributes contextAttributes;
    stage::AssetSearch assets;
    StartingState start;
    std::span<const ScreenEntry> screens; // the story and menu screens
    std::span<const TaskEntry> tasks;     // in DoneLevelArrow order
    // The sound effects at whose start a host with a vibrator or a rumbling gamepad gives
    // a short pulse. The game plays no sound while its sound is off, and so no pulse.
    std::span<const char* const> pulseSounds;
};

const Definition& definition();

// Any screen, task or not, by class name; null for a name that is no screen.
stage::Scene* sceneNamed(const std::string& className);
// Every screen's class name: the story and menu screens, then the tasks, as the tables
// list them.
const std::vector<std::string>& screenClassNames();
int taskCount();
// The task scene for DoneLevelArrow values 0 to taskCount() - 1; null for any other value.
stage::Scene* taskScene(int index);
// The task whose scene is of that class; null for a class that is no task's.
const TaskEntry* findTask(std::string_view className);
// The task of a task scene's class; its index is its DoneLevelArrow value.
const TaskEntry& taskNamed(const char* className);
int taskIndexOf(const TaskEntry& task);

template <class T> constexpr ScreenEntry screenOf() {
    return {T::kClassName, &T::scene};
}

} // namespace game
