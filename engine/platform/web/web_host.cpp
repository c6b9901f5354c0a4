#include "engine/platform/web/web_host.h"

#include "engine/audio/audio_queue.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/core/texture_cache.h"
#include "engine/platform/control_names.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/host.h"
#include "engine/platform/host_overlay.h"
#include "engine/platform/json.h"
#include "engine/platform/key_controls.h"
#include "engine/platform/web/web_audio.h"
#include "engine/platform/web/web_files.h"
#include "engine/platform/web/web_page.h"
#include "engine/platform/web/web_pictures.h"
#include "engine/platform/web/web_touches.h"
#include "engine/render/gl/gl_renderer.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstring>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <functional>
#include <map>
#include <string_view>

extern "C" void stage_web_pulse(int milliseconds);

namespace stage::web {
namespace {

struct Page;
Page& page();
void followLifeCycle(FramePacer::Reason reason, bool holds);
void deliver(TouchPhase phase, int id, Vec2 at) {
    host::touch(phase, id, at);
}

struct Page {
    WebOptions options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    gl::Api gl;
    GlRenderer renderer;
    BrowserPictures pictures;
    AudioQueue audio; // in front of the options' engine: each sound waits for its file
    Frame frame;      // the game's, and the focus ring over it
    WebTouches touches{deliver};
    KeyControls keys{deliver, [](bool paused) { followLifeCycle(FramePacer::Paused, paused); },
                     [] { return page().pacer.holds(FramePacer::Paused); }};
    std::map<int, bool> padButtons; // gamepad index * 64 + button: pressed at the last look
    Vec2 mouseOffset{0, 0};         // client point minus canvas point, fixed at the press
    FramePacer pacer{[] {           // released with the first step back
        page().touches.releaseAll();
        page().keys.releaseAll();
    }};
    double lastFrame = -1; // ms; negative: the next frame only starts the clock
    bool looping = false;
    bool contextLost = false;
    bool waiting = false; // for a picture the running scene draws: no steps until it is in
    bool shown = false;   // a whole frame has been drawn
};

Page& page() {
    static Page p;
    return p;
}

const char* canvas() {
    return page().options.canvas.c_str();
}

// The WebGL functions the renderer uses, by name, as its loader table asks for them.
void* webGlFunction(const char* name) {
#define STAGE_WEB_GL_ENTRY(ret, function, params)                                                  \
    if (std::strcmp(name, "gl" #function) == 0) return reinterpret_cast<void*>(&gl##function);
    STAGE_GL_FUNCTIONS(STAGE_WEB_GL_ENTRY)
#undef STAGE_WEB_GL_ENTRY
    return nullptr;
}

long dueSteps(double now) {
    Page& p = page();
    const double seconds = p.lastFrame < 0 ? 0 : (now - p.lastFrame) / 1000;
    p.lastFrame = now;
    return p.pacer.due(seconds);
}

// The play area in the canvas's backing store, as the desktop host places it in a window.
PixelRect playAreaIn(int width, int height) {
    return playArea({float(width), float(height)}, page().options.visible, page().options.fit);
}

// The running scene into the frame's list; false while a picture it draws is still on
// its way (each asked for first).
bool buildFrame() {
    Page& p = page();
    Stage::shared().draw(p.frame.list);
    bool whole = true;
    for (const auto* batches : {&p.frame.list.beyondBatches(), &p.frame.list.batches()})
        for (const DrawBatch& batch : *batches)
            if (batch.texture && !batch.texture->gpuHandle && p.pictures.onItsWay(*batch.texture))
                whole = false;
    return whole;
}

// Whether the running scene waits for a picture. Once the first frame is up the page is
// told as the wait begins and ends (stage:waiting), so that it can say the game is loading.
void setWaiting(bool waiting) {
    Page& p = page();
    if (waiting == p.waiting) return;
    p.waiting = waiting;
    if (p.shown)
        raisePageEvent("stage:waiting", waiting ? "{\"waiting\":true}" : "{\"waiting\":false}");
}

// A frame with a picture still on its way is not drawn: the canvas keeps the last one, and
// the game takes no steps until it can be drawn whole (the loading screen stays up until
// the first one is). Nor is a frame that shows what the canvas shows: nothing is submitted
// in that animation frame, and the browser keeps the picture it has. A frame that changes
// part of it draws only that part: the drawing buffer keeps the rest.
void draw(bool stepped) {
    Page& p = page();
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(canvas(), &width, &height);
    const PixelRect area = playAreaIn(width, height);
    const FrameTarget target{width, height, area.x, area.y, area.width, area.height};
    const bool resized = !(target == p.pacer.shown().target);
    if (!(stepped || p.pacer.redrawWanted() || resized || p.waiting) || p.contextLost) return;
    setWaiting(!buildFrame());
    if (p.waiting) return;
    p.frame.target = target;
    // The focus ring over the frame; the pause cover is the page's.
    p.frame.over.clear();
    if (const auto ring = p.keys.ring()) focusRing(p.frame.over, *ring);
    const int visible[2] = {int(p.options.visible.width), int(p.options.visible.height)};
    const PixelBox box = p.pacer.mustDraw(p.frame, visible[0], visible[1]);
    if (box.empty()) return;
    p.renderer.setTarget(target);
    p.renderer.renderWithin(p.frame.list, visible[0], visible[1], box);
    if (!p.frame.over.batches().empty()) p.renderer.renderOver(p.frame.over);
    p.pacer.drawn(p.frame);
    if (!p.shown) {
        p.shown = true;
        raisePageEvent("stage:drawn");
    }
}

void followCanvas() {
    double cssWidth = 0, cssHeight = 0;
    int width = 0, height = 0;
    emscripten_get_element_css_size(canvas(), &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(canvas(), &width, &height);
    if (width <= 0 || height <= 0) return;
    const PixelRect area = playAreaIn(width, height);
    const float sx = float(cssWidth / width), sy = float(cssHeight / height);
    page().touches.setPlayArea({{area.x * sx, area.y * sy}, {area.width * sx, area.height * sy}},
                               page().options.visible);
}

// The gamepads' buttons, by the standard layout, as they changed since the last look.
void lookAtPads() {
    Page& p = page();
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        if (std::string_view(pad.mapping) != "standard") continue;
        for (int b = 0; b < std::min(pad.numButtons, 64); ++b) {
            const char* name = standardPadButton(b);
            bool& was = p.padButtons[i * 64 + b];
            if (!name || was == bool(pad.digitalButton[b])) continue;
            was = !was;
            p.keys.control(*padControl(name), was, padSource(i, b));
        }
    }
}

// Only a pause keeps the frames coming while the game is away: a gamepad's button may end it.
bool onlyPaused() {
    const Page& p = page();
    return p.pacer.holds(FramePacer::Paused) &&
           !(p.pacer.holds(FramePacer::Hidden) || p.pacer.holds(FramePacer::Held));
}

EM_BOOL frame(double now, void*) {
    Page& p = page();
    if (p.pacer.away() && !onlyPaused()) {
        p.looping = false;
        return EM_FALSE;
    }
    lookAtPads();
    followCanvas();
    p.audio.update();
    // While waiting, time does not move for the game: the due steps are let go.
    const long due = dueSteps(now);
    bool stepped = false;
    for (long n = 0; n < due && !p.waiting; ++n) {
        if (host::step()) {
            p.keys.stepped();
            stepped = true;
        }
        if (n + 1 < due) setWaiting(!buildFrame()); // a new screen before the steps caught up
    }
    draw(stepped);
    return EM_TRUE;
}

// Background while the page is hidden, held or paused; foreground when none of them.
void followLifeCycle(FramePacer::Reason reason, bool holds) {
    Page& p = page();
    if (reason == FramePacer::Paused && holds != p.pacer.holds(FramePacer::Paused))
        raisePageEvent(holds ? "stage:paused" : "stage:resumed");
    switch (p.pacer.setAway(reason, holds)) {
    case FramePacer::Turn::None: break;
    case FramePacer::Turn::WentAway: WebAudio::setInBackground(true); break;
    case FramePacer::Turn::CameBack:
        WebAudio::setInBackground(false);
        p.lastFrame = -1;
        break;
    }
    // Back, or only paused again (shown while paused): the frames come again.
    if (!p.looping && (!p.pacer.away() || onlyPaused())) {
        p.looping = true;
        emscripten_request_animation_frame_loop(frame, nullptr);
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    followLifeCycle(FramePacer::Hidden, e->hidden);
    return EM_FALSE;
}

TouchPhase touchPhase(int type) {
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: return TouchPhase::Began;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: return TouchPhase::Moved;
    case EMSCRIPTEN_EVENT_TOUCHEND: return TouchPhase::Ended;
    default: return TouchPhase::Cancelled;
    }
}

// Returning true keeps the browser from scrolling, zooming or making mouse events of it.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !page().keys.pointerDown())
        return EM_TRUE; // it ended the pause
    followCanvas();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            page().touches.finger(touchPhase(type), t.identifier,
                                  {float(t.targetX), float(t.targetY)});
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    Page& p = page();
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (e->movementX || e->movementY)) p.keys.pointerMoved();
    if (e->button != 0) return EM_FALSE;
    const Vec2 client{float(e->clientX), float(e->clientY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (!p.keys.pointerDown()) return EM_TRUE; // it ended the pause
        // Presses come from the canvas, moves and releases from the window (the pointer
        // may leave the canvas while held), so points are kept relative to the press.
        followCanvas();
        p.mouseOffset = {client.x - float(e->targetX), client.y - float(e->targetY)};
        p.touches.mouse(TouchPhase::Began, {float(e->targetX), float(e->targetY)});
        return EM_TRUE;
    }
    const Vec2 at{client.x - p.mouseOffset.x, client.y - p.mouseOffset.y};
    p.touches.mouse(type == EMSCRIPTEN_EVENT_MOUSEUP ? TouchPhase::Ended : TouchPhase::Moved, at);
    return EM_FALSE;
}

// Keys by their codes; the game's own are kept from the page (no scrolling, no moving the
// page's focus), other keys and the browser's shortcuts are left to it.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const auto control = keyControl(e->code, e->shiftKey);
    if (!control || (down && (e->ctrlKey || e->altKey || e->metaKey))) return EM_FALSE;
    Page& p = page();
    if (!e->repeat) {
        p.keys.control(*control, down, keySource(e->code));
    }
    return *control != KeyControls::Control::Other;
}

EM_BOOL onContextLost(int, const void*, void*) {
    page().contextLost = true;
    return EM_TRUE;
}

// Everything the context held is gone: the renderer starts afresh and every picture is
// uploaded again when it is next drawn.
EM_BOOL onContextRestored(int, const void*, void*) {
    Page& p = page();
    TextureCache::shared().forEach([](Texture& t, void*) { t.gpuHandle = 0; }, nullptr);
    std::string why;
    p.renderer = GlRenderer();
    if (!p.renderer.init(p.gl, &why)) {
        log("web host: %s", why.c_str());
        return EM_TRUE;
    }
    p.renderer.setUploader(&p.pictures);
    p.contextLost = false;
    p.pacer.redraw();
    return EM_TRUE;
}

void fail(const std::string& why) {
    log("web host: %s", why.c_str());
    raisePageEvent("stage:failed", "{\"reason\":" + jsonString(why) + "}");
}

// The canvas is opaque and has no depth or stencil buffer, whatever the application asks
// for: the renderer draws in order with blending alone and uses neither, and each would
// cost a buffer the size of the canvas. The colours are 8 bits a channel. The drawing
// buffer keeps its contents from frame to frame, so a frame that changes a part of the
// picture draws only that part.
bool makeContext(const ContextAttributes&) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = EM_FALSE;
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.preserveDrawingBuffer = EM_TRUE;
    a.enableExtensionsByDefault = EM_FALSE; // the renderer is WebGL 1 alone
    a.majorVersion = 1;
    a.minorVersion = 0;
    Page& p = page();
    p.context = emscripten_webgl_create_context(canvas(), &a);
    if (p.context <= 0 ||
        emscripten_webgl_make_context_current(p.context) != EMSCRIPTEN_RESULT_SUCCESS) {
        fail("no WebGL");
        return false;
    }
    std::string why;
    if (!gl::load(p.gl, webGlFunction, &why) || !p.renderer.init(p.gl, &why)) {
        fail(why);
        return false;
    }
    p.renderer.setUploader(&p.pictures);
    return true;
}

void listen() {
    const char* c = canvas();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(c, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(c, nullptr, EM_TRUE, onContextRestored);
}

} // namespace

FrameCounts frameCounts() {
    return {page().pacer.framesDrawn(), page().pacer.framesUnchanged()};
}

bool run(Application& app, const WebOptions& options) {
    Page& p = page();
    p.options = options;
    HostConfig config;
    config.visibleSize = options.visible;
    config.assets = options.assets;
    if (options.audio) {
        p.audio.use(
            *options.audio, [](const std::string& file) { return !fileOnItsWay(file); },
            [] { return Stage::shared().seconds(); });
        p.audio.watchEffects([](const std::string& file) {
            const auto& pulses = page().options.pulseSounds;
            if (std::find(pulses.begin(), pulses.end(), file) != pulses.end()) stage_web_pulse(200);
        });
        config.audio = &p.audio;
    }
    config.log = options.log;
    config.createSurface = makeContext;
    config.title = options.title;
    // The browser decodes the pictures, off the main thread, and WebGL takes them from its
    // copy: the module's memory never holds their pixels.
    config.textureMaker = BrowserPictures::make;
    if (!host::launch(app, config)) return false; // no WebGL, or a renderer it cannot run
    listen();
    EmscriptenVisibilityChangeEvent visibility{};
    emscripten_get_visibility_status(&visibility);
    p.looping = true;
    emscripten_request_animation_frame_loop(frame, nullptr);
    followLifeCycle(FramePacer::Hidden, visibility.hidden);
    return true;
}

const KeyControls& keyControls() {
    return page().keys;
}

bool paused() {
    return page().pacer.holds(FramePacer::Paused);
}

} // namespace stage::web

extern "C" EMSCRIPTEN_KEEPALIVE void stage_web_hold(int held) {
    stage::web::followLifeCycle(stage::FramePacer::Held, held != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void stage_web_pause(int paused) {
    stage::web::followLifeCycle(stage::FramePacer::Paused, paused != 0);
}
