#pragma once
#include <memory>
#include <string>

#include "platform/assets/AsyncOperation.h"

namespace Platform {

class Template;

/// Loads scenes from templates under "Scenes/": the template's root stands for the scene and
/// its children become the scene's root objects, all built before any of their callbacks.
class SceneLoader {
public:
    /// Replaces the active scene with "Scenes/<name>" at the end of this frame (Engine::LoadScene).
    /// The operation completes once the new scene is built and its objects are awake; a missing
    /// or broken template gives an empty scene, one log line and an error on the operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Builds a scene template's root objects into the active scene now; false when invalid.
    static bool BuildScene(const Template& t);
};

}  // namespace Platform
