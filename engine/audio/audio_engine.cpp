/*
 * Tells whether a sound file exists, and logs each missing name only the first time it is asked
 * for.
 */
#include "engine/audio/audio_engine.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

#include <set>

namespace stage {

bool checkSoundFile(const std::string& file) {
    if (Files::exists(file)) return true;
    static std::set<std::string> reported;
    if (reported.insert(file).second) log("missing sound: %s", file.c_str());
    return false;
}

} // namespace stage
