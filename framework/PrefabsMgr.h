#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/PrefabConfig.h"
#include "framework/SharedEnums.h"

namespace Platform {
class Template;
}

namespace VexaFramework {

class GameMgr;

/// The registry of every template the game creates objects from, loaded on first request and
/// kept. Init registers the fixed paths, the item rows and the mod templates; nothing is read
/// from disk until a template is asked for.
class PrefabsMgr {
public:
    class PrefabInfo {
    public:
        /// `item`: an item row's template, which may not be built yet (its absence is then a
        /// refusal, not a content error).
        explicit PrefabInfo(std::string path, bool item = false) : resoucePath(std::move(path)), item_(item) {}
        /// The cached template, loaded when none is; a missing resource gives null (and one log
        /// line the first time) and is tried again next time.
        std::shared_ptr<const Platform::Template> ObjectPrefab();
        std::string resoucePath;

    private:
        std::shared_ptr<const Platform::Template> prefab_;
        bool reportedMissing_ = false;
        bool item_ = false;
    };

    explicit PrefabsMgr(GameMgr* owner);

    /// Registers everything; a key registered twice throws.
    void Init();
    /// Throws std::invalid_argument for a key that is not registered.
    std::shared_ptr<const Platform::Template> GetPrefab(PrefabKey key);
    std::shared_ptr<const Platform::Template> GetModTemplatePrefab(ObjectID key);
    std::shared_ptr<const Platform::Template> GetRandomBloodSplash();

    GameMgr* gameMgr = nullptr;
    std::map<PrefabKey, PrefabInfo> dictPrefabs;
    std::map<ObjectID, PrefabInfo> dictModPrefabs;

private:
    void Register(PrefabKey key, const std::string& path, bool item = false);
};

}  // namespace VexaFramework
