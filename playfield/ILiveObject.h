#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Vector3.h"

namespace Tumbleworks {

/// A living thing: a human or a creature. Slot order is the interface's contract.
class ILiveObject {
public:
    virtual ~ILiveObject() = default;
    virtual bool IsDied() = 0;
    virtual TeamLivingType GetTeamType() = 0;
    /// The drag (or the spawn) has ended: it takes up its layer and its balance again.
    virtual void EndDrag() = 0;
    /// The physics layer it returns to after a drag.
    virtual void SetInitLayer(int _layer) = 0;
    /// A random world point on its body, to aim at.
    virtual Platform::Vector3 GetRandomPosBody() = 0;
    /// It has lost control and dies after that many seconds.
    virtual void LostControll(float timeDelayDead) = 0;
    virtual void Dead() = 0;
};

}  // namespace Tumbleworks
