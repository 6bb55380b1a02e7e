#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/SecureStore.h"

namespace Fuzz {

void FuzzSupport::Begin() {
    static const bool ready = [] {
        Platform::Log::SetLevelSink([](Platform::LogLevel, std::string_view) {});
        // Credentials found in hostile files must never reach the desktop's keyring.
        Platform::SecureStore::SetBackend(Platform::SecureStore::Backend::MemoryOnly);
        return true;
    }();
    (void)ready;
}

const std::filesystem::path& FuzzSupport::Scratch() {
    // Never destroyed, so the clean-up at exit can still name it.
    static const std::filesystem::path* folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto* path = new std::filesystem::path(base / ("ragdoll-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*path, ec);
        // Gone when the process ends normally; a crash leaves it with the files it held.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return path;
    }();
    return *folder;
}

std::filesystem::path FuzzSupport::WriteScratch(std::string_view name, std::string_view bytes) {
    auto path = Scratch() / std::string(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

void FuzzSupport::Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
