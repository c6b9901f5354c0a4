#include "engine/platform/sdl2/sound_loader.h"

#include "engine/core/log.h"
#include "engine/platform/sdl2/sound_device.h"

#include <SDL.h>
#include <dlfcn.h>

namespace stage {

bool startSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    log("no sound device (%s): the game runs silent", SDL_GetError());
    return false;
}

namespace {
// Beside the game library, where the build and the install both put it; else where the
// loader looks (a sanitizer's dlopen does not search the program's run path).
void* load(const std::string& library) {
    Dl_info game{};
    if (dladdr(reinterpret_cast<void*>(&setLogSink), &game) && game.dli_fname) {
        const std::string path = game.dli_fname;
        const std::string beside = path.substr(0, path.rfind('/') + 1) + library;
        if (void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    return dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
}
} // namespace

std::unique_ptr<AudioEngine> openSound(const std::string& library) {
    // Loaded to the end of the process, as SDL is.
    void* handle = load(library);
    void* entry = handle ? dlsym(handle, "stage_open_sound_device") : nullptr;
    if (!entry) {
        log("no sound library (%s): the game runs silent", dlerror());
        return nullptr;
    }
    return std::unique_ptr<AudioEngine>(
        reinterpret_cast<decltype(&stage_open_sound_device)>(entry)());
}

} // namespace stage
