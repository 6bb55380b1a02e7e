#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameServices.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// Boots the game headless with its content, as the app does: a 1100 x 600 screen, the UI
/// event system, a fresh data folder and preference file, the app's services (offline until
/// online is set), on a fixed frame time.
/// Boot() loads the loading scene; StepUntil runs frames until a condition holds.
class GameFixture : public EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    /// Loads the first scene (the loading scene unless told otherwise).
    void Boot(const std::string& scene = "Loading");
    void Frames(int n) { Step(n, kFrame); }
    /// Runs frames until done() or maxFrames; returns whether done() held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200);
    /// Runs frames until the game manager exists (after the loading scene).
    bool BootToGameMgr();
    /// Boots until the home screen shows, with no startup failure.
    bool BootToHome();
    /// Enters map `map` (from 0) as its tile does and runs `frames` frames; false without a
    /// play field.
    bool EnterMap(int map, int frames = 2);
    /// Seconds of game time since Boot.
    float Elapsed() const;

    std::filesystem::path dataDir;
    std::unique_ptr<Platform::Preferences> prefs;
    std::unique_ptr<Platform::EventSystem> events;
    bool online = false;
    /// The stored "showtut" flag at boot (set before SetUp): the first nine tutorial pages count as seen.
    bool tutorialSeen = true;
    std::unique_ptr<GameServices> services;

private:
    float bootTime_ = 0;
};

}  // namespace Testing
