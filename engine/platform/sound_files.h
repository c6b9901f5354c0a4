// The sound files the hosts' audio engines are asked for, by name in the assets folder.
#pragma once

#include <string>

namespace stage {

// Whether the file exists; logs one line the first time a file is asked for that does not.
bool checkSoundFile(const std::string& file);
// Forgets which sounds were reported missing, for a host that launches again.
void forgetSoundChecks();

} // namespace stage
