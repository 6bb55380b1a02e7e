#pragma once
#include <vector>

#include "playfield/IDamage.h"
#include "world/BaseVehicleController.h"
#include "world/VehicleTwinGuns.h"

namespace Tumbleworks {

/// A tank on tracks with health (para4): it drives while it looks every 0.3 s for the nearest
/// living thing and shoots at it with a slow main gun (BulletNavalTurret, every 2 s at most)
/// and a fast minigun (BulletAk47, damage / 10) that works only while the target is not beyond
/// the main gun's muzzle. Its tracks follow the turning of two real wheels every physics step.
/// Broken, it shows its smoke and stops shooting; its drive stays as it was.
class TankT90Controller : public BaseVehicleController, public IDamage {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TankT90Controller>& t);

    Platform::Ref<Platform::Rigidbody2D> rigiMidWheelFirst, rigiMidWheelLast;
    std::vector<Platform::Ref<Platform::Transform>> trWheels;
    std::vector<Platform::Ref<Platform::Transform>> trChains;
    float markResetChain = 0.54f;
    float mappingWheelAndChain = 0.002617994f;
    float cacheLastRotationFirstWheel = 0, cacheLastRotationLastWheel = 0, deltaAngleWheel = 0;
    std::vector<Platform::Ref<Platform::GameObject>> goHightLightChilds;
    float minAngleMainGun = -10, maxAngleMainGun = 20, minAngleMiniGun = -30, maxAngleMiniGun = 30;
    float radiusAutoAttack = 10;
    float delaySpawnBulletMainGun = 2;
    float delaySpawnBulletMiniGun = 0.1f;
    float forceImpulseMainGun = 10000;
    float forceImpulseMiniGun = 1000;
    Platform::Ref<Platform::Transform> pointFindTarget;
    float currentHealth = 0;
    Platform::Ref<Platform::GameObject> breakEffect;
    VehicleTwinGuns guns;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    virtual void BreakTank();
    float Health() const { return currentHealth; }
    void SetHealth(float value);
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    void Active() override;
    void Deactive() override;
    void Flip() override;
    void Resize(float _scale) override;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    void StartAutoAttack();
    void StopAutoAttack();
    void MaingunAttack();
    void MinigunAttack();
    /// One step of the track animation (the physics step runs it).
    void TrackStep();

protected:
    void CreateMainHighlightObject() override;

private:
    void Break();
    void Search();
    void AimAndFire();
};

}  // namespace Tumbleworks
