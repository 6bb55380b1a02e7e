/*
 * Gives each test its own temporary data folder and a calendar clock that moves only when the test
 * changes epoch. The clock callback reads that field at each call, so adding to it is enough to
 * pass time.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdk/Sdk.h"
#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkFiles.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// A stepped engine with a fresh data folder, fresh services and a fixed calendar clock.
class SdkFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp fills in the X's in place, so this must be a writable array.
        char tmpl[] = "/tmp/ragdoll-sdk-XXXXXX";
        folder = mkdtemp(tmpl);
        Platform::SdkFiles::SetDataFolder(folder);
        Platform::SdkClock::SetEpochClock([this] { return epoch; });
        Platform::Sdk::Reset();
    }
    void TearDown() override {
        // Services go first, while their folder and clock are still in place.
        Platform::Sdk::Reset();
        Platform::SdkClock::SetEpochClock(nullptr);
        Platform::SdkFiles::SetDataFolder("");
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    void WriteFile(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }
    std::string folder;
    double epoch = 1'700'000'000;
};

}  // namespace Testing
