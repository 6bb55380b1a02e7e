/*
 * Finds the data folder and reads, writes and appends the files the services keep there. PathOf
 * asks DataFolder anew on each call, so a change of folder applies to the next path built.
 */
#include "platform/sdk/SdkFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {
std::string g_folder;

// A scalar counts 0 and each array or object level adds 1, so {"a":[1]} gives 2. The limit bounds
// the recursion on deeply nested input.
int Depth(const nlohmann::json& j, int limit) {
    if (limit < 0 || !j.is_structured()) return 0;
    int d = 0;
    for (auto& v : j) d = std::max(d, Depth(v, limit - 1));
    return d + 1;
}
}  // namespace

std::string SdkFiles::DataFolder() {
    if (!g_folder.empty()) return g_folder;
    // An empty variable counts as unset. This one is used as it stands, while the others get a
    // subfolder: a HOME of /home/user gives /home/user/.local/share/ragdoll.
    if (const char* env = std::getenv("RAGDOLL_DATA"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ragdoll";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/ragdoll";
}

void SdkFiles::SetDataFolder(std::string folder) { g_folder = std::move(folder); }

std::string SdkFiles::PathOf(const std::string& fileName) { return (fs::path(DataFolder()) / fileName).string(); }

std::optional<nlohmann::json> SdkFiles::ReadJson(const std::string& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes) {
        Log::Warning("Ignored oversized file: " + fs::path(path).filename().string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    // The limit of 33 is enough to tell 33 levels, which are refused, from 32, which pass.
    if (j.is_discarded() || Depth(j, 33) > 32) {
        Log::Error("Ignored unreadable file: " + fs::path(path).filename().string());
        return std::nullopt;
    }
    return j;
}

bool SdkFiles::WriteJson(const std::string& path, const nlohmann::json& value, std::string* error) {
    // The preferences' writer: a temporary file of its own per write, synced, renamed, folder synced.
    return FileStore::MakeFolders(fs::path(path).parent_path(), error) &&
           FileStore::WriteText(path, Dump(value), error);
}

// A folder that cannot be created shows up as a failed open, so the stream state after the flush
// covers both.
bool SdkFiles::AppendLine(const std::string& path, const std::string& line) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    return bool(out.flush());
}

std::string SdkFiles::Dump(const nlohmann::json& value) {
    // Compact output has no line breaks, which the line log relies on; invalid UTF-8 is replaced
    // instead of throwing.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Platform
