#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IAccessoryObject.h"

namespace Platform {
class Transform;
}

namespace Tumbleworks {

/// What every blaster worn on the body shares: it is put on when the finger drags it against the
/// right part of a living human, then rides on that part and faces with it; it is never held in
/// a hand; a repeat timer on real time fires it while its wearer attacks.
class BaseWornBlaster : public BaseObjectController, public IAccessoryObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseWornBlaster>& t);

    /// The body part the blaster is worn on (or was refused by), or none.
    Platform::Ref<Platform::GameObject> targetApply;
    float delaySpawnBullet = 0;
    float lastTimeAttack = 0;
    Platform::TweenHandle tweenHoldActive;

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    bool IsHumanCanHold() override { return false; }
    /// The head blasters' part; the glove says Hand.
    BodyType TargetBodyPartApply() override { return BodyType::Head; }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    /// A worn blaster faces with its body part.
    void Flip() override;
    void HoldActive() override;
    void StopHoldActive() override;

    void ApplyAccessoryToHuman(Platform::GameObject* _accessory, Platform::GameObject* _bodyPart,
                               bool isApplyUsingMenu) override;

    /// Where the blaster sits on its part, in the part's own space.
    virtual Platform::Vector2 WornOffset() const { return {}; }
    /// The five conditions of putting it on by contact, for the object touched.
    bool CanWearOn(Platform::GameObject* other) const;
    /// The aiming direction: the right axis, reversed when the world x scale is not positive.
    Platform::Vector2 AimDirection() const;
    /// |world x scale|.
    float WorldScaleAbs() const;
    /// True while worn and the object is on the wearer's layer.
    bool IsWearerLayer(const Platform::GameObject* object) const;

    /// The object a ray hit stands for: its body's object, else the collider's.
    static Platform::GameObject* HitObject(const Platform::RaycastHit2D& hit);
    /// A beam's hit: damage from the bullet source, bleeding (not on plastic body parts unless
    /// bleedPlastic), the spark of the material rows and the push at the hit point.
    static void StrikeHit(const Platform::RaycastHit2D& hit, float damage, bool bleedPlastic, Platform::Vector2 force,
                          bool cameraSparks);

protected:
    /// The hold loop skips a pause for every blaster but the camera.
    virtual bool HoldWaitsOutPause() const { return true; }
    /// Called once wearing succeeded.
    virtual void OnWorn() {}
    /// A child the template must hold; a missing one is reported once and the caller stays inert.
    Platform::Transform* RequireChild(const char* name);
    /// The wearer's whole object and part names, or "" when unworn.
    std::vector<ParaValue> SaveWearer();
    /// Puts the blaster back on the saved wearer; an unknown name, or an object that is not a
    /// body part of a human, leaves it unworn.
    void RestoreWearer(const std::vector<std::string>& paras);
};

}  // namespace Tumbleworks
