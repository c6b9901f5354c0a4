/*
 * Builds one JSON object as text in `body_`: each add writes the key through `key`, which handles
 * the comma, then the value. The closing brace is left to `str`, so members can still follow after
 * a read.
 */
#include "hosts/headless/json.h"

#include "engine/platform/json.h"

#include <charconv>
#include <cmath>

namespace headless {

std::string JsonObject::number(double value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // The shortest text that reads back as the same double: 0.1 gives 0.1.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "null";
}

void JsonObject::key(std::string_view k) {
    if (body_.size() > 1) body_ += ",";
    body_ += stage::jsonString(k) + ":";
}

JsonObject& JsonObject::add(std::string_view k, std::string_view text) {
    key(k);
    body_ += stage::jsonString(text);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, double value) {
    key(k);
    body_ += number(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, long value) {
    key(k);
    body_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, bool flag) {
    key(k);
    body_ += flag ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::raw(std::string_view k, std::string_view json) {
    key(k);
    body_ += json;
    return *this;
}

} // namespace headless
