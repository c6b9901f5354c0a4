// The five task scenes, in the order of the plan: each is the one TaskScene with the
// profile the game's table of tasks (game/fourteen_days.cpp) gives its class.
#pragma once

#include "game/tasks/task_scene.h"

namespace game {

template <class T> class TaskScreen : public Screen<T, TaskScene> {
protected:
    TaskScreen() : Screen<T, TaskScene>(taskNamed(T::kClassName)) {}
};

// Drawing the map.
class TheMapView : public TaskScreen<TheMapView> {
public:
    static constexpr const char* kClassName = "TheMapView";
};

// Making the hammer.
class TheHammerScene : public TaskScreen<TheHammerScene> {
public:
    static constexpr const char* kClassName = "TheHammerScene";
};

// Making the drill.
class GrillScene : public TaskScreen<GrillScene> {
public:
    static constexpr const char* kClassName = "GrillScene";
};

// Drilling the wall.
class ThedrillingScene : public TaskScreen<ThedrillingScene> {
public:
    static constexpr const char* kClassName = "ThedrillingScene";
};

// Drilling further.
class theMoreDrillingScene : public TaskScreen<theMoreDrillingScene> {
public:
    static constexpr const char* kClassName = "theMoreDrillingScene";
};

} // namespace game
