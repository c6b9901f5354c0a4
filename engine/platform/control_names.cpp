/*
 * Looks up key and gamepad names in constant tables to find the control each stands for, and turns
 * keys and buttons into the source numbers that tell held inputs apart. The pad table serves both
 * directions: a row's position is the button's index, so moving a row changes what
 * standardPadButton and standardPadIndex answer.
 */
#include "engine/platform/control_names.h"

#include <array>
#include <functional>
#include <utility>

namespace stage {

using Control = KeyControls::Control;

namespace {

// In the order browsers number them.
constexpr std::array<std::pair<const char*, Control>, 17> kPadButtons = {{
    {"a", Control::Press},
    {"b", Control::Other},
    {"x", Control::Other},
    {"y", Control::Other},
    {"leftshoulder", Control::Previous},
    {"rightshoulder", Control::Next},
    {"lefttrigger", Control::Other},
    {"righttrigger", Control::Hold},
    {"back", Control::Other},
    {"start", Control::Pause},
    {"leftstick", Control::Other},
    {"rightstick", Control::Other},
    {"dpup", Control::Previous},
    {"dpdown", Control::Next},
    {"dpleft", Control::Previous},
    {"dpright", Control::Next},
    {"guide", Control::Other},
}};

} // namespace

std::optional<Control> keyControl(std::string_view code, bool shift) {
    static constexpr std::pair<std::string_view, Control> kKeys[] = {
        {"ArrowRight", Control::Next},    {"ArrowDown", Control::Next},
        {"ArrowLeft", Control::Previous}, {"ArrowUp", Control::Previous},
        {"Enter", Control::Press},        {"NumpadEnter", Control::Press},
        {"Space", Control::Hold},         {"Escape", Control::Pause},
        {"KeyP", Control::Pause},
    };
    static constexpr std::string_view kModifiers[] = {
        "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight",
        "AltLeft",   "AltRight",   "MetaLeft",    "MetaRight",
    };
    // Tab is settled before the table because it is the one key whose control depends on shift.
    if (code == "Tab") return shift ? Control::Previous : Control::Next;
    for (const auto& [name, control] : kKeys)
        if (code == name) return control;
    // Without this step a modifier would come back as Other, and Other going down ends a pause.
    for (std::string_view modifier : kModifiers)
        if (code == modifier) return std::nullopt;
    return Control::Other;
}

std::optional<Control> padControl(std::string_view button) {
    for (const auto& [name, control] : kPadButtons)
        if (button == name) return control;
    return std::nullopt;
}

const char* standardPadButton(int index) {
    // Tested before the cast, since a negative index would become a huge size_t.
    if (index < 0 || index >= static_cast<int>(kPadButtons.size())) return nullptr;
    return kPadButtons[static_cast<size_t>(index)].first;
}

int standardPadIndex(std::string_view button) {
    for (size_t i = 0; i < kPadButtons.size(); ++i)
        if (button == kPadButtons[i].first) return static_cast<int>(i);
    return -1;
}

int keySource(std::string_view code) {
    // The mask keeps the low 30 bits, so the number fits an int and never meets padSource's
    // negative ones.
    return static_cast<int>(std::hash<std::string_view>{}(code)&0x3fffffff);
}

int padSource(int pad, int button) {
    // Pad 0 button 0 gives -1, pad 1 button 3 gives -68. Numbers stay distinct while button is
    // within 0 to 63.
    return -1 - (pad * 64 + button);
}

} // namespace stage
