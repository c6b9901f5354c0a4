/*
 * Looks up and reads files below one root folder, which starts as the current directory. exists()
 * is the gate: it reports the name to the watcher, refuses names that leave the folder and accepts
 * regular files only. read() passes through it, so the same rules and the same report apply to
 * both.
 */
#include "engine/core/files.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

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

bool Files::leavesFolder(const std::string& name) {
    if (!name.empty() && name[0] == '/') return true;
    for (size_t start = 0; start <= name.size();) {
        // The last part has no slash after it, so its end is the name's size; start then becomes
        // size + 1 and the loop ends. "a/../b" is caught at its second part, while "a..b" is one
        // harmless part.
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
    // Told before any check, so the watcher also hears names that are refused or not found.
    if (lookupWatcher()) lookupWatcher()(name);
    if (leavesFolder(name)) return false;
    struct stat info {};
    return stat(pathOf(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<uint8_t>> Files::read(const std::string& name, size_t limit) {
    if (!exists(name)) return std::nullopt;
    std::FILE* file = std::fopen(pathOf(name).c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        // Checked before the chunk is added, so data never grows past the limit; a file of exactly
        // `limit` bytes is still accepted.
        if (data.size() + n > limit) {
            std::fclose(file);
            return std::nullopt;
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    std::fclose(file);
    return data;
}

} // namespace stage
