#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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
        {{"--stats", "times.txt", "--help"}, 0},
        {{"--stats", "", "--help"}, 2},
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

// --stats writes a line a frame, each total holding its parts, then the summary of the totals; a
// file it cannot write fails the run.
TEST(CommandLineTest, StatsWriteEachFrameAndASummary) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ragdoll-stats-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    setenv("RAGDOLL_DATA", (dir / "data").c_str(), 1);
    const fs::path file = dir / "times.txt";
    Outcome o = RunProgram({"--headless", "--demo", "--frames", "12", "--stats", file.string()});
    ASSERT_EQ(o.exitCode, 0) << o.output;

    std::ifstream in(file);
    std::string line;
    int frames = 0;
    double maxTotal = 0;
    bool summary = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "frame") {
            int n = 0;
            std::string t, u, p, d;
            double total = -1, update = -1, physics = -1, draw = -1;
            words >> n >> t >> total >> u >> update >> p >> physics >> d >> draw;
            ASSERT_TRUE(words && t == "total" && u == "update" && p == "physics" && d == "draw") << line;
            EXPECT_EQ(n, ++frames);
            EXPECT_GE(update, 0);
            EXPECT_GE(physics, 0);
            EXPECT_GE(draw, 0);
            EXPECT_LE(update + physics + draw, total + 0.01) << line;
            maxTotal = std::max(maxTotal, total);
        } else {
            ASSERT_EQ(kind, "summary") << line;
            std::string m, p95, p99, mx, f;
            double median = -1, v95 = -1, v99 = -1, max = -1;
            int count = 0;
            words >> m >> median >> p95 >> v95 >> p99 >> v99 >> mx >> max >> f >> count;
            ASSERT_TRUE(words && m == "median" && p95 == "p95" && p99 == "p99" && mx == "max" && f == "frames") << line;
            EXPECT_EQ(count, 12);
            EXPECT_TRUE(median <= v95 && v95 <= v99 && v99 <= max) << line;
            EXPECT_NEAR(max, maxTotal, 0.001);
            summary = true;
        }
    }
    EXPECT_EQ(frames, 12);
    EXPECT_TRUE(summary);

    o = RunProgram({"--headless", "--demo", "--frames", "2", "--stats", (dir / "missing" / "times.txt").string()});
    EXPECT_EQ(o.exitCode, 1) << o.output;
    unsetenv("RAGDOLL_DATA");
    fs::remove_all(dir);
}

}  // namespace
