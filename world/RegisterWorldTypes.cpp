#include "world/RegisterWorldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/RegisterPlayfieldTypes.h"
#include "world/BaseCathodeLight.h"

namespace Tumbleworks {

void RegisterWorldTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlayfieldTypes();  // the bases come first
    Platform::RegisterComponentType<BaseCathodeLight>("BaseCathodeLight", &BaseCathodeLight::DescribeType);
}

// Stand-in until the app calls each module's registration itself.
namespace {
const bool registeredAtLoad = (RegisterWorldTypes(), true);
}

}  // namespace Tumbleworks
