#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Vector2.h"

namespace Tumbleworks {

/// One worn piece of a clothes set on one body part. A body part asks its armour piece only for
/// its health and material, and hands it every spot painted on the part; the set and its
/// pieces' own behaviour build on this.
class ClothesPartController : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ClothesPartController>& t);

    /// Damage goes to the piece while this is above 0.
    float currentHealth = 0;
    MaterialType materialType = MaterialType::Fabric;

    float Health() const { return currentHealth; }
    /// A spent piece is Fabric from then on.
    void Health(float value) {
        currentHealth = value;
        if (value <= 0) materialType = MaterialType::Fabric;
    }
    /// What the piece is made of, for the part it covers.
    virtual MaterialType GetMaterialObject() const { return materialType; }
    /// A spot painted on the part the piece covers (at half the part's hardness); the piece's
    /// own picture takes it once pieces carry one.
    virtual void ApplyEffectToTexture(Platform::Vector2 posTrigger, Platform::Color color, int radius, float hardness) {
        (void)posTrigger, (void)color, (void)radius, (void)hardness;
    }
};

}  // namespace Tumbleworks
