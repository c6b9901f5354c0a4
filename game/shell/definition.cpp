#include "game/shell/definition.h"

#include "engine/core/scene.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
const ScreenEntry* screenEntry(const std::string& className) {
    const Definition& game = definition();
    for (const ScreenEntry& screen : game.screens)
        if (className == screen.className) return &screen;
    for (const TaskEntry& task : game.tasks)
        if (className == task.screen.className) return &task.screen;
    return nullptr;
}
} // namespace

stage::Scene* sceneNamed(const std::string& className) {
    const ScreenEntry* screen = screenEntry(className);
    return screen ? screen->scene() : nullptr;
}

const std::vector<std::string>& screenClassNames() {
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
    if (index < 0 || index >= taskCount()) return nullptr;
    return definition().tasks[static_cast<size_t>(index)].screen.scene();
}

const TaskEntry& taskNamed(const char* className) {
    for (const TaskEntry& task : definition().tasks)
        if (std::string_view(className) == task.screen.className) return task;
    // Only a task class left out of the table in game/fourteen_days.cpp gets here.
    std::fprintf(stderr, "%s is not in the game's table of tasks\n", className);
    std::abort();
}

int taskIndexOf(const TaskEntry& task) {
    return static_cast<int>(&task - definition().tasks.data());
}

} // namespace game
