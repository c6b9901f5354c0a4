// SDL's keys and game controllers as the controls of KeyControls: keys by the names
// browsers give them, each controller opened as it is plugged in, its buttons by SDL's
// names and its right trigger as a button; and a short rumble on every controller, for
// the host's pulse.
#pragma once

#include "engine/platform/key_controls.h"

#include <cstdint>
#include <map>
#include <string_view>

union SDL_Event;
struct _SDL_GameController;

namespace stage {

class KeyInput {
public:
    explicit KeyInput(KeyControls& keys) : keys_(keys) {}
    ~KeyInput();
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;

    // SDL's game controllers, from now on: those plugged in already come as events.
    void startPads();
    // Returns whether the event was a key's or a controller's, and so handled.
    bool handle(const SDL_Event& event);
    void rumble();
    size_t pads() const { return pads_.size(); }
    // The key of a name browsers give keys, for drivers that play through window events.
    static int32_t keyOf(std::string_view code);

private:
    KeyControls& keys_;
    std::map<int, _SDL_GameController*> pads_; // by joystick instance
    std::map<int, bool> triggerDown_;
};

} // namespace stage
