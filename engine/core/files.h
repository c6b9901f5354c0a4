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
    // Refuses files above `limit` bytes, so a stray huge file cannot exhaust memory.
    static std::optional<std::vector<uint8_t>> read(const std::string& name,
                                                    size_t limit = 64u << 20);
};

} // namespace stage
