/*
 * An explosive bullet that differs from its base only in sound and blast, both assigned once the
 * base Awake has run.
 */
#include "weapons/BulletRocketLauncher.h"

namespace Tumbleworks {

void BulletRocketLauncher::DescribeType(Platform::ComponentTypeBuilder<BulletRocketLauncher>& t) {
    t.Base<BaseBulletExplosionController>();
}

void BulletRocketLauncher::Awake() {
    BaseBulletExplosionController::Awake();
    soundExplosionID = VexaFramework::SoundID::TomahawkExplosion;
    explosionPrefab = PrefabName::RocketExplosion;
}

}  // namespace Tumbleworks
