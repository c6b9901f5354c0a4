// Text as a JSON string, for what hosts write as JSON: the headless runner's trace, the
// web page's event details.
#pragma once

#include <string>
#include <string_view>

namespace stage {

// Each byte one character: quotes and backslashes escaped, control bytes and bytes from
// 0x80 up as \u00XX, so that any bytes give valid JSON and can be had back.
std::string jsonString(std::string_view text);

} // namespace stage
