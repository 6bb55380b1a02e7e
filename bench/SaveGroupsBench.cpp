// Opening time of the in-game screen with 5 and with 5,000 saved groups, in one run: the game
// program runs headless from a fresh data folder until the map tile has opened the screen and a
// few frames after, once with each folder; the boot is the same, so the difference between the
// two runs is what the groups add to opening the screen. Prints seconds of each run and the
// difference (the median of the rounds).
//   bench_SaveGroupsBench [rounds]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"

namespace {

namespace fs = std::filesystem;

// The ad closed, then the first map tile (as the save-group scenario taps them).
constexpr const char* kScript = "340 down 0 1050 50\n342 up 0 1050 50\n400 down 0 160 260\n403 up 0 160 260\n";
constexpr int kFrames = 412;

// A group of one box and an 8 x 8 thumbnail, the smallest a save writes.
void WriteGroups(const fs::path& folder, int count) {
    fs::create_directories(folder / "SaveFiles");
    std::ofstream(folder / "preferences.json") << R"({"showtut": {"int": 1}})";
    const std::string record = R"({"name":"g","objects":[{"id":"Wood","objectName":"10001","objectType":"ObjectID",)"
                               R"("scale":{"x":1,"y":1,"z":1},"mass":4}]})";
    Platform::Texture picture(8, 8);
    const std::vector<uint8_t> png = Platform::PngCodec::Encode(picture);
    for (int i = 0; i < count; ++i) {
        const fs::path base = folder / "SaveFiles" / ("g" + std::to_string(i));
        std::ofstream(base.string() + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(base.string() + ".ragdollsav") << record;
    }
}

double RunOnce(const fs::path& data, const fs::path& script) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("RAGDOLL_DATA", data.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        std::string frames = std::to_string(kFrames);
        execl(RAGDOLL_BIN, RAGDOLL_BIN, "--headless", "--seed", "1", "--frames", frames.c_str(), "--input",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "the game run failed\n");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    fs::path root = fs::temp_directory_path() / ("bench-savegroups-" + std::to_string(getpid()));
    fs::create_directories(root);
    std::ofstream(root / "script.txt") << kScript;
    std::vector<double> few, many;
    for (int r = 0; r < rounds; ++r) {
        // A fresh folder each run: the first run's listing must not be helped by the second's.
        for (auto [count, times] : {std::pair{5, &few}, std::pair{5000, &many}}) {
            fs::path data = root / ("data" + std::to_string(r) + "-" + std::to_string(count));
            WriteGroups(data, count);
            times->push_back(RunOnce(data, root / "script.txt"));
        }
    }
    fs::remove_all(root);
    double a = Median(few), b = Median(many);
    std::printf("in-game screen opened (%d frames, median of %d)\n", kFrames, rounds);
    std::printf("  5 groups:     %.2f s\n  5000 groups:  %.2f s\n  added by 4995 groups: %.2f s\n", a, b, b - a);
    return 0;
}
