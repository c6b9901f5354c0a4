#include "hosts/desktop/more_games.h"

#include "game/shell/definition.h"

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace desktop {

bool isWebAddress(const std::string& url) {
    const size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    for (const char c : url) // one word, nothing the opener could split
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

void MoreGames::chartboostInterstitial() {
    char* const argv[] = {opener_.data(), url_.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, opener_.c_str(), nullptr, nullptr, argv, environ)) {
        std::fprintf(stderr, "%s: cannot open %s with %s: %s\n", game::definition().programName,
                     url_.c_str(), opener_.c_str(), std::strerror(error));
        return;
    }
    // The game does not wait for the browser; a thread of its own reaps the opener.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
}

} // namespace desktop
