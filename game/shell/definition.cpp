/*
 * Finds screens and tasks in the tables that definition() returns. Class names are looked for
 * among the story and menu screens first, then among the tasks, and a scene is made only when a
 * match's factory is called. The pointers and references to entries that these functions return
 * lead into the tables themselves, which is what lets a task's index be worked out from its
 * address.
 */
#include "game/shell/definition.h"

#include "engine/core/scene.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
const ScreenEntry* screenEntry(std::string_view className) {
    for (const ScreenEntry& screen : definition().screens)
        if (className == screen.className) return &screen;
    const TaskEntry* task = findTask(className);
    return task ? &task->screen : nullptr;
}
} // namespace

stage::Scene* sceneNamed(const std::string& className) {
    const ScreenEntry* screen = screenEntry(className);
    return screen ? screen->scene() : nullptr;
}

const std::vector<std::string>& screenClassNames() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ScreenEntry& screen : definition().screens) list.emplace_back(screen.className);
        for (const TaskEntry& task : definition().tasks) list.emplace_back(task.screen.className);
        return list;
    }();
    return names;
}

int taskCount() {
    return static_cast<int>(definition().tasks.size());
}

stage::Scene* taskScene(int index) {
    // A DoneLevelArrow of 5, with five tasks, stops here. A negative index must too, as the cast
    // below would make it huge.
    if (index < 0 || index >= taskCount()) return nullptr;
    return definition().tasks[static_cast<size_t>(index)].screen.scene();
}

const TaskEntry* findTask(std::string_view className) {
    for (const TaskEntry& task : definition().tasks)
        if (className == task.screen.className) return &task;
    return nullptr;
}

const TaskEntry& taskNamed(const char* className) {
    if (const TaskEntry* task = findTask(className)) return *task;
    // Only a task class left out of the table in game/fourteen_days.cpp gets here.
    std::fprintf(stderr, "%s is not in the game's table of tasks\n", className);
    std::abort();
}

int taskIndexOf(const TaskEntry& task) {
    // Pointer subtraction, so `task` must be the table's own element; a copy has no meaningful
    // index.
    return static_cast<int>(&task - definition().tasks.data());
}

} // namespace game
