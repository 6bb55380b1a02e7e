/*
 * Adds a rope to the sword's contact: each new pierceable object the blade touches is tied to the
 * needle's tail. objConnecteds remembers what has been tied, so further contacts add nothing until
 * a disable clears it. MakeRopeConnect puts the joint on the needle and hands it to a pooled rope
 * together with both anchors.
 */
#include "weapons/NeedleController.h"

#include <algorithm>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IToolConnect.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void NeedleController::DescribeType(ComponentTypeBuilder<NeedleController>& t) { t.Base<SwordController>(); }

void NeedleController::Awake() {
    SwordController::Awake();
    trTail = TransformExtension::FindTransformRecursive(transform(), "tail");
    defDistanceConnect = WeaponUtil::ParaFloat(objectID, 1);
}

void NeedleController::OnDisable() {
    SwordController::OnDisable();
    objConnecteds.clear();  // the ropes stay
}

void NeedleController::BladeContact(GameObject* other, Vector2 point) {
    // The sword's own contact runs first, even when no rope will follow.
    SwordController::BladeContact(other, point);
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    if (offTriggerEvent || !general || !general->IsCanPierce()) return;
    // A blade can touch the same object repeatedly; without this check each contact would add
    // another joint and rope.
    if (std::any_of(objConnecteds.begin(), objConnecteds.end(), [other](auto& o) { return o.Get() == other; })) return;
    objConnecteds.emplace_back(other);
    MakeRopeConnect(other, point, defDistanceConnect);
}

DistanceJoint2D* NeedleController::MakeRopeConnect(GameObject* other, Vector2 point, float distance) {
    auto prefab = WeaponUtil::LoadPrefab(PrefabName::Rope, "NeedleController");
    GameObject* rope = prefab ? SimplePool::Spawn(prefab, {0, 0, 0}, 0) : nullptr;
    auto* tool = rope ? rope->GetComponent<IToolConnect>() : nullptr;
    // Checked before the joint is added, so a failure leaves no stray joint on the needle.
    if (!tool) return nullptr;
    // Without a tail the rope starts from the needle's origin, (0, 0).
    Vector2 tail{};
    if (Transform* t = trTail.Get()) tail = {t->localPosition().x, t->localPosition().y};
    auto* joint = gameObject()->AddComponent<DistanceJoint2D>();
    joint->SetEnableCollision(true);
    // Makes the joint behave like a rope: slack while the ends are close, pulling only beyond the
    // set distance.
    joint->SetMaxDistanceOnly(true);
    joint->SetAnchor(tail);
    if (auto* g = other->GetComponent<IGeneralObject>()) g->HideHighLight();
    joint->SetConnectedBody(other->GetComponent<Rigidbody2D>());
    // The same anchor goes to the joint and to the rope, so both attach at the point of contact.
    const Vector2 anchor = LocalPoint(other, point);
    joint->SetConnectedAnchor(anchor);
    tool->MakeConnection(joint, transform(), other->transform(), tail, anchor);
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row =
        game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(ObjectID::Rope) : nullptr;
    // A missing row or unreadable number leaves the joint's break force as it was.
    if (auto f = row ? Invariant::ParseFloat(row->para1) : std::nullopt) joint->SetBreakForce(*f);
    // The rope measures its drawn length itself; the needle's own joint keeps the row's length.
    joint->SetAutoConfigureDistance(false);
    // Automatic sizing has to be off by now, or it could replace this distance.
    joint->SetDistance(distance);
    return joint;
}

}  // namespace Tumbleworks
