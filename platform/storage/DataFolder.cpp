/*
 * Keeps one process-wide path that the first Path() call discovers and SetPath replaces.
 */
#include "platform/storage/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Platform {

namespace {

std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path Discover() {
    // A variable set to empty text counts as unset.
    if (const char* env = std::getenv("RAGDOLL_DATA"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("", "ragdoll")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "ragdoll-data";
}

}  // namespace

// The reference is to the stored path itself, so a later SetPath changes what its holder sees.
const std::filesystem::path& DataFolder::Path() {
    if (!Current()) SetPath(Discover());
    return *Current();
}

void DataFolder::SetPath(std::filesystem::path path) {
    // SDL gives a trailing separator; keep paths in one form so "Path() / name" is stable.
    if (!path.has_filename()) path = path.parent_path();
    std::error_code ec;
    // The error-code form keeps a failure from throwing; the path is stored either way.
    std::filesystem::create_directories(path, ec);
    Current() = std::move(path);
}

}  // namespace Platform
