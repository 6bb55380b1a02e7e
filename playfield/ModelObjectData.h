#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/PrefabConfig.h"
#include "framework/RecordEnums.h"
#include "framework/SharedEnums.h"
#include "platform/assets/Record.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "playfield/ISaveLoadObject.h"

namespace Platform {
class Transform;
}

namespace Tumbleworks {

/// The saved record of one object of a group, fields in file order. A record read from a file
/// starts from zero: a key the file lacks leaves its field empty or zero.
struct ModelObjectData {
    /// Name of the registry id (an ObjectID or PrefabName name); "" for none and in child records.
    std::string id;
    std::string objectName;
    /// "ObjectID" or "PrefabName": the enumeration id belongs to.
    std::string objectType;
    /// Local position minus the group's centre (a child's own local position in child records).
    Platform::Vector2 pos;
    /// Local Euler angles in degrees, each in [0, 360).
    Platform::Vector3 rot;
    Platform::Vector3 scale;
    float gravityScale = 0;
    float mass = 0;
    std::vector<ModelObjectData> childObjects;
    std::vector<ActionObjectType> listActiveActions;
    std::vector<std::string> paras;

    static inline const char* kTypeObjectID = "ObjectID";
    static inline const char* kTypePrefabName = "PrefabName";

    ModelObjectData() = default;
    /// The record of a live object: its registry id (none for child records), its local pose with
    /// the centre's x and y taken off, its body's values, its true states and its extra values.
    ModelObjectData(const Platform::Transform* trObject, std::optional<VexaFramework::PrefabKey> _id,
                    Platform::Vector3 posCenter);

    /// The text an extra value is saved as: numbers with '.' whatever the device's language,
    /// flags "True" or "False", texts as they are.
    static std::string ParaText(const ParaValue& value);
};

}  // namespace Tumbleworks

template <>
struct Platform::RecordFields<Tumbleworks::ModelObjectData> {
    using R = Tumbleworks::ModelObjectData;
    static constexpr auto fields = std::tuple{
        Field("id", &R::id),
        Field("objectName", &R::objectName),
        Field("objectType", &R::objectType),
        Field("pos", &R::pos),
        Field("rot", &R::rot),
        Field("scale", &R::scale),
        Field("gravityScale", &R::gravityScale),
        Field("mass", &R::mass),
        Field("childObjects", &R::childObjects),
        Field("listActiveActions", &R::listActiveActions),
        Field("paras", &R::paras),
    };
};
