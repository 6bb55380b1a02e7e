#include <string_view>

#include "framework/FrameworkTypes.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "hud/HudTypes.h"
#include "humans/HumansTypes.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "playfield/PlayfieldTypes.h"
#include "services/ServicesTypes.h"
#include "weapons/WeaponsTypes.h"
#include "world/WorldTypes.h"

// A template document (bases are looked up in the shipped content). Reading it never throws;
// an invalid result always says why.
int Fuzz::TemplateText(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    static const bool ready = [] {
        Platform::Resources::SetRoot(std::filesystem::path(RAGDOLL_CONTENT_DIR) / "Resources");
        // Every component type a shipped template may name, so their fields are tried too.
        VexaFramework::RegisterFrameworkTypes();
        VexaFramework::RegisterServicesTypes();
        Tumbleworks::RegisterPlayfieldTypes();
        Tumbleworks::RegisterHudTypes();
        Tumbleworks::RegisterWorldTypes();
        Tumbleworks::RegisterHumansTypes();
        Tumbleworks::RegisterWeaponsTypes();
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<Platform::Template> t;
    try {
        t = Platform::Template::FromText("Fuzz/Input", text);
    } catch (...) {
        FuzzSupport::Check(false, "reading a template never throws");
    }
    FuzzSupport::Check(t != nullptr, "a template comes back");
    FuzzSupport::Check(t->valid() || !t->problems().empty(), "an invalid template says why");
    return 0;
}
