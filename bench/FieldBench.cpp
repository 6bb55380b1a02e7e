// Frame cost of the play field as a player sees it, through the game's own program and its
// --stats figures, in one run: map 1 with 13 humans and 30 brick cubes dropped and settled, the
// same field with the in-game screen hidden (the eye button) and with every cached picture switched
// off (RAGDOLL_FRAME_CACHE=off), the empty map 1 with its screen, and home under its ad. Headless
// always (the software renderer, as tests and scenarios draw); in a window too when a display is
// present (with vsync off, so the figures are the frame's work, not the wait for the screen).
// Prints the median, p99 and parts of the settled frames of each, and the ratios.
//   bench_FieldBench [settled frames]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kHumans = 13, kItems = 30;

struct Figures {
    double median = 0, p99 = 0, update = 0, physics = 0, draw = 0;
    int frames = 0;
    bool ok = false;
};

struct Event {
    int frame;
    std::string line;
};

/// The input script: close the app-open ad, enter map 1, pinch out over the sky, drop the humans
/// from the Living tab along the field and the cubes from the Material tab over them, optionally
/// hide the screen, then wait for the field to settle.
std::string Script(bool field, bool hideScreen, int& lastFrame) {
    std::vector<Event> events;
    auto tap = [&](int f, int x, int y) {
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
        events.push_back({f, "down 0" + at});
        events.push_back({f + 2, "up 0" + at});
    };
    tap(340, 1050, 50);
    tap(400, 160, 260);
    int f = 460;
    if (field) {
        events.push_back({440, "down 0 420 120"});
        events.push_back({440, "down 1 900 120"});
        for (int k = 1; k <= 10; ++k) {
            events.push_back({440 + k, "move 0 " + std::to_string(420 + 20 * k) + " 120"});
            events.push_back({440 + k, "move 1 " + std::to_string(900 - 20 * k) + " 120"});
        }
        events.push_back({452, "up 0 620 120"});
        events.push_back({452, "up 1 700 120"});
        f = 480;
        tap(f, 114, 87);  // the tomato man's tile
        f += 20;
        for (int i = 0; i < kHumans; ++i, f += 8) tap(f, 380 + 45 * i, 300);
        tap(f += 10, 36, 266);   // the Material tab
        tap(f += 20, 202, 255);  // the brick cube
        f += 20;
        for (int i = 0; i < kItems; ++i, f += 6) tap(f, 380 + 19 * i, 60 + 25 * (i % 3));
    }
    if (hideScreen) tap(f += 20, 1066, 34);  // the eye button
    lastFrame = f + 600;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    std::string out;
    for (const Event& e : events) out += std::to_string(e.frame) + " " + e.line + "\n";
    return out;
}

/// The last frames of a --stats file.
Figures Read(const fs::path& file, int last) {
    Figures fig;
    std::ifstream in(file);
    std::vector<double> total, update, physics, draw;
    std::string line, kind, word;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int n = 0;
        double t = 0, u = 0, p = 0, d = 0;
        if (!(words >> kind) || kind != "frame") continue;
        words >> n >> word >> t >> word >> u >> word >> p >> word >> d;
        total.push_back(t), update.push_back(u), physics.push_back(p), draw.push_back(d);
    }
    if (total.size() < static_cast<size_t>(last)) return fig;
    auto tail = [last](const std::vector<double>& v) { return std::vector<double>(v.end() - last, v.end()); };
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return s / static_cast<double>(v.size());
    };
    std::vector<double> t = tail(total);
    std::sort(t.begin(), t.end());
    fig.median = t[t.size() / 2];
    fig.p99 = t[std::min(t.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(t.size())))];
    fig.update = mean(tail(update)), fig.physics = mean(tail(physics)), fig.draw = mean(tail(draw));
    fig.frames = last;
    fig.ok = true;
    return fig;
}

Figures Run(const fs::path& dir, const std::string& name, bool headless, bool field, bool hideScreen, bool cache,
            bool home, int settled) {
    const fs::path run = dir / name;
    fs::create_directories(run / "data");
    // No how-to-play popup over the field.
    std::ofstream(run / "data" / "preferences.json") << "{\"showtut\": {\"int\": 1}}";
    int frames = 0;
    // In a window the wait for the screen's refresh is not main-thread work: no vsync there.
    std::string command = std::string(cache ? "" : "RAGDOLL_FRAME_CACHE=off ") +
                          (headless ? "" : "SDL_RENDER_VSYNC=0 ") + "RAGDOLL_DATA='" + (run / "data").string() +
                          "' '" RAGDOLL_PROGRAM "'" + (headless ? " --headless" : "");
    const std::string script = Script(field, hideScreen, frames);
    frames = home ? 400 + settled : std::max(frames, 600 + settled);
    if (!home) {
        std::ofstream(run / "input.txt") << script;
        command += " --input '" + (run / "input.txt").string() + "'";
    }
    command += " --frames " + std::to_string(frames) + " --stats '" + (run / "stats.txt").string() + "' > '" +
               (run / "log.txt").string() + "' 2>&1";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "%s: the game failed (%s)\n", name.c_str(), command.c_str());
    return Read(run / "stats.txt", settled);
}

void Print(const char* name, const Figures& f) {
    if (!f.ok) {
        std::printf("  %-34s no figures\n", name);
        return;
    }
    std::printf("  %-34s median %7.2f ms  p99 %7.2f ms  (update %.2f, physics %.2f, draw %.2f)\n", name, f.median,
                f.p99, f.update, f.physics, f.draw);
}

}  // namespace

int main(int argc, char** argv) {
    const int settled = argc > 1 ? std::max(30, std::atoi(argv[1])) : 300;
    const fs::path dir = fs::temp_directory_path() / ("ragdoll-fieldbench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<bool> modes = {true};
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) modes.push_back(false);
    for (bool headless : modes) {
        const std::string tag = headless ? "headless-" : "window-";
        std::printf("%s (%d settled frames a case; milliseconds a frame, main thread)\n",
                    headless ? "headless" : "window", settled);
        Figures field = Run(dir, tag + "field", headless, true, false, true, false, settled);
        Figures hidden = Run(dir, tag + "hidden", headless, true, true, true, false, settled);
        Figures uncached = Run(dir, tag + "uncached", headless, true, false, false, false, settled);
        Figures empty = Run(dir, tag + "empty", headless, false, false, true, false, settled);
        Figures emptyUncached = Run(dir, tag + "empty-uncached", headless, false, false, false, false, settled);
        Figures home = Run(dir, tag + "home", headless, false, false, true, true, settled);
        Figures homeUncached = Run(dir, tag + "home-uncached", headless, false, false, false, true, settled);
        Print("field, 13 humans + 30 cubes", field);
        Print("field, screen hidden", hidden);
        Print("field, cache off", uncached);
        Print("empty map 1 with its screen", empty);
        Print("empty map 1, cache off", emptyUncached);
        Print("home under its ad", home);
        Print("home, cache off", homeUncached);
        auto ratio = [](const Figures& a, const Figures& b) {
            return a.ok && b.ok && b.median > 0 ? a.median / b.median : 0;
        };
        std::printf(
            "  ratios (median): field cache off / on %.2f, field shown / hidden %.2f, empty off / on %.2f, "
            "home off / on %.2f\n",
            ratio(uncached, field), ratio(field, hidden), ratio(emptyUncached, empty), ratio(homeUncached, home));
    }
    fs::remove_all(dir);
    return 0;
}
