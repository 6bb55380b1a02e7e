#include "framework/FileUltil.h"

#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"

namespace VexaFramework {

using Platform::FileStore;

namespace {
// The folder is the path up to its last '/'; a path without one has no folder to make.
bool MakeFolder(const std::string& path, std::string& error) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 || FileStore::MakeFolders(path.substr(0, slash), &error);
}

bool Report(bool ok, const std::string& path, const std::string& error) {
    if (!ok) Platform::Log::Error("FileUltil: " + path + ": " + error);
    return ok;
}
}  // namespace

bool FileUltil::IsFileExists(const std::string& path) { return FileStore::Exists(path); }

void FileUltil::DeleteFile(const std::string& path) { FileStore::Delete(path); }

bool FileUltil::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, bool) {
    std::string error;
    return Report(MakeFolder(path, error) && FileStore::WriteBytes(path, bytes, &error), path, error);
}

bool FileUltil::WriteFile(const std::string& path, std::string_view text, bool) {
    std::string error;
    return Report(MakeFolder(path, error) && FileStore::WriteText(path, text, &error), path, error);
}

std::optional<std::string> FileUltil::ReadFile(const std::string& path, size_t maxBytes) {
    std::string text;
    if (!FileStore::ReadText(path, text, maxBytes)) return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> FileUltil::ReadFileByte(const std::string& path, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    if (!FileStore::ReadBytes(path, bytes, maxBytes)) return std::nullopt;
    return bytes;
}

std::vector<std::string> FileUltil::GetAllFilesNameInDirectory(const std::string& folder, std::string_view extension) {
    std::vector<std::string> paths;
    for (const auto& p : FileStore::List(folder, "." + std::string(extension))) paths.push_back(p.string());
    return paths;
}

}  // namespace VexaFramework
