// Reads asset files by name from the folder the host names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class Files {
public:
    static void setRoot(std::string root);
    static const std::string& root();
    static std::string pathOf(const std::string& name);
    // Whether a file of that name is in the folder. A name that leads out of it is
    // refused, here and by read.
    static bool exists(const std::string& name);
    // An absolute name, or one with a `..` part, as a picture table or a particle file
    // might hold.
    static bool leavesFolder(const std::string& name);
    // Hears the name of every file looked up, for tools that list what a run asks for.
    static void watchLookups(std::function<void(const std::string& name)> watcher);
    // Files above this are refused, so that a stray huge file cannot exhaust memory.
    static constexpr size_t kFileLimit = 64u << 20;
    static std::optional<std::vector<uint8_t>> read(const std::string& name,
                                                    size_t limit = kFileLimit);

    // Why a file could not be read.
    enum class Fault { None, Missing, NotAFile, TooLarge, Unreadable };
    // Reads a file by its own path, as `read` reads one of the folder: a regular file only
    // (a FIFO, a device or a socket could block, or never end), at most `limit` bytes.
    static std::optional<std::vector<uint8_t>> readPath(const std::string& path, size_t limit,
                                                        Fault* fault = nullptr);
};

} // namespace stage
