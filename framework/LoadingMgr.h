#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace VexaFramework {

/// The first scene's component: after a short wait it loads the target scene in place of the
/// loading scene. A load that fails ends start-up with the reason.
class LoadingMgr : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<LoadingMgr>& t);
    float timeFakeLoading = 0.6f;
    /// Empty means "Home".
    static inline std::string targetSceneName;

    void Start() override;

private:
    Platform::Routine LoadTarget();
};

}  // namespace VexaFramework
