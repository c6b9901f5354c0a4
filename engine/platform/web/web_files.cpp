/*
 * Asks the page's script about a file and turns its integer answer into a bool.
 */
#include "engine/platform/web/web_files.h"

extern "C" int stage_web_file_on_its_way(const char* name);

namespace stage::web {

bool fileOnItsWay(const std::string& name) {
    return stage_web_file_on_its_way(name.c_str()) != 0;
}

} // namespace stage::web
