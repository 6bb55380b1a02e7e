#include "hud/RegisterHudTypes.h"

#include "hud/UIHome.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

void RegisterHudTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterComponentType<UIHome>("UIHome", &UIHome::DescribeType);
}

// Stand-in until the app calls each module's registration itself.
namespace {
const bool registeredAtLoad = (RegisterHudTypes(), true);
}

}  // namespace Tumbleworks
