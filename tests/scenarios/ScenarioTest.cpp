// Replays the input scripts of this folder through the game binary, headless, each in a fresh
// data folder, and checks what each one is there to show. Lines starting with "#!" in a script
// are directives for this runner:
//   #! frames N                          frames to run (required)
//   #! expect-pixel FILE X Y RRGGBB TOL  a pixel of a screenshot (top-left origin) within TOL per channel
//   #! expect-differ FILE1 FILE2         two screenshots differ
//   #! expect-same FILE1 FILE2           two screenshots are the same (a still field)
//   #! expect-log TEXT                   a log line contains TEXT
//   #! expect-file PATH                  a file in the run's data folder (PATH relative to it)
//   #! keep-pictures FOLDER              copies the run's screenshots to FOLDER under
//                                        RAGDOLL_TEST_OUTPUT (else "test-output" in the working folder)
//   #! allow-error TEXT                  an error line containing TEXT is expected (a known gap)
//   #! remote NAME VALUE                 a remote value for the run (a number, or text)
//   #! pref NAME INT                     a stored setting the run starts with (e.g. showtut 1)
//   #! data-file PATH TEXT...             a file of the data folder the run starts with (words joined by spaces)
//   #! restart FRAMES                    after the run, starts the game again on the same data
//                                        folder for FRAMES frames, replaying the lines after
//                                        "# restart" (their screenshots are checked too)
//   #! service [CONFIG]                  the makers' service on a free loopback port, with a fresh
//                                        seeded database in the run's folder and CONFIG (beside
//                                        the script) as its config; the game is pointed at it
// A script line "<frame> text STRING" types into the focused field; "<frame> wait-net" holds that frame until no HTTP
// exchange is open (at most 10 s).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Directive {
    std::vector<std::string> words;
};

std::vector<Directive> Directives(const fs::path& script) {
    std::vector<Directive> out;
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#!", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        Directive d;
        std::string w;
        while (words >> w) d.words.push_back(w);
        if (!d.words.empty()) out.push_back(d);
    }
    return out;
}

std::shared_ptr<Platform::Texture> ReadPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    return Platform::PngCodec::Decode(bytes.data(), bytes.size());
}

/// Starts a program with its output in a file; its pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& dir, const fs::path& logFile,
            const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (auto& e : extraEnv) env.push_back(e);
    std::vector<std::string> a = args;
    std::vector<char*> argv, envp;
    for (auto& x : a) argv.push_back(x.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

/// A port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

/// The makers' service for one run, stopped by its pid when the run ends.
struct Service {
    pid_t pid = -1;
    std::string address;
    ~Service() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // A service that does not stop in time is ended for good.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(pid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    /// Seeds a fresh database in dir and serves it; false with the reason in error.
    bool Start(const fs::path& dir, const std::string& config, std::string& error) {
        fs::path db = dir / "service" / "store.db";
        fs::create_directories(db.parent_path());
        pid_t seed = Spawn({RAGDOLL_SERVER, "seed", "--db", db.string()}, dir, dir / "seed.log");
        int status = 0;
        if (seed < 0 || waitpid(seed, &status, 0) != seed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = "the service could not be seeded (seed.log)";
            return false;
        }
        int port = FreeLoopbackPort();
        std::vector<std::string> args = {RAGDOLL_SERVER, "serve",    "--db",
                                         db.string(),    "--listen", "127.0.0.1:" + std::to_string(port)};
        if (!config.empty()) {
            args.push_back("--config");
            args.push_back((fs::path(RAGDOLL_SCENARIOS) / config).string());
        }
        pid = Spawn(args, dir, dir / "service.log");
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid > 0 && !Accepts(port) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (pid < 0 || !Accepts(port)) {
            error = "the service did not start (service.log)";
            return false;
        }
        address = "http://127.0.0.1:" + std::to_string(port);
        return true;
    }
};

/// Runs the game; returns its exit status and fills the log (stdout and stderr).
int RunGame(const fs::path& dir, const fs::path& script, int frames, std::string& log,
            const std::string& service = "") {
    fs::path logFile = dir / "game.log";
    std::vector<std::string> args = {RAGDOLL_BIN, "--headless",    "--seed",   "7",
                                     "--input",   script.string(), "--frames", std::to_string(frames)};
    if (!service.empty()) {
        args.push_back("--service");
        args.push_back(service);
    }
    pid_t pid = Spawn(args, dir, logFile, {"RAGDOLL_DATA=" + (dir / "data").string()});
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(logFile);
    log.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Blank(const Platform::Texture& t) {
    std::set<uint32_t> colours;
    for (auto c : t.GetPixels32()) {
        colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        if (colours.size() > 8) return false;
    }
    return true;
}

void Replay(const fs::path& script) {
    SCOPED_TRACE(script.filename().string());
    auto directives = Directives(script);
    int frames = -1;
    for (auto& d : directives)
        if (d.words[0] == "frames" && d.words.size() == 2) frames = std::atoi(d.words[1].c_str());
    ASSERT_GT(frames, 0) << "no '#! frames N' directive";

    fs::path dir = fs::temp_directory_path() / ("scenario-" + script.stem().string() + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Remote values go where the desktop remote configuration reads its overrides.
    std::string remote;
    for (auto& d : directives)
        if (d.words[0] == "remote" && d.words.size() == 3) {
            char* end = nullptr;
            std::strtod(d.words[2].c_str(), &end);
            bool number = end && *end == '\0';
            remote += (remote.empty() ? "" : ", ") + ("\"" + d.words[1] + "\": ") +
                      (number ? d.words[2] : "\"" + d.words[2] + "\"");
        }
    if (!remote.empty()) std::ofstream(dir / "data" / "remote_config.json") << "{" << remote << "}";
    std::string prefs;
    for (auto& d : directives)
        if (d.words[0] == "pref" && d.words.size() == 3)
            prefs += (prefs.empty() ? "" : ", ") + ("\"" + d.words[1] + "\": {\"int\": ") + d.words[2] + "}";
    if (!prefs.empty()) std::ofstream(dir / "data" / "preferences.json") << "{" << prefs << "}";
    for (auto& d : directives)
        if (d.words[0] == "data-file" && d.words.size() >= 2) {
            fs::path file = dir / "data" / d.words[1];
            fs::create_directories(file.parent_path());
            std::ofstream out(file);
            for (size_t i = 2; i < d.words.size(); ++i) out << (i > 2 ? " " : "") << d.words[i];
        }
    std::string log;
    // A script with a restart plays its first part, then the part after "# restart" in a
    // second start of the game on the same data folder.
    int restartFrames = 0;
    for (auto& d : directives)
        if (d.words[0] == "restart" && d.words.size() == 2) restartFrames = std::atoi(d.words[1].c_str());
    fs::path first = fs::absolute(script), second;
    if (restartFrames > 0) {
        std::ifstream in(script);
        std::ofstream a(dir / "first.txt"), b(dir / "second.txt");
        std::string l;
        bool after = false;
        while (std::getline(in, l)) {
            if (l == "# restart") after = true;
            (after ? b : a) << l << "\n";
        }
        first = dir / "first.txt";
        second = dir / "second.txt";
    }
    Service service;
    for (auto& d : directives)
        if (d.words[0] == "service" && d.words.size() <= 2) {
            std::string error;
            ASSERT_TRUE(service.Start(dir, d.words.size() == 2 ? d.words[1] : "", error)) << error;
        }
    int code = RunGame(dir, first, frames, log, service.address);
    EXPECT_EQ(code, 0) << log;
    if (restartFrames > 0) {
        std::string more;
        EXPECT_EQ(RunGame(dir, second, restartFrames, more, service.address), 0) << more;
        log += more;
    }
    // Errors of the game itself carry a level prefix in its output.
    std::vector<std::string> allowed;
    for (auto& d : directives)
        if (d.words[0] == "allow-error" && d.words.size() >= 2) {
            std::string text;
            for (size_t i = 1; i < d.words.size(); ++i) text += (i > 1 ? " " : "") + d.words[i];
            allowed.push_back(text);
        }
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("error: ", 0) != 0) continue;
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&](const std::string& a) { return line.find(a) != std::string::npos; });
        EXPECT_TRUE(known) << line;
    }

    // Every screenshot the script asked for exists and shows something.
    std::ifstream in(script);
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string frame, verb, file;
        if (!(w >> frame >> verb >> file) || verb != "screenshot") continue;
        auto shot = ReadPng(dir / file);
        ASSERT_TRUE(shot) << file << " was not written";
        EXPECT_FALSE(Blank(*shot)) << file << " is blank";
    }
    for (auto& d : directives) {
        const auto& w = d.words;
        if (w[0] == "expect-pixel" && w.size() == 6) {
            auto shot = ReadPng(dir / w[1]);
            ASSERT_TRUE(shot) << w[1];
            int x = std::atoi(w[2].c_str()), y = std::atoi(w[3].c_str());
            unsigned rgb = static_cast<unsigned>(std::stoul(w[4], nullptr, 16));
            int tol = std::atoi(w[5].c_str());
            auto c = shot->GetPixel32(x, shot->height() - 1 - y);
            int want[3] = {int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255)};
            int got[3] = {c.r, c.g, c.b};
            for (int i = 0; i < 3; ++i)
                EXPECT_LE(std::abs(got[i] - want[i]), tol)
                    << w[1] << " at " << x << "," << y << " channel " << i << " is " << got[i];
        } else if (w[0] == "expect-differ" && w.size() == 3) {
            auto a = ReadPng(dir / w[1]), b = ReadPng(dir / w[2]);
            ASSERT_TRUE(a && b);
            EXPECT_FALSE(a->GetPixels32() == b->GetPixels32()) << w[1] << " and " << w[2] << " are the same";
        } else if (w[0] == "expect-same" && w.size() == 3) {
            auto a = ReadPng(dir / w[1]), b = ReadPng(dir / w[2]);
            ASSERT_TRUE(a && b);
            EXPECT_TRUE(a->GetPixels32() == b->GetPixels32()) << w[1] << " and " << w[2] << " differ";
        } else if (w[0] == "expect-log" && w.size() >= 2) {
            std::string text;
            for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
            EXPECT_NE(log.find(text), std::string::npos) << "no log line with: " << text;
        } else if (w[0] == "keep-pictures" && w.size() == 2) {
            const char* env = std::getenv("RAGDOLL_TEST_OUTPUT");
            fs::path out = fs::path(env && *env ? env : "test-output") / w[1];
            fs::create_directories(out);
            for (auto& e : fs::directory_iterator(dir))
                if (e.path().extension() == ".png")
                    fs::copy_file(e.path(), out / e.path().filename(), fs::copy_options::overwrite_existing);
        } else if (w[0] == "expect-file" && w.size() == 2) {
            EXPECT_TRUE(fs::is_regular_file(dir / "data" / w[1])) << "no file " << w[1] << " in the data folder";
        } else if (w[0] != "frames" && w[0] != "allow-error" && w[0] != "remote" && w[0] != "pref" &&
                   w[0] != "restart" && w[0] != "service" && w[0] != "data-file") {
            ADD_FAILURE() << "unknown directive: " << w[0];
        }
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

TEST(Scenario, Replays) {
    // One script when ctest names it, every script otherwise.
    if (const char* one = std::getenv("SCENARIO")) {
        Replay(one);
        return;
    }
    std::vector<fs::path> scripts;
    for (auto& e : fs::directory_iterator(RAGDOLL_SCENARIOS))
        if (e.path().extension() == ".txt" && e.path().filename() != "CMakeLists.txt") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    for (auto& s : scripts) Replay(s);
}

}  // namespace
