#include "bench/child_process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {
// Starts `command` with its standard output on `out` (the pipe's write end) and its
// standard error thrown away; `in`, when it is a pipe's read end, becomes its standard
// input. Closes both ends handed over; `keep` are the ends the child must not inherit.
// Returns the child's pid, or -1.
pid_t spawn(const std::vector<std::string>& command, int in, int out,
            std::initializer_list<int> keep) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    for (int fd : keep) posix_spawn_file_actions_addclose(&actions, fd);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (in >= 0) close(in);
    close(out);
    return spawned == 0 ? pid : -1;
}
} // namespace

ChildRun runChild(const std::vector<std::string>& command, const std::string& line) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(command, -1, out[1], {out[0]});
    FILE* lines = fdopen(out[0], "r");
    if (pid < 0) {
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

BackgroundChild::BackgroundChild(const std::vector<std::string>& command, const std::string& line) {
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    input_ = in[1];
    pid_ = spawn(command, in[0], out[1], {in[1], out[0]});
    FILE* lines = fdopen(out[0], "r");
    char* text = nullptr;
    size_t capacity = 0;
    while (pid_ > 0 && !ready_ && getline(&text, &capacity, lines) > 0)
        ready_ = std::string(text).find(line) != std::string::npos;
    std::free(text);
    fclose(lines); // it has nothing more to say
}

BackgroundChild::~BackgroundChild() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

} // namespace bench
