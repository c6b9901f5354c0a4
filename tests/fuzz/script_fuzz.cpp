// Any bytes as a script for the headless runner: every line parses to a command or an
// error, and a command's values stay within the ranges the runner promises.
#include "hosts/headless/script_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const auto parsed = headless::parseLine(text.substr(0, end));
        if (parsed.command && !parsed.error.empty()) __builtin_trap();
        if (const auto& c = parsed.command) {
            using headless::Op;
            if (c->op == Op::Steps && (c->count < 0 || c->count > 60'000'000)) __builtin_trap();
            if (c->op == Op::Wait && !(c->x >= 0 && c->x <= 1e6)) __builtin_trap();
            if (c->id < 0 || c->id > 1000) __builtin_trap();
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return 0;
}
