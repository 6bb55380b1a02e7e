/*
 * Parses the command line, then runs the game from SDL start-up to tear-down. Run is the path
 * through it all: Start creates the SDL objects and the platform systems, the caller's build
 * function fills the scene, and each pass of the loop steps the engine, takes screenshots,
 * presents and records times. Start may fail half-way, so Stop copes with members that were not
 * created. Pictures are read back before the present in the frame loop, and the engine has to
 * outlive the systems registered with it.
 */
#include "app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/PlatformWiring.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "platform/net/HttpClient.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/storage/FileStore.h"
#include "platform/ui/CanvasCache.h"
#include "platform/ui/EventSystem.h"

using namespace Platform;

namespace {
// Takes a whole decimal number or nothing: "60" gives 60, while "60x" stops at the x and an empty
// text consumes no characters, so both fail. Strtoll reports overflow only through errno, which is
// why it is cleared first. On failure out keeps its value.
bool ParseInt(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno || !end || *end || end == text || v < min || v > max) return false;
    out = v;
    return true;
}

// Digits only, up to the unsigned 64-bit maximum (strtoull would take "-1" as that maximum).
bool ParseSeed(const char* text, uint64_t& out) {
    // The end pointer must be reached, so "12x" is refused although its digits parse. In that case
    // out has already been written, so a caller may use it only after true.
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && p != text;
}
}  // namespace

std::string AppOptions::Usage() {
    return "usage: ragdoll [--headless] [--frames N] [--screenshot FILE] [--seed N] [--input FILE] [--demo] "
           "[--ui-demo] [--service ADDRESS] "
           "[--stats FILE] [--help]";
}

bool AppOptions::Parse(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the error
        // branch, like an unknown one.
        bool hasValue = i + 1 < argc;
        long long v = 0;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--demo") {
            // The value checks are part of the branch conditions, so "--frames -5" falls through
            // to the error at the end. The message names the option, not the value.
            out.demo = true;
        } else if (a == "--frames" && hasValue && ParseInt(argv[i + 1], 0, INT32_MAX, v)) {
            // ParseInt has limited the value to 0 through INT32_MAX, so the cast loses nothing.
            out.frames = static_cast<int>(v);
            ++i;
        } else if (a == "--seed" && hasValue && ParseSeed(argv[i + 1], out.seed)) {
            out.hasSeed = true;
            ++i;
        } else if (a == "--ui-demo") {
            out.uiDemo = true;
        } else if (a == "--screenshot" && hasValue && *argv[i + 1]) {  // an empty name would be ignored
            out.screenshot = argv[++i];
        } else if (a == "--input" && hasValue) {
            out.inputScript = argv[++i];
            // The script is read here rather than at start-up, so a bad one ends the program
            // before a window opens.
            if (!InputScript::Load(out.inputScript, Application::kWidth, Application::kHeight, out.inputEvents, error))
                return false;
        } else if (a == "--service" && hasValue) {
            out.service = argv[++i];
        } else if (a == "--stats" && hasValue && *argv[i + 1]) {
            out.statsFile = argv[++i];
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else {
            error = "bad argument: " + a + "\n" + Usage();
            return false;
        }
    }
    return true;
}

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() { Stop(); }

// On false, whatever was created before the failure stays in the members, and the caller must run
// Stop to release it.
bool Application::Start(std::string& error) {
    if (options_.headless) {
        // SDL picks its drivers from these variables when the subsystems start, so they have to be
        // set before SDL_Init. The last argument replaces values inherited from the shell.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL start failed: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (options_.headless) {
        // A failed surface leaves the renderer null, so the one check below covers both failures
        // as well as those of the window branch.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        window_ = SDL_CreateWindow("Ragdoll Sandbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!sdlRenderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    // The engine comes first because the DebugKeys constructor registers itself through
    // Engine::Get().
    engine_ = std::make_unique<Engine>();
    renderer_ = std::make_unique<Platform::Renderer>(sdlRenderer_);
    // Benchmarks compare the frame with every picture drawn again each frame.
    if (const char* cache = std::getenv("RAGDOLL_FRAME_CACHE"); cache && std::strcmp(cache, "off") == 0)
        CanvasCache::SetEnabled(false), Platform::Renderer::SetStaticCache(false);
    pump_ = std::make_unique<SdlEventPump>(window_);
    if (!options_.inputScript.empty())
        script_ = std::make_unique<InputScriptPlayer>(options_.inputEvents, static_cast<float>(kWidth),
                                                      static_cast<float>(kHeight), window_);
    debugKeys_ = std::make_unique<DebugKeys>();
    events_ = std::make_unique<EventSystem>();
    WirePlatform();
    AudioSystem::Open();
    // The output is measured in pixels and can exceed the window's 1100 x 600 on a high-density
    // display, so the renderer is asked. Screen and Input receive the same size to keep drawing
    // and pointer positions in one scale.
    int w = kWidth, h = kHeight;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Screen::SetSize(w, h);
    Input::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    float dpi = 96;
    if (window_ && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    return true;
}

// Runs from Run and again from the destructor, so each raw pointer is nulled and the flag cleared
// once released. The systems go before the engine, since DebugKeys unregisters from it, and the
// wrapper goes before the SDL renderer it was given. The SDL renderer is destroyed before the
// surface or window it draws into, and SDL itself quits last.
void Application::Stop() {
    if (engine_) engine_->Shutdown();
    events_.reset();
    debugKeys_.reset();
    script_.reset();
    pump_.reset();
    renderer_.reset();
    engine_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    sdlRenderer_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    if (AudioSystem::IsOpen()) AudioSystem::Shutdown();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

void Application::WaitForNetwork() {
    // Real time, bounded, so a stalled service cannot hold a scripted run for ever.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The frame loop stands still during this wait, so the client is polled here to let exchanges
    // finish. The short sleep keeps the wait from using a whole core.
    while (HttpClient::Get().openCount() > 0 && std::chrono::steady_clock::now() < until) {
        HttpClient::Get().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool Application::WriteScreenshot(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Texture shot(w, h, TextureFormat::RGBA8, "screenshot");
    // With no render texture active, the read takes the screen's picture rather than an off-screen
    // target.
    RenderTexture::SetActive(nullptr);
    std::string why = "the picture cannot be read back";
    // The file is written only if the read succeeded. The preset text therefore describes a failed
    // read, while WriteBytes can replace it with its own reason.
    if (!RenderTexture::ReadPixels(shot, 0, 0, w, h) || !FileStore::WriteBytes(file, PngCodec::Encode(shot), &why)) {
        Log::Error("screenshot failed: " + file + ": " + why);
        return false;
    }
    Log::Info("screenshot written: " + file);
    return true;
}

// Returns 0 only if start-up succeeded and the screenshots and the statistics file asked for were
// written, otherwise 1.
int Application::Run(const std::function<void()>& build) {
    std::string error;
    if (!Start(error)) {
        Log::Error(error);
        Stop();
        return 1;
    }
    // Without a given seed the clock supplies one, so runs differ; with --seed the random sequence
    // can be repeated.
    Random::Seed(options_.hasSeed ? options_.seed
                                  : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (build) Guarded("build scene", build);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool shotOk = true;
    // A negative count runs until quit, and a count of 0 skips the loop altogether.
    for (int f = 0; options_.frames < 0 || f < options_.frames; ++f) {
        auto frameStart = Clock::now();
        // On the wall clock the first delta is close to zero, because last was set just before the
        // loop.
        float delta = options_.fixedClock() ? kHeadlessFrame : std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        engine_->Frame(delta);
        // Known before the present, so that the closing screenshot can still be taken in this
        // frame. With 3 frames, f = 2 gives 3 >= 3 and is the last.
        bool final = engine_->quitRequested || (options_.frames >= 0 && f + 1 >= options_.frames);
        // Read back before presenting: the back buffer is undefined afterwards.
        if (script_)
            for (auto& file : script_->TakeScreenshots()) shotOk = WriteScreenshot(file) && shotOk;
        if (script_ && script_->TakeWaitNet()) WaitForNetwork();
        // WriteScreenshot stands on the left of the && so that it still runs after an earlier
        // picture has failed, while the failure stays recorded.
        if (final && !options_.screenshot.empty()) shotOk = WriteScreenshot(options_.screenshot) && shotOk;
        auto presentStart = Clock::now();
        SDL_RenderPresent(sdlRenderer_);
        if (!options_.statsFile.empty()) {
            const auto& parts = engine_->lastFrameTimes();
            auto now = Clock::now();
            FrameStats::Frame times;
            times.total = std::chrono::duration<double, std::milli>(now - frameStart).count();
            times.physics = parts.physics;
            // Presenting counts as drawing, since it happens outside the engine's own measurement.
            times.draw = parts.draw + std::chrono::duration<double, std::milli>(now - presentStart).count();
            // Update is whatever remains: a total of 16 ms with 2 of physics and 9 of drawing
            // leaves 5. Time spent writing screenshots or waiting for the network therefore lands
            // here too. The clamp stops rounding between the separate clocks from giving a
            // negative value.
            times.update = std::max(0.0, times.total - times.physics - times.draw);
            stats_.Add(times);
        }
        if (final) break;
        // A target of 60 gives a budget of about 16.67 ms; after 10 ms of work the delay is 6 ms,
        // as the cast drops the fraction. Headless runs skip this and go as fast as they can.
        if (!options_.headless && engine_->targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / engine_->targetFrameRate);
            auto spent = Clock::now() - frameStart;
            if (spent < budget)
                SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
        }
    }
    // With 0 frames the loop never reached its screenshot, so the freshly built scene is captured
    // here.
    if (options_.frames == 0 && !options_.screenshot.empty()) shotOk = WriteScreenshot(options_.screenshot);
    // Has to come before Stop, which destroys the engine.
    engine_->NotifyQuit();
    Stop();
    bool statsOk = true;
    if (!options_.statsFile.empty()) {
        statsOk = stats_.Write(options_.statsFile);
        if (!statsOk) Log::Error("frame times not written: " + options_.statsFile);
        if (!options_.headless) std::printf("%s\n", stats_.SummaryLine().c_str());
    }
    return shotOk && statsOk ? 0 : 1;
}
