/*
 * Answers what a worn item needs to know about the body it touches: whether contact may put it on,
 * who the wearer is, what the wearer is made of and how to record the link. No state is kept here.
 * The wearer is reached from a body part through its IPartOfBigObject component, and both the
 * material lookup and the save build on that step. Saving writes object names, and loading looks
 * the first one up in the play field.
 */
#include "world/AccessoryWearing.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "playfield/BaseObjectController.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IAccessoryWearer.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IPartOfBigObject.h"

using namespace Platform;

namespace Tumbleworks {

bool AccessoryWearing::CanWearOn(const BaseObjectController& item, GameObject* other, BodyType type,
                                 bool refuseAlienBug) {
    if (item.isHumanHolding || !item.isHolding || !other) return false;
    auto* part = other->GetComponent<IBodyPartController>();
    if (!part || !part->GetHumanController()) return false;
    // An object without IGeneralObject passes this test, since only a positive match on the alien
    // bug refuses.
    if (auto* general = other->GetComponent<IGeneralObject>();
        refuseAlienBug && general && general->GetObjectId() == ObjectID::AlienBug)
        return false;
    return !part->IsParentDied() && part->GetBodyType() == type;
}

GameObject* AccessoryWearing::WearerOf(GameObject* bodyPart) {
    auto* big = bodyPart ? bodyPart->GetComponent<IPartOfBigObject>() : nullptr;
    return big ? big->GetParentObject() : nullptr;
}

MaterialType AccessoryWearing::BodyMaterialOf(GameObject* bodyPart) {
    GameObject* wearer = WearerOf(bodyPart);
    auto* human = wearer ? wearer->GetComponent<IAccessoryWearer>() : nullptr;
    return human ? human->GetBodyMaterial() : MaterialType::None;
}

std::vector<ParaValue> AccessoryWearing::Save(bool isWorn, GameObject* bodyPart) {
    GameObject* wearer = isWorn ? WearerOf(bodyPart) : nullptr;
    // A part whose owner cannot be resolved is saved like an unworn item, and FindWearer returns
    // no wearer for that empty text without logging.
    if (!wearer) return {std::string()};
    return {wearer->name, bodyPart->name};
}

GameObject* AccessoryWearing::FindWearer(const std::vector<std::string>& paras, const Transform* parent,
                                         const std::string& who) {
    if (paras.empty() || paras[0].empty()) return nullptr;
    GameplayMgr* field = GameplayMgr::Current();
    GameObject* wearer = field ? field->GetObjectInMap(paras[0], parent) : nullptr;
    if (!wearer) Log::Warning(who + ": its saved wearer \"" + paras[0] + "\" is not here; it stays loose");
    return wearer;
}

bool AccessoryWearing::IsHumanPart(GameObject* object) {
    auto* part = object ? object->GetComponent<IBodyPartController>() : nullptr;
    return part && part->GetHumanController();
}

}  // namespace Tumbleworks
