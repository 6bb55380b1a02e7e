#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

class ScriptFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("ragdoll-app-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        setenv("RAGDOLL_DATA", (folder / "data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("RAGDOLL_DATA");
        std::filesystem::remove_all(folder);
    }
    std::string At(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

// Only a regular file is an input script: a folder would play as an empty script and a FIFO
// would wait for a writer forever; both are refused with a message naming them.
TEST_F(ScriptFilesTest, AFolderOrAFifoIsNoScript) {
    std::filesystem::create_directory(At("folder.txt"));
    ASSERT_EQ(::mkfifo(At("fifo.txt").c_str(), 0644), 0);
    for (const char* name : {"folder.txt", "fifo.txt"}) {
        Outcome o = RunProgram({"--headless", "--frames", "1", "--input", At(name)});
        EXPECT_EQ(o.exitCode, 2) << o.output;
        EXPECT_NE(o.output.find("not a regular file"), std::string::npos) << o.output;
    }
}

// With a script, a window run keeps the fixed clock of a headless one, so the game's time after
// the same frames is the same to the last digit; a screenshot that cannot be written says why
// and fails the run.
TEST_F(ScriptFilesTest, AWindowRunWithAScriptKeepsTheFixedClock) {
    std::ofstream(At("script.txt")) << "\xEF\xBB\xBF# a byte-order mark first\n"
                                       "5 key \"Left Shift\"\n"
                                       "40 screenshot "
                                    << At("missing/shot.png") << "\n";
    auto sessionTime = [](const std::string& output) {
        size_t at = output.find("Time play this session: ");
        return at == std::string::npos ? std::string("none") : output.substr(at, output.find('\n', at) - at);
    };
    Outcome headless = RunProgram({"--headless", "--frames", "45", "--input", At("script.txt")});
    Outcome window = RunProgram({"--frames", "45", "--input", At("script.txt")});
    EXPECT_EQ(headless.exitCode, 1) << headless.output;
    EXPECT_NE(headless.output.find("No such file or directory"), std::string::npos) << headless.output;
    EXPECT_NE(sessionTime(headless.output), "none") << headless.output;
    EXPECT_EQ(sessionTime(window.output), sessionTime(headless.output)) << window.output;
}

}  // namespace
