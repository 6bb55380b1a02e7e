/*
 * Turns the first suitable object the sheep touches into a sheep bomb and then removes the sheep.
 * OnCollisionEnter2D filters the contact, ChooseTarget decides which whole object is replaced, and
 * the swap goes through both the GameplayMgr list and SimplePool. The isTransformationTarget flag
 * limits each enabled period to one conversion.
 */
#include "playfield/WoolSheepController.h"

#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TagConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IPartOfBigObject.h"
#include "playfield/IVehiclePart.h"
#include "playfield/MaterialUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// False for a null object and also when there is no current GameplayMgr, so callers can pass a
// failed lookup straight in.
bool IsRegistered(const GameObject* g) {
    GameplayMgr* field = GameplayMgr::Current();
    return g && field && field->FindEntry(g);
}

/// The toilet monster or toilet hydra among the object's parents that carries it, if any.
GameObject* CarryingToiletCreature(const GameObject* part) {
    // The walk starts at the parent, so the part itself is not considered, and the nearest
    // matching ancestor wins.
    for (GameObject* p = part->parent(); p; p = p->parent())
        if (auto* general = p->GetComponent<IGeneralObject>()) {
            ObjectID id = general->GetObjectId();
            if (id == ObjectID::ToiletMonster || id == ObjectID::ToiletHydra) return p;
        }
    return nullptr;
}
}  // namespace

void WoolSheepController::DescribeType(ComponentTypeBuilder<WoolSheepController>& t) { t.Base<BaseObjectController>(); }

void WoolSheepController::OnEnable() {
    BaseObjectController::OnEnable();
    isTransformationTarget = false;
}

void WoolSheepController::OnDisable() {
    // A disabled sheep counts as used up, so a late contact is ignored until OnEnable clears the
    // flag.
    isTransformationTarget = true;
    BaseObjectController::OnDisable();
}

GameObject* WoolSheepController::ChooseTarget(GameObject* other) const {
    if (auto* part = other->GetComponent<IBodyPartController>()) {
        // A part that has broken off is replaced alone. Otherwise a carrying toilet creature is
        // preferred over the part's own big object, which must be registered to be chosen.
        if (part->IsBreaked()) return other;
        if (GameObject* creature = CarryingToiletCreature(other)) return creature;
        auto* big = other->GetComponent<IPartOfBigObject>();
        GameObject* human = big ? big->GetParentObject() : nullptr;
        return IsRegistered(human) ? human : nullptr;
    }
    if (auto* vehiclePart = other->GetComponent<IVehiclePart>()) {
        // A loose vehicle part is replaced alone; a connected one stands for its whole vehicle.
        if (!vehiclePart->IsConnectedMainVehicle()) return other;
        GameObject* vehicle = vehiclePart->GetParentControll();
        if (!IsRegistered(vehicle)) return nullptr;
        Log::Info("transform vehicle");
        return vehicle;
    }
    if (!IsRegistered(other)) return nullptr;
    Log::Info("transform sheep");
    return other;
}

void WoolSheepController::OnCollisionEnter2D(Collision2D& collision) {
    if (isTransformationTarget || !collision.rigidbody || !collision.gameObject) return;
    if (collision.gameObject->CompareTag(TagConfig::Sheep)) return;
    GameObject* other = nullptr;
    if (!MaterialUtil::OtherAnswering<IGeneralObject>(collision, &other)) return;
    // Set before anything is despawned, so a further contact cannot convert a second object. The
    // sheep is spent even when ChooseTarget returns null.
    isTransformationTarget = true;

    GameplayMgr* field = GameplayMgr::Current();
    if (GameObject* target = ChooseTarget(other)) {
        // The bomb appears where the sheep is, not at the target's position.
        Vector3 at = transform()->position();
        float angle = transform()->rotationZ();
        if (field) field->RemoveObjectToList(target);
        SimplePool::Despawn(target);
        GameMgr* game = GameMgr::instance;
        GameObject* bomb = game && game->prefabMgr
                               ? SimplePool::Spawn(game->prefabMgr->GetPrefab(ObjectID::SheepBomb), at, angle)
                               : nullptr;
        if (bomb && field) field->AddObjectToList(bomb, std::nullopt);
    }
    if (field) field->RemoveObjectToList(gameObject());
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
