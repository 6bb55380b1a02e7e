#pragma once
#include <string>
#include <vector>

#include "framework/SharedEnums.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace Tumbleworks {

/// The saved record of one object of a group, fields in file order.
struct ModelObjectData {
    /// Name of the registry id (an ObjectID or PrefabName name); "" for none and in child records.
    std::string id;
    std::string objectName;
    /// "ObjectID" or "PrefabName": the enumeration id belongs to.
    std::string objectType;
    /// Local position minus the group's centre (a child's own local position in child records).
    Platform::Vector2 pos;
    /// Local Euler angles in degrees.
    Platform::Vector3 rot;
    Platform::Vector3 scale{1, 1, 1};
    float gravityScale = 1;
    float mass = 1;
    std::vector<ModelObjectData> childObjects;
    std::vector<ActionObjectType> listActiveActions;
    std::vector<std::string> paras;
};

}  // namespace Tumbleworks
