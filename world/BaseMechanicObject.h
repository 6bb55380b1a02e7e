#pragma once
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// Base of engine-like mechanisms (the jet engine, the jetpack); it adds nothing of its own.
class BaseMechanicObject : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseMechanicObject>& t);
};

}  // namespace Tumbleworks
