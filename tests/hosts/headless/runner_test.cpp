// The headless runner as other programs see it: a script in, one JSON event a line out.
#include "hosts/headless/runner.h"
#include "hosts/headless/script_reader.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace headless::testing {
namespace {

// Checks the runner from outside, first through its class and then through the built binary. The
// class tests pass a script to run, which returns every trace line in order, and look for JSON
// fragments in them with has or at the first or last line. The binary tests go through a shell and
// look at the exit status and the piped output. Many of the fragments include step, time or line
// numbers, so a change to the format or to the pace of 60 steps a second shows up here.
std::vector<std::string> run(const std::string& script, int* code = nullptr) {
    std::vector<std::string> lines;
    Runner runner([&](const std::string& line) { lines.push_back(line); });
    std::istringstream in(script);
    const int result = runner.runAll(in);
    // Callers that pass no pointer do not learn the exit code, so a failing script goes unnoticed
    // there unless its lines give it away.
    if (code) *code = result;
    return lines;
}

// The whole part must lie within one line; text spread over two events does not match.
bool has(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(RunnerTest, ShowsTheMenuAfterTwoSeconds) {
    int code = -1;
    const auto lines = run("wait 2\ndump\n", &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(
        lines.front(),
        R"({"step":0,"t":0,"event":"state","MUSIC":1,"isBack":1,"Day":14,"DoneLevelArrow":0})");
    EXPECT_TRUE(has(lines, R"("event":"scene","name":"HelloWorld")"));
    EXPECT_TRUE(has(lines, R"("event":"ad","kind":"banner","position":1)"));
    EXPECT_TRUE(has(lines, R"("event":"music","op":"play","file":"Main screen.mp3","loop":true)"));
    const std::string& dump = lines.back();
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // Two seconds at 60 steps each make step 120.
    EXPECT_EQ(dump.rfind(R"({"step":120,"t":2,"event":"dump","scene":"HelloWorld")", 0), 0u);
    EXPECT_NE(
        dump.find(R"("name":"prisoner","type":"Sprite","picture":"criminal.png","x":340,"y":552)"),
        std::string::npos);
}

TEST(RunnerTest, BadLinesAreErrorsWithTheirLineNumber) {
    // The script text is a std::string because one case holds a NUL byte; its length of 15 is
    // given by hand (10 for "shot a.png", 1 for the NUL, 4 for "junk"), as a plain literal would
    // stop at the NUL. The last case is two bytes over the limit, and is refused even though it is
    // a comment.
    const std::pair<std::string, const char*> cases[] = {
        {"jump 3", "unknown command jump"},
        {"wait soon", "usage: wait SECONDS"},
        {"wait -1", "wait needs"},
        {"steps 1.5", "usage: steps N"},
        {"tap 10", "usage: tap X Y"},
        {"down 1 2 x", "usage: down X Y [ID]"},
        {"set Days 3", "unknown state Days"},
        {"open NoSuchScreen", "no screen class NoSuchScreen"},
        {"dump now", "dump takes no arguments"},
        {"wait 1e999", "usage: wait SECONDS"},
        {std::string("shot a.png\0junk", 15), "a NUL byte in the line"},
        {"# " + std::string(kMaxLineLength, 'x'), "longer than 8192 bytes"},
    };
    for (auto [line, message] : cases) {
        SCOPED_TRACE(line);
        int code = 0;
        // The comment and the blank line count too, which puts the bad line at 3. The wait after
        // it must not run, so the error has to be the last event.
        const auto lines = run("# a comment\n\n" + line + "\nwait 1\n", &code);
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(has(lines.empty() ? lines : std::vector<std::string>{lines.back()},
                        R"("event":"error","line":3,"message":")" + std::string(message)))
            << lines.back();
    }
}

TEST(RunnerTest, SizeOnlyBeforeTheFirstStep) {
    int code = 0;
    auto lines = run("size 1280 720\ndump\n", &code);
    EXPECT_EQ(code, 0);
    // The background is centred at half the size and stretched to fill it: 1280 / 1024 is 1.25 and
    // 720 / 768 is 0.9375.
    EXPECT_TRUE(has(
        lines,
        R"("name":"background","type":"Sprite","picture":"mainscreen_bg.png","x":640,"y":360,"sx":1.25,"sy":0.9375)"));
    lines = run("steps 1\nsize 1280 720\n", &code);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(has(lines, "size must come before the first step"));
}

TEST(RunnerTest, StateIsReportedWhenItChanges) {
    // The first set comes before any step, so its value is already in the state event of step 0.
    const auto lines = run("set Day 3\nsteps 1\nset Day 3\nopen HelloWorld\nsteps 1\n");
    EXPECT_TRUE(
        has(lines,
            R"({"step":0,"t":0,"event":"state","MUSIC":1,"isBack":1,"Day":3,"DoneLevelArrow":0})"));
    // The menu resets the state as it is built, in the same step as the open.
    EXPECT_TRUE(
        has(lines,
            R"("step":1,"t":0.016666666666666666,"event":"state","MUSIC":1,"isBack":1,"Day":14)"));
}

// Names are bytes: whatever they hold, each trace line is plain JSON, and the bytes of a
// name can be had back from it.
TEST(RunnerTest, EveryTraceLineIsJsonWhateverTheNamesHold) {
    // Each byte is escaped on its own: the two bytes of the accented letter become two escapes,
    // not one for the character. That way a byte such as 0xff, which is never valid UTF-8, can be
    // written as well.
    const std::pair<const char*, const char*> cases[] = {
        {"open Caf\xc3\xa9", R"("message":"no screen class Caf\u00c3\u00a9")"},
        {"shot /no/such/folder/\xff\x01.png", R"("file":"/no/such/folder/\u00ff\u0001.png")"},
    };
    for (auto [line, escaped] : cases) {
        SCOPED_TRACE(line);
        const auto lines = run(std::string(line) + "\n");
        EXPECT_TRUE(has(lines, escaped)) << lines.back();
        for (const std::string& l : lines)
            for (const char c : l) {
                // Plain char may be signed, so the cast gives bytes from 0x80 up their real value
                // on every platform.
                const auto byte = static_cast<unsigned char>(c);
                ASSERT_TRUE(byte >= 0x20 && byte < 0x80) << l;
            }
    }
}

// Exit status 2 when the script cannot be read, 1 for a line the runner refuses to take in.
TEST(RunnerTest, TheBinaryTellsAnUnreadableScriptFromABadLine) {
    // The device never ends its line, so status 1 shows that the runner gives up on an overlong
    // line instead of reading on for a newline.
    const std::pair<const char*, int> cases[] = {
        {"/no/such/script.txt", 2},
        {"/", 2},
        {"/dev/zero", 1},
    };
    for (auto [script, code] : cases) {
        SCOPED_TRACE(script);
        const int status =
            std::system((std::string(HEADLESS_BIN) + " " + script + " >/dev/null 2>&1").c_str());
        // The exit status means something only after a normal exit, so this has to hold first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), code);
    }
}

TEST(RunnerTest, TheBinaryFlushesAndExits) {
    // The doubled backslashes leave \n for the shell's printf to turn into line ends.
    const std::string command = std::string("printf 'wait 2\\ndump\\n' | ") + HEADLESS_BIN;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // A pipeline reports the status of its last command, here the binary. The output is read to
    // its end first, so the binary is not cut off while still writing.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(out.find(R"("event":"dump","scene":"HelloWorld")"), std::string::npos);
}

} // namespace
} // namespace headless::testing
