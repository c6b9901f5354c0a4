// The five task scenes, in the order of the plan: each is the one TaskScene with its
// own profile.
#pragma once

#include "game/tasks/task_scene.h"

namespace game {

class TheMapView : public Screen<TheMapView, TaskScene> {
public:
    static constexpr const char* kClassName = "TheMapView";
    TheMapView() : Screen(mapTask) {}
};

class TheHammerScene : public Screen<TheHammerScene, TaskScene> {
public:
    static constexpr const char* kClassName = "TheHammerScene";
    TheHammerScene() : Screen(hammerTask) {}
};

class GrillScene : public Screen<GrillScene, TaskScene> {
public:
    static constexpr const char* kClassName = "GrillScene";
    GrillScene() : Screen(grillTask) {}
};

class ThedrillingScene : public Screen<ThedrillingScene, TaskScene> {
public:
    static constexpr const char* kClassName = "ThedrillingScene";
    ThedrillingScene() : Screen(drillingTask) {}
};

class theMoreDrillingScene : public Screen<theMoreDrillingScene, TaskScene> {
public:
    static constexpr const char* kClassName = "theMoreDrillingScene";
    theMoreDrillingScene() : Screen(moreDrillingTask) {}
};

} // namespace game
