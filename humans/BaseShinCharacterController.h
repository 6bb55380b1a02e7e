#pragma once
#include "humans/HumanController.h"

/// The fighters with a special attack beside their auto attack: stronger walk and head, and a
/// reset (enabling, disabling) that also stops the auto attack, so that no special attack
/// outlives a disable. Their parts are BodyPartShin, whose foot contacts reach
/// FootTriggerHandle.
class BaseShinCharacterController : public Tumbleworks::HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseShinCharacterController>& t) {
        t.Base<Tumbleworks::HumanController>();
    }

    void Awake() override;
    void ResetPara() override;
};
