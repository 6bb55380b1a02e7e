/*
 * Maps slash-separated resource paths to files under one root folder and to shared objects of a
 * requested type. A typed load looks in the cache first and then runs the loader registered for
 * that type; the text loader at the end shows the usual path, from file lookup to a size-capped
 * read to an object. Root, loaders and cache sit in one state object behind S(), so changing the
 * root also has to empty the cache. A failed lookup, load or read is told by an empty path, null
 * or false.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <unordered_map>

namespace Platform {

namespace {
struct State {
    std::filesystem::path root;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> loaders;
    // The type is part of the key, so one path can hold a TextAsset and a Template side by side.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};
// Built on first use, so loaders can register from static initializers of other source files in
// whatever order those run.
State& S() {
    static State s;
    return s;
}

bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The test is <= so that "a/" gets a second pass with an empty last part, which is accepted.
    // Parts are compared whole: "a/../b" is refused, "a..b" is not.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}
}  // namespace

const std::filesystem::path& Resources::Root() {
    auto& s = S();
    // Resolved on first need and then kept, so a later change of the variable has no effect while
    // a root is set.
    if (s.root.empty()) {
        if (const char* env = std::getenv("RAGDOLL_CONTENT"); env && *env)
            s.root = std::filesystem::path(env) / "Resources";
        else s.root = std::filesystem::path(RAGDOLL_CONTENT_DIR) / "Resources";
    }
    return s.root;
}

void Resources::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
    // Cached objects came from the old root. This also drops objects added through Put, while the
    // loaders stay.
    ClearCache();
}

std::filesystem::path Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return {};
    std::error_code ec;
    for (auto& ext : extensions) {
        // The extension is appended as text, so "a.b" with ".json" gives "a.b.json". The first
        // extension with a file wins.
        std::filesystem::path f = Root() / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

std::vector<std::string> Resources::List(std::string_view folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    if (!folder.empty() && !SafeRelative(folder)) return out;
    std::error_code ec;
    std::filesystem::path dir = Root() / std::string(folder);
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        for (auto& e : extensions)
            if (ext == e) {
                // Relative to the root, not to the folder, so a result can go straight into Load.
                // Files "a.txt" and "a.csv" both yield "a" when both extensions are asked for.
                std::filesystem::path rel = std::filesystem::relative(it->path(), Root(), ec);
                rel.replace_extension();
                out.push_back(rel.generic_string());
                break;
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::SetLoader(std::type_index type, UntypedLoader loader) { S().loaders[type] = std::move(loader); }

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, std::string_view path) {
    auto& s = S();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(type);
    if (lit == s.loaders.end()) return nullptr;
    auto value = lit->second(path);
    // A null result is not cached, so the next request runs the loader again.
    if (value) s.cache[key] = value;
    return value;
}

void Resources::PutUntyped(std::type_index type, std::string_view path, std::shared_ptr<void> value) {
    S().cache[std::make_pair(type, std::string(path))] = std::move(value);
}

void Resources::ClearCache() { S().cache.clear(); }

bool Resources::ReadFile(const std::filesystem::path& file, std::string& out, size_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    // A short read counts as failure, although the output has already been resized by then. An
    // empty file succeeds with an empty string.
    return static_cast<size_t>(in.gcount()) == size;
}

namespace {
// Text resources: .txt, .csv, .json, or the bare name.
const bool kTextLoader = [] {
    Resources::RegisterLoader<TextAsset>([](std::string_view path) -> std::shared_ptr<TextAsset> {
        auto file = Resources::FindFile(path, {".txt", ".csv", ".json", ".bytes", ""});
        if (file.empty()) return nullptr;
        auto t = std::make_shared<TextAsset>();
        if (!Resources::ReadFile(file, t->text)) return nullptr;
        return t;
    });
    return true;
}();
}  // namespace

}  // namespace Platform
