#pragma once
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/PistolGunController.h"

namespace Tumbleworks {

/// What sets a pistol variant apart: its projectile and casing templates and two flags.
struct PistolGunVariantRow {
    PrefabName bullet;
    /// The casing template (the pistol's unless named); `noCasing` loads none.
    PrefabName casing = PrefabName::ShellsCasingPistol;
    bool noCasing = false;
    /// Casings and flash off whatever the template says.
    bool forceQuiet = false;
};

/// The pistol held with both hands, firing the templates of its row: the rifles, machine guns
/// and the other ordinary guns differ from the pistol in nothing else.
template <PistolGunVariantRow Row>
class PistolGunVariant : public PistolGunController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<PistolGunVariant>& t) {
        t.template Base<PistolGunController>();
    }

    void Awake() override {
        PistolGunController::Awake();
        LoadTemplates(Row.bullet, Row.noCasing ? std::nullopt : std::optional<PrefabName>(Row.casing));
        if (Row.forceQuiet) {
            isSpawnShellBullet = false;
            isMuzzleFlash = false;
        }
    }
    Platform::Vector2 GetOffsetPoint2Connected() override { return OffsetPointHandHold2(transform()); }
};

using Ak47Controller = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletAk47, PrefabName::ShellsCasingAK47}>;
using Ar15Controller = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletAr15, PrefabName::ShellsCasingAR15}>;
using MinigunController = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletMinigun, PrefabName::ShellsCasingPKM}>;
using PKMController = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletPKM, PrefabName::ShellsCasingPKM}>;
using AcidGunController =
    PistolGunVariant<PistolGunVariantRow{PrefabName::BulletAcidGun, PrefabName::ShellsCasingPistol, true}>;
using CandyGunController =
    PistolGunVariant<PistolGunVariantRow{PrefabName::BulletCandy, PrefabName::ShellsCasingPistol, false, true}>;
using CyberpunkGunController = PistolGunVariant<PistolGunVariantRow{PrefabName::RubberBullet}>;
using GiantGunController = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletGiantGun}>;
using PlasmaGunController = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletPlasma}>;
using RocketLauncherController = PistolGunVariant<PistolGunVariantRow{PrefabName::Rocket}>;
using SineBlasterGunController = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletSine}>;
using SmallGunController = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletSmallGun}>;
using SniperController = PistolGunVariant<PistolGunVariantRow{PrefabName::BulletSniper}>;

}  // namespace Tumbleworks
