// A small JSON object writer for the runner's trace: one object a line.
#pragma once

#include <string>
#include <string_view>

namespace headless {

// Writes members in the order of the calls, each add returning the object so that calls chain.
// Keys are not checked for duplicates, and `raw` takes its text as finished JSON, unescaped.
class JsonObject {
public:
    JsonObject& add(std::string_view key, std::string_view text);
    // Without this overload a string literal would convert to bool before string_view, and be
    // written as true.
    JsonObject& add(std::string_view key, const char* text) {
        return add(key, std::string_view(text));
    }
    JsonObject& add(std::string_view key, double number);
    JsonObject& add(std::string_view key, long number);
    JsonObject& add(std::string_view key, int number) { return add(key, long(number)); }
    JsonObject& add(std::string_view key, unsigned number) { return add(key, long(number)); }
    JsonObject& add(std::string_view key, bool flag);
    JsonObject& raw(std::string_view key, std::string_view json);
    std::string str() const { return body_ + "}"; }

    static std::string number(double value);

private:
    void key(std::string_view k);
    std::string body_ = "{";
};

} // namespace headless
