// The desktop host: an SDL2 window with the GL renderer, sound through SDL2_mixer, and
// the fixed 60 Hz step driven by real time. Mouse and fingers become touches, keys and
// game controllers KeyControls' focus, presses and pause; minimising or leaving the
// window, or pausing, sends the game to the background.
#pragma once

#include "engine/core/touch.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/play_area.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace stage {

class Application;
struct ContextAttributes;
class QueuedAudio;
class DesktopHost;

struct DesktopOptions {
    Size visible; // the game's size
    Size window;  // the window's first size; none: the game's
    Fit fit = Fit::Letterbox;
    bool fullscreen = false;
    std::string assets;
    std::string title;            // of the view the window shows the game in
    std::string program;          // begins each line the host writes on standard error
    std::vector<uint8_t> iconPng; // the window's icon, a PNG file's bytes; none if empty
    // What the cover over a paused game shows (how to go on), a PNG file's bytes; none
    // if empty: the cover is a shade alone.
    std::vector<uint8_t> pauseCoverPng;
    // The sound effects at whose start every game controller gives a short rumble.
    std::vector<std::string> pulseSounds;
};

// Plays the game through the window instead of a person, a frame at a time.
class DesktopDriver {
public:
    virtual ~DesktopDriver() = default;
    // At the start of each frame, before the window's events are read. Returns how many
    // steps may run in this frame: negative for as many as are due.
    virtual long beginFrame(DesktopHost& host) = 0;
    virtual void stepsRan(long) {}
    // Once a frame has been drawn and shown.
    virtual void frameShown(DesktopHost&) {}
};

// Hears what reached the game and at which step (each takes effect in the step after):
// for a host that writes the play down.
class DesktopListener {
public:
    virtual ~DesktopListener() = default;
    virtual void touched(long step, TouchPhase phase, int id, Vec2 location) = 0;
    virtual void wentAway(long step) = 0;
    virtual void cameBack(long step) = 0;
    // The window has closed after `step` steps (or its display has gone: the process
    // ends once this returns).
    virtual void closed(long step) = 0;
    // Whether everything heard was kept; false makes run end with kExitFailedWhilePlaying.
    virtual bool kept() const { return true; }
};

// What run returns, as the program's exit code (2 is the program's own, for a command
// line it cannot use).
inline constexpr int kExitPlayed = 0;
inline constexpr int kExitFailedWhilePlaying = 1; // a shot, or what a listener writes
inline constexpr int kExitNoWindow = 3;           // no display here, or no GL context
inline constexpr int kExitDisplayLost = 4;        // the display went away during play

class DesktopHost {
public:
    DesktopHost();
    ~DesktopHost();
    // Opens the window, launches the game and runs until the window closes; returns one
    // of the exit codes above. A display that goes away ends the process at once, with
    // kExitDisplayLost.
    int run(Application& app, const DesktopOptions& options, DesktopDriver* driver = nullptr);
    void listen(DesktopListener* listener) { listener_ = listener; }
    // Whether run got as far as showing the window.
    bool windowShown() const { return windowShown_; }

    // For drivers. Touches go in as window events, in visible-area coordinates: touch 0
    // as the mouse, 1 at the middle as the space bar, others (and 1 anywhere else, as a
    // key's press on a button was) as fingers.
    void pushTouch(TouchPhase phase, int id, Vec2 location);
    // A key as a window event, by the name browsers give it ("Enter", "ArrowDown"...).
    void pushKey(const std::string& code, bool down, bool shift = false);
    // A game controller's button as a window event, by SDL's name for it ("a", "start",
    // "dpleft", "righttrigger").
    void pushPad(const std::string& button, bool down);
    // The host's own pause, as the keys and controllers make it.
    void setPaused(bool paused) { lifeCycle(FramePacer::Paused, paused); }
    void pushMinimise(bool minimised);
    // Saves the frame drawn at the end of this frame as a PNG: the game's play area, or
    // the whole window as it shows it (bars, focus ring and pause cover and all).
    void shotAfterDraw(std::string file, bool wholeWindow = false);
    void quit() { quit_ = true; }
    bool inBackground() const;
    bool paused() const;
    // The button the keys and controllers have the focus on; empty for none.
    const std::string& focused() const;
    const RenderStats& lastFrame() const { return renderer_.lastFrame(); }

private:
    struct Window;
    bool openSurface(const ContextAttributes& attributes, std::string* why);
    bool startRenderer(std::string* why);
    void startSound();
    void showIcon();
    void loop(DesktopDriver* driver);
    void handle(const SDL_Event& event);
    void lifeCycle(FramePacer::Reason reason, bool holds);
    void pulseAt(const std::string& sound);
    void buildOver();
    void deliver(TouchPhase phase, int id, Vec2 location);
    PixelRect inputArea() const;
    bool draw();
    int displayLost();
    void say(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    std::unique_ptr<Window> w_;
    DesktopOptions options_;
    gl::Api api_;
    GlRenderer renderer_;
    Frame frame_;   // the game's, and what the host draws over it
    Texture cover_; // what the pause cover shows; no pixels: nothing
    std::unique_ptr<QueuedAudio> audio_;
    DesktopListener* listener_ = nullptr;
    std::string pendingShot_;
    bool shotWhole_ = false;
    bool quit_ = false, minimised_ = false;
    bool soundStarted_ = false, windowShown_ = false;
    int shotFailures_ = 0;
};

} // namespace stage
