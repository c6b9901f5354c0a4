/*
 * Answers every request for a shot with "unsupported", ignoring the argument.
 */
#include "tools/headless/runner.h"

namespace headless {

std::string Runner::shot(const std::string&) { return "unsupported"; }

} // namespace headless
