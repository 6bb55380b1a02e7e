#pragma once
#include "weapons/ChainSawController.h"

namespace Tumbleworks {

/// The spike saw: a chainsaw with one blade collider, "saw", anywhere below it, that turns
/// upside down with its holder.
class SpikeSawController : public ChainSawController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SpikeSawController>& t);

    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }

protected:
    void FindSawColliders() override;
};

}  // namespace Tumbleworks
