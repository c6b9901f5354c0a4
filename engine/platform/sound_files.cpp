#include "engine/platform/sound_files.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

#include <set>

namespace stage {

namespace {
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}
} // namespace

bool checkSoundFile(const std::string& file) {
    if (Files::exists(file)) return true;
    if (reported().insert(file).second) log("missing sound: %s", file.c_str());
    return false;
}

void forgetSoundChecks() {
    reported().clear();
}

} // namespace stage
