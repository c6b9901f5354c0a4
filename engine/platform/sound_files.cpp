/*
 * Lets a sound through by existence and size, and keeps the names already reported so that a
 * repeated request logs once.
 */
#include "engine/platform/sound_files.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

#include <set>
#include <sys/stat.h>

namespace stage {

namespace {
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}
} // namespace

bool checkSoundFile(const std::string& file) {
    struct stat info {};
    const bool exists = Files::exists(file) && stat(Files::pathOf(file).c_str(), &info) == 0;
    // The limit itself passes: 8388608 bytes are accepted, 8388609 refused.
    if (exists && size_t(info.st_size) <= kSoundFileLimit) return true;
    // A name already in the set is still refused, only without a second line in the log.
    if (!reported().insert(file).second) return false;
    if (exists)
        log("sound too big: %s (%lld bytes; at most %zu)", file.c_str(),
            static_cast<long long>(info.st_size), kSoundFileLimit);
    else
        log("missing sound: %s", file.c_str());
    return false;
}

void forgetSoundChecks() {
    reported().clear();
}

} // namespace stage
