/*
 * Fills the function table from the X-macro list, asking the loader for names such as "glClear".
 */
#include "engine/render/gl/gl_api.h"

namespace stage::gl {

bool load(Api& api, ProcLoader loader, std::string* missing) {
    bool complete = true;
    auto fill = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(loader(name));
        // Later slots are still filled after a miss; complete guards the first missing name.
        if (!slot && complete) {
            complete = false;
            if (missing) *missing = name;
        }
    };
#define STAGE_GL_LOAD(ret, name, params) fill(api.name, "gl" #name);
    STAGE_GL_FUNCTIONS(STAGE_GL_LOAD)
#undef STAGE_GL_LOAD
    return complete;
}

} // namespace stage::gl
