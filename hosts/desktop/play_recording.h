// --record: the play in the window written down as a script of the headless runner.
#pragma once

#include "engine/platform/sdl2/desktop_host.h"
#include "hosts/headless/script_writer.h"

#include <fstream>
#include <optional>
#include <string>

namespace desktop {

class PlayRecording : public stage::DesktopListener {
public:
    // False, with nothing written, when the file cannot be opened for writing.
    bool open(const std::string& file, stage::Size visible);

    void touched(long step, stage::TouchPhase phase, int id, stage::Vec2 location) override;
    void wentAway(long step) override;
    void cameBack(long step) override;
    void closed(long step) override;
    // False when a line could not be written, or the file not closed whole.
    bool kept() const override;
    // What a played script did besides touches and trips away.
    void stateSet(long step, const std::string& name, long value);
    void screenOpened(long step, const std::string& screen);

private:
    std::ofstream file_;
    std::optional<headless::ScriptWriter> writer_;
    bool closedWhole_ = false;
};

} // namespace desktop
