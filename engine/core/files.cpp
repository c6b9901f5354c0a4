/*
 * Finds and reads files below one root folder that the whole process shares. A lookup by name
 * first tells the watcher, then refuses names that lead out of the folder, then asks the disk for
 * a regular file. Reading by name passes through that lookup and hands the full path to the reader
 * that enforces the size limit.
 */
#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {
namespace {
std::string& rootFolder() {
    static std::string root = ".";
    return root;
}
std::function<void(const std::string&)>& lookupWatcher() {
    static std::function<void(const std::string&)> watcher;
    return watcher;
}
} // namespace

// Judges the text alone, part by part between slashes: "a/../b" is refused for its middle part,
// while "a..b" is an ordinary name.
bool Files::leavesFolder(const std::string& name) {
    if (!name.empty() && name[0] == '/') return true;
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

void Files::setRoot(std::string root) {
    rootFolder() = std::move(root);
}
const std::string& Files::root() {
    return rootFolder();
}

std::string Files::pathOf(const std::string& name) {
    return rootFolder() + "/" + name;
}

void Files::watchLookups(std::function<void(const std::string&)> watcher) {
    lookupWatcher() = std::move(watcher);
}

bool Files::exists(const std::string& name) {
    // Told before the checks, so the watcher also hears names that are refused or missing.
    if (lookupWatcher()) lookupWatcher()(name);
    if (leavesFolder(name)) return false;
    struct stat info {};
    return stat(pathOf(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<uint8_t>> Files::read(const std::string& name, size_t limit) {
    if (!exists(name)) return std::nullopt;
    return readPath(pathOf(name), limit);
}

std::optional<std::vector<uint8_t>> Files::readPath(const std::string& path, size_t limit,
                                                    Fault* fault) {
    Fault why = Fault::None;
    // Lets the code below write its reason through `fault` even when the caller did not ask for
    // one.
    if (!fault) fault = &why;
    // Looked at before it is opened (opening some devices does something), and again once
    // open, in case it was swapped meanwhile; opened without waiting for a FIFO's writer.
    struct stat info {};
    // ENOTDIR means that something in the middle of the path is not a folder, so the file counts
    // as missing too.
    if (stat(path.c_str(), &info) != 0) {
        *fault = errno == ENOENT || errno == ENOTDIR ? Fault::Missing : Fault::Unreadable;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        *fault = Fault::NotAFile;
        return std::nullopt;
    }
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        *fault = Fault::Unreadable;
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        *fault = Fault::NotAFile;
    } else if (static_cast<uintmax_t>(info.st_size) > limit) {
        *fault = Fault::TooLarge;
    } else {
        // Read to its end, which may have moved since: never past the limit.
        uint8_t chunk[65536];
        ssize_t n;
        while ((n = ::read(file, chunk, sizeof chunk)) > 0) {
            // Tested before the append, so `data` never outgrows the limit; a file of exactly
            // `limit` bytes passes. After the break `n` is still positive, so the fault set here
            // is not replaced below.
            if (data.size() + static_cast<size_t>(n) > limit) {
                *fault = Fault::TooLarge;
                break;
            }
            data.insert(data.end(), chunk, chunk + n);
        }
        if (n < 0) *fault = Fault::Unreadable;
    }
    // The branches above set a fault instead of returning, so that each of them reaches this
    // close.
    close(file);
    if (*fault != Fault::None) return std::nullopt;
    return data;
}

} // namespace stage
