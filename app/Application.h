#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DebugKeys.h"
#include "app/FrameStats.h"
#include "platform/input/InputScript.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {
class EventSystem;
class Engine;
class Renderer;
class SdlEventPump;
class InputScriptPlayer;
}  // namespace Platform

/// Command line of the game.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // run until quit
    std::string screenshot;
    bool hasSeed = false;
    uint64_t seed = 0;
    /// The demonstration scene instead of the game.
    bool demo = false;
    bool uiDemo = false;  // the demonstration screen over the scene
    bool help = false;    // print the usage and stop
    /// Scripted input events (see platform/input/InputScript.h), read when the options are parsed.
    std::string inputScript;
    std::vector<Platform::InputScriptEvent> inputEvents;
    /// The makers' service to use instead of the built-in hosts ("https://host[:port]", or
    /// "http://" on this machine); checked when the game starts.
    std::string service;
    /// Where the frame times go at exit (FrameStats); empty: nowhere.
    std::string statsFile;
    /// Frames of a fixed 1/60 s: headless, and with a script in a window too, so that a script
    /// plays the same in both (real frame times would shift what happens in which frame).
    bool fixedClock() const { return headless || !inputScript.empty(); }
    /// Fills the options; false and an error text on a bad argument.
    static bool Parse(int argc, char** argv, AppOptions& out, std::string& error);
    static std::string Usage();
};

/// Window or headless shell around the engine: SDL start-up, the render device, the event pump,
/// the frame loop with its clock, the closing screenshot and the tear-down.
///   window:   1100 x 600 resizable, accelerated renderer with vsync (software as fallback), a
///             frame limiter to Engine::targetFrameRate, wall-clock frame time (fixed with --input);
///   headless: dummy video and audio drivers, software renderer into an off-screen surface,
///             a fixed 1/60 s per frame.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Starts SDL and the engine, lets build() fill the first scene, runs frames until quit or
    /// the frame count, writes the screenshot. Returns the process exit code.
    int Run(const std::function<void()>& build);

    static constexpr int kWidth = 1100, kHeight = 600;
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

private:
    bool Start(std::string& error);
    void Stop();
    bool WriteScreenshot(const std::string& file);
    /// Holds the frame until no HTTP exchange is open (at most 10 s): a script's "wait-net".
    void WaitForNetwork();

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Platform::Engine> engine_;
    std::unique_ptr<Platform::Renderer> renderer_;
    std::unique_ptr<Platform::SdlEventPump> pump_;
    std::unique_ptr<Platform::InputScriptPlayer> script_;
    std::unique_ptr<DebugKeys> debugKeys_;
    std::unique_ptr<Platform::EventSystem> events_;
    bool sdlStarted_ = false;
    FrameStats stats_;
};
