/*
 * Maps each connection tool to a joint type with its settings and builds that joint on the first
 * object of a link. Find gives the tool's row, Add makes and configures the joint from it, and
 * FinishBreakLimits sets the break force afterwards for tools that are not laths. Both take their
 * limits from Para.
 */
#include "playfield/ToolConnectJoint.h"

#include <array>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

using namespace Platform;
using VexaFramework::GameMgr;

namespace Tumbleworks {

namespace {
using K = ToolConnectJoint::Kind;
// Columns follow ToolJoint's field order; the last one, ownTemplate, is false where a row leaves
// it out.
constexpr std::array<ToolConnectJoint::ToolJoint, 6> kTools{{
    {ObjectID::Rope, K::Distance, true, 0, false, PrefabName::Rope},
    {ObjectID::WoodLath, K::Distance, false, 0, true, PrefabName::WoodLath},
    {ObjectID::SteelBar, K::Distance, false, 0, true, PrefabName::SteelBar},
    {ObjectID::InvisibleSteelLath, K::Distance, false, 0, true, PrefabName::SteelBar, true},
    {ObjectID::Spring, K::Spring, false, 1.0f, false, PrefabName::SpringSpiral},
    {ObjectID::Elastic, K::Spring, false, 1.5f, false, PrefabName::Elastic},
}};
}  // namespace

const ToolConnectJoint::ToolJoint* ToolConnectJoint::Find(ObjectID tool) {
    for (const auto& s : kTools)
        if (s.tool == tool) return &s;
    return nullptr;
}

float ToolConnectJoint::Para(ObjectID tool, bool second) {
    GameMgr* game = GameMgr::instance;
    const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(tool) : nullptr;
    // Without a manager or an item row the limit is infinite, and nothing is logged.
    if (!row) return Joint2D::kInfinity;
    const std::string& text = second ? row->para2 : row->para1;
    if (std::optional<float> v = Invariant::ParseFloat(text)) return *v;
    // A limit the row leaves empty or unreadable: the link does not break.
    Log::Warning("ToolConnectJoint: " + VexaFramework::EnumName(tool) + " has no break limit \"" + text + "\"");
    return Joint2D::kInfinity;
}

Joint2D* ToolConnectJoint::Add(const ToolJoint& toolJoint, GameObject* first, Vector2 anchor) {
    if (!first || !first->GetComponent<Rigidbody2D>()) return nullptr;
    Joint2D* joint = nullptr;
    if (toolJoint.kind == Kind::Distance) {
        auto* d = first->AddComponent<DistanceJoint2D>();
        d->SetMaxDistanceOnly(toolJoint.maxDistanceOnly);
        joint = d;
    } else {
        auto* s = first->AddComponent<SpringJoint2D>();
        s->SetDampingRatio(1);
        s->SetFrequency(toolJoint.frequency);
        joint = s;
    }
    joint->SetEnableCollision(true);
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor(anchor);
    // Only laths get their limits here; the other tools keep the joint's defaults until
    // FinishBreakLimits.
    if (toolJoint.isLath) {
        joint->SetBreakForce(Para(toolJoint.tool, false));
        joint->SetBreakTorque(Para(toolJoint.tool, true));
    }
    return joint;
}

void ToolConnectJoint::FinishBreakLimits(const ToolJoint& toolJoint, Joint2D* joint) {
    // Laths are skipped because Add has set their limits. A null joint is accepted, so the result
    // of Add can be passed on unchecked.
    if (joint && !toolJoint.isLath) joint->SetBreakForce(Para(toolJoint.tool, false));
}

}  // namespace Tumbleworks
