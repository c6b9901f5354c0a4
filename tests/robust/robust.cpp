/*
 * Helpers that the robustness tests share for playing games in-process and measuring what they
 * hold. Scripts are first stripped of their checks, then run line by line in a new runner whose
 * log is handed back whether or not the run finished. The asset folder is built from links and
 * lasts as long as its object, so that object must outlive the run that reads from it.
 */
#include "tests/robust/robust.h"

#include "engine/core/ref.h"
#include "hosts/headless/runner.h"

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; its header does not ship with every compiler.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace game::testing {

long knob(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a positive number: "12x" stops at the x and "0" is not above zero, so
    // both give the fallback.
    return *end == '\0' && value > 0 ? value : fallback;
}

bool wholeGameBuilt() {
    headless::HeadlessGame game;
    game.launch();
    game.open("TheMapView");
    game.steps(1);
    // Looked up before the next open replaces this screen.
    const bool tasks = game.node("guard") != nullptr;
    game.open("DayLeftScene");
    game.steps(1);
    return tasks && game.node("nextButton") != nullptr;
}

size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

long liveObjects() {
    return stage::Ref::liveCount();
}

AssetsWithout::AssetsWithout(const std::filesystem::path& assets, const std::string& missing) {
    namespace fs = std::filesystem;
    static int made = 0;
    // The process id keeps tests running side by side apart, and the counter separates folders
    // within one process.
    folder_ = fs::temp_directory_path() /
              ("fourteen-days-without-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Link targets are made absolute because a relative one would be resolved from the new folder.
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != missing)
            fs::create_symlink(fs::absolute(entry.path()), folder_ / entry.path().filename());
}

AssetsWithout::~AssetsWithout() {
    // Removes the links themselves, not the files they point to.
    std::filesystem::remove_all(folder_);
}

std::vector<std::string> scriptActions(const std::filesystem::path& script) {
    std::vector<std::string> lines;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        // Indented checks are dropped too; blank lines stay.
        if (start != std::string::npos && line.compare(start, 6, "expect") == 0) continue;
        lines.push_back(line);
    }
    return lines;
}

ScriptRun playScript(const std::vector<std::string>& lines, const std::string& assets) {
    ScriptRun run;
    headless::Runner runner([](const std::string&) {}, assets);
    long number = 0;
    for (const std::string& line : lines) {
        if (!runner.runLine(line, ++number)) {
            // The number counts the lines passed in, so once checks are dropped it can be lower
            // than in the script file.
            run.failure = "line " + std::to_string(number) + ": " + line;
            run.logLines = runner.game().logLines();
            return run;
        }
    }
    runner.game().steps(1);
    run.finished = true;
    run.logLines = runner.game().logLines();
    return run;
}

} // namespace game::testing
