// Reads XML property lists: dict, array, string, real, integer, true, false (data and
// date are kept as strings). Malformed input yields an error message, never a crash.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

struct PlistValue;
using PlistDict = std::map<std::string, PlistValue>;
using PlistArray = std::vector<PlistValue>;

struct PlistValue {
    std::variant<std::string, double, bool, std::shared_ptr<PlistDict>, std::shared_ptr<PlistArray>>
        value;

    const PlistDict* dict() const;
    std::optional<double> number() const; // real, integer or a numeric string
    const std::string* string() const;
};

struct PlistResult {
    std::optional<PlistValue> root;
    std::string error; // set when root is empty
};

PlistResult parsePlist(std::string_view xml);

} // namespace stage
