/*
 * Builds the saved record of one object in a single pass over its transform and components,
 * reading them without changing them. The registry id decides how the object is named, the pose is
 * stored relative to the given centre, and a missing component leaves its fields at their starting
 * values. childObjects is left empty here.
 */
#include "playfield/ModelObjectData.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IBaseActionObject.h"

using namespace Platform;
using VexaFramework::PrefabKey;

namespace Tumbleworks {

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270. A tiny negative such as
// -0.000001 rounds to exactly 360 once 360 is added, hence the last check, which returns 0.
float Degrees0To360(float a) {
    if (!std::isfinite(a)) return 0;
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

ModelObjectData::ModelObjectData(const Transform* trObject, std::optional<PrefabKey> _id, Vector3 posCenter)
    : scale{1, 1, 1}, gravityScale(1), mass(1) {
    if (!trObject) return;
    const GameObject* g = trObject->gameObject();
    // The same number names different entries in the two enumerations, so kind picks the cast.
    // Without an id, objectName stays empty too.
    if (_id && _id->kind == PrefabKey::Kind::ObjectID) {
        id = VexaFramework::EnumName(static_cast<ObjectID>(_id->value));
        objectType = kTypeObjectID;
        objectName = g->name;
    } else if (_id && _id->kind == PrefabKey::Kind::PrefabName) {
        id = VexaFramework::EnumName(static_cast<PrefabName>(_id->value));
        objectType = kTypePrefabName;
        objectName = g->name;
    }
    Vector3 local = trObject->localPosition();
    pos = {local.x - posCenter.x, local.y - posCenter.y};
    Vector3 e = trObject->localEulerAngles();
    rot = {Degrees0To360(e.x), Degrees0To360(e.y), Degrees0To360(e.z)};
    scale = trObject->localScale();
    if (auto* body = g->GetComponent<Rigidbody2D>()) {
        gravityScale = body->gravityScale();
        mass = body->mass();
    }
    // Only states that are on are listed; a state missing from the record was off.
    if (auto* actions = g->GetComponent<IBaseActionObject>())
        for (const auto& [state, on] : actions->GetStateAllAction())
            if (on) listActiveActions.push_back(state);
    if (auto* saver = g->GetComponent<ISaveLoadObject>())
        for (const ParaValue& v : saver->GetParasObject()) paras.push_back(ParaText(v));
}

std::string ModelObjectData::ParaText(const ParaValue& value) {
    struct Text {
        std::string operator()(bool b) const { return Invariant::FormatBool(b); }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return Invariant::FormatRoundTrip(f); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Text{}, value);
}

}  // namespace Tumbleworks
