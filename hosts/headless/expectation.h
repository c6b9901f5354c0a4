// Checks a script's `expect` lines against the running game.
#pragma once

#include "hosts/headless/headless_game.h"
#include "hosts/headless/script_reader.h"

#include <cstddef>
#include <optional>
#include <string>

namespace headless {

// Why `e` is not met, or nothing when it is. Sounds, logs and ads count from record
// `since` on.
std::optional<std::string> unmet(const Expectation& e, const HeadlessGame& game, size_t since);
// The expectation as a script would write it.
std::string describe(const Expectation& e);

} // namespace headless
