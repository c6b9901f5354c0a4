// The game's files as the page delivers them while the game runs (web_files.js): the
// pictures stay with the browser, which decodes them (web_pictures.h); sounds reach the
// module's file system as they arrive; every other file is there before the program
// starts.
#pragma once

#include <string>

namespace stage::web {

// A file the page delivers that has not reached the module's file system yet; asks the
// page for it first.
bool fileOnItsWay(const std::string& name);

} // namespace stage::web
