#pragma once

namespace Platform {
class Collision2D;
}

namespace Tumbleworks {

/// A saw built into a character. The carrier sets damage and tick, switches it and hands it
/// every contact of its own bodies; the saw decides whether one of its blades is involved.
/// Switching off ends every cut at once.
class ISawSeparate {
public:
    virtual ~ISawSeparate() = default;
    virtual void SetSawPara(float damage, float delayTakeDamage) = 0;
    virtual void TurnOn() = 0;
    virtual void TurnOff() = 0;
    virtual void InheritOnCollisionEnter2D(Platform::Collision2D& collision) = 0;
    virtual void InheritOnCollisionStay2D(Platform::Collision2D& collision) = 0;
    virtual void InheritOnCollisionExit2D(Platform::Collision2D& collision) = 0;
};

}  // namespace Tumbleworks
