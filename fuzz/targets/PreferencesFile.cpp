#include <filesystem>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

// The preferences file as a user, an older version or a crash may leave it. Whatever it held,
// what the store writes back must read without an error and keep a new entry.
int Fuzz::PreferencesFile(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    auto file = FuzzSupport::WriteScratch("preferences.json", {reinterpret_cast<const char*>(data), size});
    {
        Platform::Preferences p(file);
        (void)p.GetInt("sessionPlay");
        (void)p.GetFloat("totalTimePlay");
        (void)p.GetString("PlayerName");
        (void)p.GetString("AccessToken");
        p.SetInt("fuzz", 7);
        FuzzSupport::Check(p.Save(), "the store writes its file");
    }
    uint64_t errors = Platform::Log::Count(Platform::LogLevel::Error);
    Platform::Preferences again(file);
    FuzzSupport::Check(Platform::Log::Count(Platform::LogLevel::Error) == errors, "what was written reads back");
    FuzzSupport::Check(again.GetInt("fuzz") == 7, "a new entry is kept");
    std::error_code ec;
    std::filesystem::remove(file.string() + ".bad", ec);
    return 0;
}
