#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Runs the game's program with exactly these arguments (each quoted for the shell).
Outcome RunProgram(const std::vector<std::string>& args) {
    std::string command = RAGDOLL_PROGRAM;
    for (const auto& a : args) {
        std::string quoted = "'";
        for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    Outcome out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.output.append(buffer, n);
    int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// "--help" ends every list that parses, so nothing but the parser runs.
TEST(CommandLineTest, ArgumentsAreCheckedAndHelpIsNoError) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"--seed", "18446744073709551615", "--help"}, 0},  // seeds are unsigned 64-bit
        {{"--seed", "9223372036854775808", "--help"}, 0},
        {{"--seed", "18446744073709551616", "--help"}, 2},
        {{"--seed", "-1", "--help"}, 2},
        {{"--seed", "", "--help"}, 2},
        {{"--screenshot", "shot.png", "--help"}, 0},
        {{"--screenshot", "", "--help"}, 2},  // an empty name would silently take no screenshot
        {{"--frames", "-3", "--help"}, 2},
        {{"--bogus"}, 2},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "] ";
        Outcome o = RunProgram(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << shown << o.output;
        EXPECT_NE(o.output.find("usage: ragdoll"), std::string::npos) << shown << o.output;
    }
}

}  // namespace
