#include "bench/child_process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

ChildRun runChild(const std::vector<std::string>& command, const std::string& line) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    if (spawned != 0) {
        fclose(lines);
        return run;
    }
    char* text = nullptr;
    size_t capacity = 0;
    // Read to the end, so that the child never blocks on a full pipe.
    while (getline(&text, &capacity, lines) > 0)
        if (!line.empty() && run.secondsToLine < 0 &&
            std::string(text).find(line) != std::string::npos)
            run.secondsToLine =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::free(text);
    fclose(lines);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024;
    return run;
}

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

} // namespace bench
