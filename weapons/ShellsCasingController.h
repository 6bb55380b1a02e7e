#pragma once
#include "platform/core/Behaviour.h"

namespace Tumbleworks {

/// An ejected shell casing: it falls from the gun and goes back to its pool at its first
/// contact with anything. The gun gives its launch velocity and spin.
class ShellsCasingController : public Platform::Behaviour {
public:
    void OnCollisionEnter2D(Platform::Collision2D&) override;
};

}  // namespace Tumbleworks
