/*
 * Adds a template-defined material and an optional mass override to the base controller; the
 * override is applied after the base Awake, which would otherwise overwrite it with the item row's
 * mass.
 */
#include "playfield/BaseMaterialObject.h"

#include <optional>
#include <stdexcept>

#include "platform/physics/Rigidbody2D.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BaseMaterialObject::DescribeType(ComponentTypeBuilder<BaseMaterialObject>& t) {
    t.Base<BaseObjectController>();
    t.Field("fixedMass", &BaseMaterialObject::fixedMass);
    t.Property<std::string>(
        "materialType", [](const BaseMaterialObject& c) { return EnumName(c.materialType); },
        [](BaseMaterialObject& c, const std::string& name) {
            std::optional<MaterialType> m = ParseEnumIgnoreCase<MaterialType>(name);
            // An unknown name throws instead of silently leaving the default material.
            if (!m) throw std::invalid_argument("materialType: not a material: " + name);
            c.materialType = *m;
        });
}

void BaseMaterialObject::Awake() {
    BaseObjectController::Awake();
    if (fixedMass <= 0) return;
    // Resize, HumanDrop and Clear compute from initMass, so it has to change with the body: a
    // fixedMass of 5 resized to 2 gives 10.
    initMass = fixedMass;
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(fixedMass);
}

}  // namespace Tumbleworks
