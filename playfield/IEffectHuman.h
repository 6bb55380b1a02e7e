#pragma once
#include "platform/core/Vector2.h"

namespace Tumbleworks {

class BaseBodyPartController;

/// The effects a body part accepts from weapons, liquids, syringes and gases. Points are in
/// world space; the body material decides what each effect does.
class IEffectHuman {
public:
    virtual ~IEffectHuman() = default;
    /// A wound at the point: radius in pixels, hardness 0 (soft) to 1 (punched through).
    virtual void BleedingEffect(Platform::Vector2 posTrigger, int radius, float hardness) = 0;
    /// Catches fire from a burning part, or from no part (a flame, a saved map).
    virtual void StartBurn(BaseBodyPartController* source) = 0;
    virtual void Freeze(BaseBodyPartController* source) = 0;
    virtual void InjectAcid(Platform::Vector2 posTrigger) = 0;
    virtual void InjectDead(Platform::Vector2 posTrigger) = 0;
    virtual void InjectZombie(Platform::Vector2 posTrigger) = 0;
    virtual void InjectRevive(Platform::Vector2 posTrigger) = 0;
    virtual void InfectPoisonGas() = 0;
};

}  // namespace Tumbleworks
