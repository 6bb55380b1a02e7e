#pragma once
#include "humans/ToiletmanController.h"

namespace Tumbleworks {

/// A toilet man that hands its auto attack and its death on to its carrier, after its own.
/// Its carrier must offer IBaseActionObject and ILiveObject.
class ToiletScientistController : public ToiletmanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ToiletScientistController>& t);

    void Start() override {}
    void AutoAttack(bool isActive) override;
    void Dead() override;
};

}  // namespace Tumbleworks
