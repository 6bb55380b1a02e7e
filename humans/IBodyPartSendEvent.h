#pragma once

namespace Tumbleworks {

class HumanController;

/// A body part that reports its grabs, contacts and breaks to the human it belongs to.
class IBodyPartSendEvent {
public:
    virtual ~IBodyPartSendEvent() = default;
    virtual void Register(HumanController* human) = 0;
};

}  // namespace Tumbleworks
