// Text as a JSON string: whatever bytes it holds (a GL log, a file name), valid JSON that
// gives the bytes back.
#include "engine/platform/json.h"

#include <gtest/gtest.h>

namespace stage::testing {
namespace {

TEST(JsonString, EscapesWhatJsonCannotHoldAsItIs) {
    const struct {
        const char* what;
        std::string text, quoted;
    } cases[] = {
        {"plain", "plain text", R"("plain text")"},
        {"quotes", R"(say "hi")", R"("say \"hi\"")"},
        {"backslashes", R"(C:\dir\ and \\)", R"("C:\\dir\\ and \\\\")"},
        {"newlines and returns", "one\ntwo\r\n", R"("one\ntwo\r\n")"},
        {"tabs", "a\tb", R"("a\tb")"},
        {"other control bytes", "\x01\x07\x1b\x1f", R"("\u0001\u0007\u001b\u001f")"},
        {"a zero byte", std::string("a\0b", 3), R"("a\u0000b")"},
        {"bytes from 0x80 up, one character each", "Caf\xc3\xa9 \xff",
         R"("Caf\u00c3\u00a9 \u00ff")"},
        {"the last plain byte", "~\x7f", "\"~\x7f\""},
        {"empty", "", R"("")"},
        // A shader log as a GL driver might write it, as the web host raises it.
        {"a GL log", "ERROR: 0:3: 'u_scale' : \"undeclared\"\n\tat C:\\shader\r\n\x01",
         R"("ERROR: 0:3: 'u_scale' : \"undeclared\"\n\tat C:\\shader\r\n\u0001")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(jsonString(c.text), c.quoted);
    }
}

} // namespace
} // namespace stage::testing
