// The page around the game: the debug log on the browser's console, and events raised
// on the page's window for the page's own scripts to answer.
#pragma once

#include "engine/core/log.h"

#include <string>

namespace stage::web {

class ConsoleLog : public LogSink {
public:
    void line(const std::string& text) override;
    void system(const std::string& tag, const std::string& text) override;
};

// Dispatches a CustomEvent named `name` on the window; `detailJson`, a JSON text, becomes
// its detail (empty: null).
void raisePageEvent(const std::string& name, const std::string& detailJson = {});

} // namespace stage::web
