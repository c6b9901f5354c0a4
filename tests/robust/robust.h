// Shared pieces of the robustness tests: knobs for longer local runs, the memory the
// process holds, asset folders with one file taken out, and scripts played in-process.
#pragma once

#include "hosts/headless/headless_game.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game::testing {

// A whole number from the environment (for longer local runs), or `fallback`.
long knob(const char* name, long fallback);

// Whether the task scenes and story screens are built, not placeholders yet.
bool wholeGameBuilt();

// Bytes the process has allocated and not freed.
size_t allocatedBytes();

// The nodes, actions and other engine objects alive.
long liveObjects();

// A folder of links to every file of `assets` except `missing`, removed when it goes.
class AssetsWithout {
public:
    AssetsWithout(const std::filesystem::path& assets, const std::string& missing);
    ~AssetsWithout();
    AssetsWithout(const AssetsWithout&) = delete;
    AssetsWithout& operator=(const AssetsWithout&) = delete;
    std::string path() const { return folder_.string(); }

private:
    std::filesystem::path folder_;
};

// The lines of a headless-runner script, without its checks (`expect` lines): with a
// file missing, a game may well go elsewhere than its script expects.
std::vector<std::string> scriptActions(const std::filesystem::path& script);

struct ScriptRun {
    bool finished = false; // every line ran
    std::string failure;   // otherwise the runner's error
    std::vector<std::string> logLines;
};

// Plays `lines` in a fresh game on the runner, from `assets` (empty: the shipped ones).
ScriptRun playScript(const std::vector<std::string>& lines, const std::string& assets = {});

} // namespace game::testing
