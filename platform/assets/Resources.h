#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Platform {

/// Text resource (CSV tables, JSON documents).
struct TextAsset {
    std::string text;
};

/// Resources by path without extension under the content's Resources folder ("UI/PopupText",
/// "Maps/map1"). Each resource type has a loader; results are cached by type and path.
/// An absent resource or one of the wrong type gives null and logs nothing.
class Resources {
public:
    /// The Resources folder: RAGDOLL_CONTENT/Resources when that variable is set, else the
    /// content folder the build was configured with.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    /// The file for a resource path, trying each extension in turn (with the dot, "" for none).
    /// Empty when none exists or the path tries to leave the Resources folder.
    static std::filesystem::path FindFile(std::string_view path, const std::vector<std::string>& extensions);
    /// Resource paths (without extension) of the files under a folder with one of the extensions.
    static std::vector<std::string> List(std::string_view folder, const std::vector<std::string>& extensions);

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path)>;

    /// Installs the loader of a resource type (one per type; a later one replaces it).
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        SetLoader(typeid(T), [loader](std::string_view p) { return std::static_pointer_cast<void>(loader(p)); });
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), path));
    }
    /// Puts an object made in code under a path (tests, generated content).
    template <class T>
    static void Put(std::string_view path, std::shared_ptr<T> value) {
        PutUntyped(typeid(T), path, std::move(value));
    }
    static void ClearCache();

    /// Reads a whole file with a size cap; false when missing, unreadable or too large.
    static bool ReadFile(const std::filesystem::path& file, std::string& out, size_t maxBytes = 64u << 20);

private:
    using UntypedLoader = std::function<std::shared_ptr<void>(std::string_view)>;
    static void SetLoader(std::type_index type, UntypedLoader loader);
    static std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view path);
    static void PutUntyped(std::type_index type, std::string_view path, std::shared_ptr<void> value);
};

}  // namespace Platform
