/*
 * Gives the shell its own explosion sound and blast, set after the base Awake so that nothing
 * assigned there replaces them.
 */
#include "weapons/BulletNaval.h"

namespace Tumbleworks {

void BulletNaval::DescribeType(Platform::ComponentTypeBuilder<BulletNaval>& t) {
    t.Base<BaseBulletExplosionController>();
}

void BulletNaval::Awake() {
    BaseBulletExplosionController::Awake();
    soundExplosionID = VexaFramework::SoundID::BulletNavalExplosion;
    explosionPrefab = PrefabName::TimeBombExplosion;
}

}  // namespace Tumbleworks
