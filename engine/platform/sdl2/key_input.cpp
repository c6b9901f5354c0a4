/*
 * Turns SDL's key, button and trigger events into presses and releases on a shared KeyControls. A
 * key goes from its SDL code through the name table to a control, a pad button through SDL's own
 * name for it, and each is reported with a number for its source. Pads are opened and closed by
 * SDL's device events, so startPads must have run and events must reach handle before a pad can
 * act or rumble.
 */
#include "engine/platform/sdl2/key_input.h"

#include "engine/platform/control_names.h"

#include <SDL.h>
#include <string_view>
#include <utility>

namespace stage {

namespace {

// The keys the controls name, and the modifiers, by the names browsers give them.
constexpr std::pair<SDL_Keycode, std::string_view> kCodes[] = {
    {SDLK_RIGHT, "ArrowRight"},
    {SDLK_LEFT, "ArrowLeft"},
    {SDLK_UP, "ArrowUp"},
    {SDLK_DOWN, "ArrowDown"},
    {SDLK_TAB, "Tab"},
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "NumpadEnter"},
    {SDLK_SPACE, "Space"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_p, "KeyP"},
    {SDLK_LSHIFT, "ShiftLeft"},
    {SDLK_RSHIFT, "ShiftRight"},
    {SDLK_LCTRL, "ControlLeft"},
    {SDLK_RCTRL, "ControlRight"},
    {SDLK_LALT, "AltLeft"},
    {SDLK_RALT, "AltRight"},
    {SDLK_LGUI, "MetaLeft"},
    {SDLK_RGUI, "MetaRight"},
};

std::string_view codeOf(SDL_Keycode key) {
    for (const auto& [sdl, code] : kCodes)
        if (sdl == key) return code;
    return ""; // another key
}

// The right trigger is pressed past half way, and let go below a quarter.
constexpr Sint16 kTriggerDown = 16384, kTriggerUp = 8192;

} // namespace

// The table is searched first, then a letter is worked out: SDL's letter codes are lower-case
// ASCII, so "KeyB" gives 'B' - 'A' + 'a' = 'b'.
int32_t KeyInput::keyOf(std::string_view code) {
    for (const auto& [sdl, name] : kCodes)
        if (name == code) return sdl;
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return SDL_Keycode(code[3] - 'A' + 'a');
    return SDLK_F1; // a key that is none of the controls'
}

KeyInput::~KeyInput() {
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void KeyInput::startPads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_Log("no game controllers: %s", SDL_GetError());
}

bool KeyInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Only presses are dropped for a modifier: a release goes through, so a key held before
        // Control went down is not left stuck.
        const bool down = e.type == SDL_KEYDOWN;
        // A key pressed with Control, Alt or the system key is the desktop's shortcut.
        if (e.key.repeat || (down && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))))
            return true;
        const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (const auto control = keyControl(codeOf(e.key.keysym.sym), shift))
            keys_.control(*control, down, int(e.key.keysym.sym)); // key codes: never negative
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, but on removal and in input events an instance id, so
        // the pad is stored under that id.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto found = pads_.find(e.cdevice.which); found != pads_.end()) {
            SDL_GameControllerClose(found->second);
            pads_.erase(found);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto button = SDL_GameControllerButton(e.cbutton.button);
        const char* name = SDL_GameControllerGetStringForButton(button);
        if (const auto control = padControl(name ? name : ""))
            keys_.control(*control, e.type == SDL_CONTROLLERBUTTONDOWN,
                          padSource(int(e.cbutton.which), e.cbutton.button));
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return true;
        bool& down = triggerDown_[e.caxis.which];
        // The threshold depends on the present state: at 10000 a trigger stays as it is, up or
        // down; 16384 presses it and 8191 lets it go.
        if (down == (e.caxis.value >= (down ? kTriggerUp : kTriggerDown))) return true;
        down = !down;
        // BUTTON_MAX is a number no real button has, so the trigger gets a source of its own.
        // padControl must know "righttrigger", as its answer is dereferenced.
        keys_.control(*padControl("righttrigger"), down,
                      padSource(int(e.caxis.which), SDL_CONTROLLER_BUTTON_MAX));
        return true;
    }
    default: return false;
    }
}

void KeyInput::rumble() {
    for (const auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, 0x8000, 0xffff, 200);
}

} // namespace stage
