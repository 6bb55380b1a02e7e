#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

class ISawSeparate;

/// On a hand of the chainsaw titan: hands the hand's own contacts to the saw in its subtree,
/// which decides whether one of its blades is involved.
class HandChainSawRexController : public Platform::Behaviour {
public:
    /// The first saw below the hand; found at creation.
    ISawSeparate* sawControll = nullptr;

    void Awake() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;
};

}  // namespace Tumbleworks
