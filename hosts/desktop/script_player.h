// Plays a script of the headless runner in the window: touches go in as window events,
// background and foreground as the window being minimised and restored, steps run at
// the real 60 a second (while the game is away, they count real time), and a shot
// saves the frame the window shows. So a recorded play can be watched, and the desktop
// game tested, with the same scripts as the headless game.
#pragma once

#include "engine/platform/sdl2/desktop_host.h"
#include "hosts/desktop/play_recording.h"
#include "hosts/headless/script_reader.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class ScriptPlayer : public stage::DesktopDriver {
public:
    // Reads the whole script; an error names its line.
    bool load(std::istream& in, std::string* error);
    // The size the script asks for before its first step, if any.
    std::optional<stage::Size> size() const { return size_; }
    void setQuitWhenDone(bool quit) { quitWhenDone_ = quit; }
    // Where the states the script sets and the screens it opens are written down.
    void recordInto(PlayRecording* recording) { recording_ = recording; }
    bool done() const { return next_ >= commands_.size() && pending_ == 0; }

    long beginFrame(stage::DesktopHost& host) override;
    void stepsRan(long n) override;

private:
    std::vector<headless::Command> commands_;
    std::optional<stage::Size> size_;
    size_t next_ = 0;
    long pending_ = 0;
    PlayRecording* recording_ = nullptr;
    bool quitWhenDone_ = false;
    bool away_ = false; // minimised by the script
};

} // namespace desktop
