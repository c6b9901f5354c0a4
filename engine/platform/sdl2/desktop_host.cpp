#include "engine/platform/sdl2/desktop_host.h"

#include "engine/audio/queued_audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/host.h"
#include "engine/platform/host_overlay.h"
#include "engine/platform/key_controls.h"
#include "engine/platform/sdl2/display_loss.h"
#include "engine/platform/sdl2/frame_textures.h"
#include "engine/platform/sdl2/gl_window.h"
#include "engine/platform/sdl2/key_input.h"
#include "engine/platform/sdl2/sound_device.h"
#include "engine/platform/sdl2/sound_loader.h"
#include "engine/platform/sdl2/touch_input.h"
#include "engine/render/png.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <future>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace stage {

struct DesktopHost::Window {
    explicit Window(DesktopHost& host)
        : input([&host](TouchPhase p, int id, Vec2 at) { host.deliver(p, id, at); }),
          keys([&host](TouchPhase p, int id, Vec2 at) { host.deliver(p, id, at); },
               [&host](bool paused) { host.lifeCycle(FramePacer::Paused, paused); },
               [this] { return pacer.holds(FramePacer::Paused); }),
          keyInput(keys), pacer([this] {
              input.releaseAll();
              keys.releaseAll();
          }) {}
    GlWindow gl;
    TouchInput input;
    KeyControls keys;
    KeyInput keyInput;
    FramePacer pacer;
};

namespace {
double now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

const char* musicState(const QueuedAudio& audio) {
    if (!audio.engine()) return "waiting for the sound device";
    const auto* device = dynamic_cast<const SoundDevice*>(audio.engine());
    if (!device) return "silent";
    if (!device->musicPlaying()) return "not started";
    return device->musicPaused() ? "paused" : "playing";
}

// A finger, or a mouse button (SDL's copies of fingers aside), going down.
bool startsPointer(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN ||
           (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID);
}
bool movesMouse(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID &&
           (e.motion.xrel != 0 || e.motion.yrel != 0);
}
} // namespace

DesktopHost::DesktopHost() : w_(std::make_unique<Window>(*this)) {}

// The GL context and SDL stay up to the end of the process: unloading Mesa's driver
// early leaves leak checkers with reports they cannot name.
DesktopHost::~DesktopHost() = default;

void DesktopHost::say(const char* format, ...) const {
    std::fprintf(stderr, "%s: ", options_.program.c_str());
    va_list values;
    va_start(values, format);
    std::vfprintf(stderr, format, values);
    va_end(values);
    std::fputc('\n', stderr);
}

PixelRect DesktopHost::inputArea() const {
    return playArea(w_->gl.windowSize(), options_.visible, options_.fit);
}

void DesktopHost::deliver(TouchPhase phase, int id, Vec2 location) {
    host::touch(phase, id, location);
    if (listener_) listener_->touched(Stage::shared().step(), phase, id, location);
}

void DesktopHost::lifeCycle(FramePacer::Reason reason, bool holds) {
    if (reason == FramePacer::Minimised) minimised_ = holds;
    if (reason == FramePacer::Paused && holds != paused()) {
        say("%s at step %ld", holds ? "paused" : "going on", Stage::shared().step());
        w_->pacer.redraw(); // the cover comes or goes
    }
    const long step = Stage::shared().step();
    const auto* device = dynamic_cast<const SoundDevice*>(audio_->engine());
    switch (w_->pacer.setAway(reason, holds)) {
    case FramePacer::Turn::None: return;
    case FramePacer::Turn::WentAway:
        if (listener_) listener_->wentAway(step);
        say("background at step %ld: frame loop %s, music %s, %d effects sounding", step,
            Stage::shared().frameLoopRunning() ? "running" : "stopped", musicState(*audio_),
            device ? device->effectsPlaying() : 0);
        return;
    case FramePacer::Turn::CameBack:
        if (listener_) listener_->cameBack(step);
        say("foreground at step %ld: frame loop %s, music %s", step,
            Stage::shared().frameLoopRunning() ? "running" : "stopped", musicState(*audio_));
        return;
    }
}

void DesktopHost::pulseAt(const std::string& sound) {
    const auto& pulses = options_.pulseSounds;
    if (std::find(pulses.begin(), pulses.end(), sound) != pulses.end()) w_->keyInput.rumble();
}

void DesktopHost::handle(const SDL_Event& e) {
    if (startsPointer(e) && !w_->keys.pointerDown()) return; // it ended the pause
    if (movesMouse(e)) w_->keys.pointerMoved();
    if (w_->input.handle(e, inputArea(), w_->gl.windowSize(), options_.visible)) return;
    // F11 is the window's, and no key of the game's.
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F11) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) w_->gl.toggleFullscreen();
        return;
    }
    // A ring that moves is drawn with the next step: it is part of the frame compared.
    if (w_->keyInput.handle(e)) return;
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: lifeCycle(FramePacer::Minimised, true); break;
    case SDL_APP_DIDENTERFOREGROUND: lifeCycle(FramePacer::Minimised, false); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: lifeCycle(FramePacer::Minimised, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: lifeCycle(FramePacer::Minimised, false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: lifeCycle(FramePacer::Unfocused, true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: lifeCycle(FramePacer::Unfocused, false); break;
        default: break;
        }
        w_->pacer.redraw();
        break;
    default: break;
    }
}

bool DesktopHost::inBackground() const {
    return w_->pacer.away();
}

bool DesktopHost::paused() const {
    return w_->pacer.holds(FramePacer::Paused);
}

const std::string& DesktopHost::focused() const {
    return w_->keys.focused();
}

void DesktopHost::pushKey(const std::string& code, bool down, bool shift) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = KeyInput::keyOf(code);
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&e);
}

void DesktopHost::pushPad(const std::string& button, bool down) {
    SDL_Event e{};
    if (button == "righttrigger") {
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        e.caxis.value = down ? SDL_JOYSTICK_AXIS_MAX : 0;
    } else {
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(SDL_GameControllerGetButtonFromString(button.c_str()));
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

void DesktopHost::pushTouch(TouchPhase phase, int id, Vec2 location) {
    const Vec2 at = toWindow(location, inputArea(), options_.visible);
    SDL_Event e{};
    const Size visible = options_.visible;
    if (id == KeyControls::kFinger && location == Vec2{visible.width / 2, visible.height / 2}) {
        if (phase == TouchPhase::Moved) return; // the space bar's finger stays at the middle
        e.type = phase == TouchPhase::Began ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = SDLK_SPACE;
    } else if (id == TouchInput::kMouse) {
        if (phase == TouchPhase::Moved) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = int(std::lround(at.x));
            e.motion.y = int(std::lround(at.y));
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.type = phase == TouchPhase::Began ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = phase == TouchPhase::Began ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = int(std::lround(at.x));
            e.button.y = int(std::lround(at.y));
        }
    } else {
        const Size window = w_->gl.windowSize();
        e.type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
                 : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                              : SDL_FINGERUP;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = window.width > 0 ? at.x / window.width : 0;
        e.tfinger.y = window.height > 0 ? at.y / window.height : 0;
    }
    SDL_PushEvent(&e);
}

void DesktopHost::pushMinimise(bool minimised) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w_->gl.handle());
    e.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
}

void DesktopHost::shotAfterDraw(std::string file, bool wholeWindow) {
    pendingShot_ = std::move(file);
    shotWhole_ = wholeWindow;
}

// What the host draws over the game's frame: the focus ring, and the cover of a pause.
void DesktopHost::buildOver() {
    DrawList& over = frame_.over;
    over.clear();
    if (const auto box = w_->keys.ring()) focusRing(over, *box);
    if (paused()) {
        if (cover_.pixels.empty() && !options_.pauseCoverPng.empty()) {
            std::string why;
            if (auto picture = decodePngTexture("the pause cover", options_.pauseCoverPng, &why))
                cover_ = std::move(*picture);
            else
                say("the pause cover shows nothing: %s", why.c_str());
            options_.pauseCoverPng.clear(); // decoded once, or given up on
        }
        pauseCover(over, options_.visible, cover_);
    }
}

// Returns whether the frame was drawn: one that shows what the window shows already is
// not (unless a shot wants it), and the window keeps its picture.
bool DesktopHost::draw() {
    // No frame at a size the driver may not survive; the window is on its way back.
    if (w_->gl.holdToMaximum()) return false;
    Stage::shared().draw(frame_.list);
    const Size fb = w_->gl.framebufferSize();
    const PixelRect area = playArea(fb, options_.visible, options_.fit);
    frame_.target = {int(std::lround(fb.width)),
                     int(std::lround(fb.height)),
                     area.x,
                     area.y,
                     area.width,
                     area.height};
    buildOver();
    const int width = int(std::lround(options_.visible.width));
    const int height = int(std::lround(options_.visible.height));
    // The window's back buffer is not kept from one frame to the next: a frame that
    // changes anything is drawn whole.
    if (w_->pacer.mustDraw(frame_, width, height).empty() && pendingShot_.empty()) return false;
    decodeNewTextures(frame_.list);
    renderer_.setTarget(frame_.target);
    renderer_.render(frame_.list, width, height);
    // The game's own frame is shot before anything is drawn over it.
    const Image shot = pendingShot_.empty() || shotWhole_ ? Image() : renderer_.readPixels();
    if (!frame_.over.batches().empty()) renderer_.renderOver(frame_.over);
    if (!pendingShot_.empty()) {
        std::string why;
        if (!savePng(shotWhole_ ? renderer_.readTarget() : shot, pendingShot_, &why)) {
            say("cannot save %s: %s", pendingShot_.c_str(), why.c_str());
            ++shotFailures_;
        }
        pendingShot_.clear();
    }
    w_->gl.swap();
    w_->pacer.drawn(frame_);
    return true;
}

bool DesktopHost::openSurface(const ContextAttributes& attributes, std::string* why) {
    const Size window = options_.window.width > 0 ? options_.window : options_.visible;
    if (!w_->gl.open(window, attributes, options_.fullscreen, why) || !w_->gl.loadGl(api_, why))
        return false;
    auto text = [&](gl::GLenum name) {
        const unsigned char* value = api_.GetString(name);
        return value ? reinterpret_cast<const char*>(value) : "?";
    };
    say("%s; %s; %s", w_->gl.description().c_str(), text(gl::kRenderer), text(gl::kVersion));
    if (!w_->gl.fitNote().empty()) say("%s", w_->gl.fitNote().c_str());
    return true;
}

// The renderer compiles its shaders while the textures of the launched game's first frame
// decode: some 10 ms that the first frame no longer spends on one after the other. The
// main thread draws nothing and touches no texture meanwhile.
bool DesktopHost::startRenderer(std::string* why) {
    Stage::shared().draw(frame_.list);
    auto decoding = std::async(std::launch::async, [this] { decodeNewTextures(frame_.list); });
    const bool ready = renderer_.init(api_, why);
    decoding.wait();
    return ready;
}

// The sound opens on a thread of its own once the first frame is on the screen: loading
// its library alongside would slow that frame's decoding by some 13 ms (the threads share
// the process's memory map), and opening a device can take a tenth of a second. SDL's
// subsystems start on this thread, and by now none of SDL's settings change while the
// device opens.
void DesktopHost::startSound() {
    soundStarted_ = true;
    if (startSdlAudio())
        audio_->open([] { return openSound(); }, QueuedAudio::kPatience,
                     [] {
                         log("no sound device (none opened within %lld s): the game runs silent",
                             static_cast<long long>(QueuedAudio::kPatience.count() / 1000));
                     });
    else
        audio_->open([] { return std::unique_ptr<AudioEngine>(); });
}

// After the first frame, as the sound: the icon is no part of it.
void DesktopHost::showIcon() {
    if (options_.iconPng.empty()) return;
    std::string why;
    const auto icon = decodePngTexture("the window's icon", options_.iconPng, &why);
    SDL_Surface* surface = icon ? SDL_CreateRGBSurfaceWithFormatFrom(
                                      const_cast<uint8_t*>(icon->pixels.data()), icon->width,
                                      icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32)
                                : nullptr;
    if (!surface) {
        say("the window has no icon: %s", icon ? SDL_GetError() : why.c_str());
        return;
    }
    SDL_SetWindowIcon(w_->gl.handle(), surface);
    SDL_FreeSurface(surface);
}

void DesktopHost::loop(DesktopDriver* driver) {
    FramePacer& pacer = w_->pacer;
    double last = now();
    while (!quit_) {
        audio_->update(); // what the game played while the sound device was opening
        const long allowance = driver ? driver->beginFrame(*this) : -1;
        SDL_Event e;
        // Away from the screen, the loop waits on the window instead of spinning.
        if (!Stage::shared().frameLoopRunning() && (!pacer.redrawWanted() || minimised_) &&
            pendingShot_.empty() && SDL_WaitEventTimeout(&e, 16))
            handle(e);
        while (SDL_PollEvent(&e)) handle(e);
        if (quit_) break;
        const double t = now();
        const double elapsed = t - last;
        last = t;
        long due = pacer.due(elapsed);
        if (allowance >= 0) due = std::min(due, allowance);
        long ran = 0;
        for (; ran < due && host::step(); ++ran) w_->keys.stepped();
        if (driver) driver->stepsRan(ran);
        const bool drawn =
            (ran > 0 || (pacer.redrawWanted() && !minimised_) || !pendingShot_.empty()) && draw();
        if (drawn) {
            if (driver) driver->frameShown(*this);
            if (!soundStarted_) {
                startSound();
                showIcon();
                w_->keyInput.startPads();
            }
        } else if (Stage::shared().frameLoopRunning()) {
            // The frame limiter, for drivers that do not honour vsync.
            const double wait = pacer.untilNextStep();
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
        }
    }
}

// Every step the game ran was played: the listener hears them all, as at a close.
int DesktopHost::displayLost() {
    const long step = Stage::shared().step();
    if (listener_) listener_->closed(step);
    say("the display went away at step %ld: its X server closed the connection", step);
    return kExitDisplayLost;
}

int DesktopHost::run(Application& app, const DesktopOptions& options, DesktopDriver* driver) {
    options_ = options;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); // the mouse is no finger of its own
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    audio_ = std::make_unique<QueuedAudio>();
    audio_->watchEffects([this](const std::string& sound) { pulseAt(sound); });
#ifdef __GLIBC__
    // A page's decoding buffers (up to 12 MB) are mapped and given back when freed. By
    // default the allocator raises this threshold to the size of the first one freed and
    // keeps the later ones in a heap that only grows: 6 MB more at the peak.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif

    HostConfig config;
    config.visibleSize = options.visible;
    config.assets = options.assets;
    config.audio = audio_.get();
    config.title = options.title;
    // Pictures are decoded when first drawn, and the renderer lets go of the pixels once
    // they are uploaded: pictures a game never shows cost nothing, the others once.
    config.deferPixels = true;
    std::string why;
    config.createSurface = [&](const ContextAttributes& attributes) {
        return openSurface(attributes, &why);
    };
    const bool launched = host::launch(app, config);
    if (!launched || !startRenderer(&why)) {
        if (!why.empty()) {
            say("cannot open a window: %s", why.c_str());
        } else {
            say("the game did not launch");
        }
        host::shutdown();
        return kExitNoWindow;
    }
    const View* view = Stage::shared().view();
    const std::string title = view ? view->title : options.title;
    w_->gl.setTitle(title);
    w_->gl.show();
    windowShown_ = true;
    watchForDisplayLoss(w_->gl.handle(), [this] { return displayLost(); });
    const Size shown = w_->gl.windowSize();
    say("window \"%s\" %.0fx%.0f, game %.0fx%.0f", title.c_str(), double(shown.width),
        double(shown.height), double(options.visible.width), double(options.visible.height));

    loop(driver);
    if (listener_) listener_->closed(Stage::shared().step());
    say("ran %ld steps; drew %ld frames and left %ld unchanged ones undrawn; the last frame "
        "took %d draw calls; %ld pictures uploaded",
        Stage::shared().step(), w_->pacer.framesDrawn(), w_->pacer.framesUnchanged(),
        renderer_.lastFrame().drawCalls, renderer_.totalUploads());
    host::shutdown();
    audio_.reset();
    return shotFailures_ || (listener_ && !listener_->kept()) ? kExitFailedWhilePlaying
                                                              : kExitPlayed;
}

} // namespace stage
