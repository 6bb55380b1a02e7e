#pragma once
#include <string>
#include <vector>

#include "framework/SharedEnums.h"
#include "playfield/ISaveLoadObject.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class BaseObjectController;

/// What the worn mechanisms (the jetpack, the parachute) share about their wearer: putting them on
/// by contact, the wearer's object and material, and the wearer in saved values.
struct AccessoryWearing {
    /// Worn on first contact: the item is not worn yet, the finger drags it, and `other` is a
    /// part of that kind of a living human (not of the alien bug, when it refuses that one).
    static bool CanWearOn(const BaseObjectController& item, Platform::GameObject* other, BodyType type,
                          bool refuseAlienBug);
    /// The whole human a body part belongs to, or none.
    static Platform::GameObject* WearerOf(Platform::GameObject* bodyPart);
    /// The wearer's body material; None when it has no human that says.
    static MaterialType BodyMaterialOf(Platform::GameObject* bodyPart);
    /// [wearer's name, part's name] while worn, else a single empty text.
    static std::vector<ParaValue> Save(bool isWorn, Platform::GameObject* bodyPart);
    /// The registered human named by paras[0] below parent. None for an empty or missing first
    /// value; a name that finds nothing is written to the log (saved values are outside input).
    static Platform::GameObject* FindWearer(const std::vector<std::string>& paras, const Platform::Transform* parent,
                                            const std::string& who);
    /// Whether the object is a body part with a human: only such a part is worn on.
    static bool IsHumanPart(Platform::GameObject* object);
};

}  // namespace Tumbleworks
