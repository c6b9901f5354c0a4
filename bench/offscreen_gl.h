// A GL ES 2.0 context for benchmarks: a hidden SDL window through SDL's offscreen driver
// (EGL and Mesa's llvmpipe, no display needed) unless the environment names another.
#pragma once

#include "engine/render/gl/gl_api.h"

#include <string>

namespace bench {

// The context's function table, made on first use with a 2048 × 1536 framebuffer and
// kept for the process; null with the reason when no context can be had.
const stage::gl::Api* offscreenGl(std::string* why);

} // namespace bench
