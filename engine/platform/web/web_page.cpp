/*
 * Passes the log's text and the page's events to C-linkage functions as null-terminated strings,
 * each pointer borrowed from a std::string that lives until the call returns.
 */
#include "engine/platform/web/web_page.h"

extern "C" {
void stage_web_log(const char* text);
void stage_web_system_log(const char* tag, const char* text);
void stage_web_raise_event(const char* name, const char* detail);
}

namespace stage::web {

void ConsoleLog::line(const std::string& text) {
    stage_web_log(text.c_str());
}

void ConsoleLog::system(const std::string& tag, const std::string& text) {
    stage_web_system_log(tag.c_str(), text.c_str());
}

void raisePageEvent(const std::string& name, const std::string& detailJson) {
    stage_web_raise_event(name.c_str(), detailJson.c_str());
}

} // namespace stage::web
