/*
 * Turns a scene template into live root objects in two phases: everything is created inside one
 * engine batch, and activation follows once the batch is closed. The asynchronous load hands the
 * engine a build callback and a completion callback that share one error string, where empty means
 * success. The last operation is remembered so that a newer request can end one that is still
 * waiting.
 */
#include "platform/assets/SceneLoader.h"

#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

bool SceneLoader::BuildScene(const Template& t) {
    t.LogProblemsOnce();
    if (!t.valid()) return false;
    Engine& e = Engine::Get();
    std::vector<GameObject*> roots;
    e.BeginBatch();
    Guarded("scene build", [&] {
        if (auto it = t.root().find("children"); it != t.root().end() && it->is_array())
            for (auto& node : *it) roots.push_back(Instantiator::BuildInBatch(node));
    });
    e.EndBatch();
    // Activation waits for the whole set, so code run by the first root can already find the last
    // one. An entry can be null and is skipped.
    for (auto* r : roots)
        if (r) r->ActivateTree();
    return true;
}

namespace {
// The load still waiting in its engine; a later load replaces it there, so it ends here too.
struct Pending {
    uint64_t engineEpoch = 0;
    // Weak, so this record does not keep an operation alive once its other owners let go.
    std::weak_ptr<AsyncOperation> op;
};
Pending& LastLoad() {
    static Pending p;
    return p;
}
}  // namespace

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    Engine& engine = Engine::Get();
    Pending& last = LastLoad();
    // The old operation is ended only if it is alive, unfinished and belongs to this same engine
    // epoch with a load still pending.
    if (auto prev = last.op.lock();
        prev && last.engineEpoch == engine.epoch() && !prev->isDone() && engine.sceneLoadPending())
        prev->Complete("replaced by the load of \"" + name + "\"");
    auto op = std::make_shared<AsyncOperation>();
    last = {engine.epoch(), op};
    // Shared by both callbacks because they can run after this function has returned.
    auto error = std::make_shared<std::string>();
    engine.LoadScene(
        name,
        [name, error](Scene&) {
            std::string path = "Scenes/" + name;
            auto t = Resources::Load<Template>(path);
            if (!t) *error = "no scene template \"" + path + "\"";
            else if (!BuildScene(*t)) *error = "scene template \"" + path + "\" is broken";
            if (!error->empty()) Log::Error("LoadSceneAsync: " + *error);
        },
        [op, error] { op->Complete(*error); });
    return op;
}

}  // namespace Platform
