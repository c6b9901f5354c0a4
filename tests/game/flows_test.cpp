// Whole games played by the headless runner from the scripts in tests/flows/, each of
// which checks itself with expect lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::vector<std::string> flows() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FLOWS_DIR))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FlowTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FlowTest, PlaysThrough) {
    const std::string script = std::string(FLOWS_DIR) + "/" + GetParam() + ".txt";
    FILE* pipe = popen((std::string(HEADLESS_BIN) + " '" + script + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string trace;
    char buffer[1 << 16];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) trace.append(buffer, n);
    const int status = pclose(pipe);

    // On failure, the error and the events that led to it, without the log lines.
    std::vector<std::string> recent;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find(R"("event":"log")") == std::string::npos) recent.push_back(line);
    std::string tail;
    for (size_t i = recent.size() > 15 ? recent.size() - 15 : 0; i < recent.size(); ++i)
        tail += recent[i] + "\n";
    ASSERT_TRUE(WIFEXITED(status)) << tail;
    EXPECT_EQ(WEXITSTATUS(status), 0) << tail;
    EXPECT_EQ(trace.find(R"("event":"error")"), std::string::npos) << tail;
}

INSTANTIATE_TEST_SUITE_P(Flows, FlowTest, ::testing::ValuesIn(flows()),
                         [](const auto& test) { return test.param; });

} // namespace
