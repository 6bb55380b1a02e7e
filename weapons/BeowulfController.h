#pragma once
#include "weapons/BaseWornBlaster.h"

namespace Tumbleworks {

/// The blast glove worn on a hand: armed a moment after it is put on, it explodes at every new
/// contact, hurting and pushing everything near but its wearer.
///
/// Template contract: a collider on the root (the glove's fist).
class BeowulfController : public BaseWornBlaster {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BeowulfController>& t);

    static constexpr float kArmDelay = 0.05f;

    float radiusEffect = 0;
    float maxForceExplosion = 0;
    float upwardForce = 0;
    bool isActived = false;

    void Awake() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    BodyType TargetBodyPartApply() override { return BodyType::Hand; }
    std::vector<ParaValue> GetParasObject() override { return SaveWearer(); }
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) override {
        RestoreWearer(paras);
    }

    /// Explodes at the point (the first contact point of a new contact).
    void Explode(Platform::Vector2 point);
    /// Explosions so far (a test's counter).
    int explosions() const { return explosions_; }

protected:
    void OnWorn() override;

private:
    int explosions_ = 0;
};

}  // namespace Tumbleworks
