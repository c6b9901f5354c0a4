/*
 * Creates each kind with the system call that makes it and returns that call's failure as false,
 * so whatever already stands at the path is left in place.
 */
#include "tests/support/not_files.h"

#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace stage::testing {

bool placeNotAFile(const std::string& path, NotAFile kind) {
    std::error_code error;
    switch (kind) {
    case NotAFile::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case NotAFile::EndlessDevice:
        std::filesystem::create_symlink("/dev/zero", path, error);
        return !error;
    // A folder already there gives false too, though `error` stays clear.
    case NotAFile::Folder: return std::filesystem::create_directory(path, error);
    case NotAFile::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The terminating zero must fit as well: where sun_path holds 108 bytes, as on Linux, a
        // path of 107 characters passes and one of 108 is refused.
        if (path.size() >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Bound, the socket's file stays after it is closed.
        const bool bound =
            listener >= 0 &&
            ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (listener >= 0) ::close(listener);
        return bound;
    }
    }
    return false;
}

} // namespace stage::testing
