/*
 * Pairs template keys with resource paths in two fixed lists and turns a key into text for error
 * messages. PrefabsMgr::Init walks both lists and registers their rows, the first into the general
 * registry and the second into one for mod templates. The paths are not checked at that point, so
 * a misspelt one shows up only when its template is first requested.
 */
#include "framework/PrefabConfig.h"

namespace VexaFramework {

// Puts the enumeration's name before the value's, since equal numbers in different enumerations
// are different keys. For MapName::Map2 the constructor stores the kind MapName, and the result is
// "MapName." followed by EnumName's text for Map2.
std::string PrefabKey::ToString() const {
    // The value is a plain int, so it has to be cast back to the enumeration that kind names; any
    // other cast would name an unrelated entry.
    switch (kind) {
        case Kind::PrefabName:
            return "PrefabName." + EnumName(static_cast<PrefabName>(value));
        case Kind::MapName:
            return "MapName." + EnumName(static_cast<MapName>(value));
        case Kind::ObjectID:
            return "ObjectID." + EnumName(static_cast<ObjectID>(value));
    }
    // Reached only if kind holds none of its three enumerators. PrefabsMgr calls this while it
    // builds exception messages, so an odd key still yields a message.
    return "?";
}

// PrefabName and MapName rows stand side by side because PrefabKey converts from either. Keys must
// be unique: the vector itself accepts a repeated one, but PrefabsMgr::Register throws on it
// during Init. GetRandomBloodSplash needs the rows BloodSplash1 to BloodSplash4; without one of
// them it would throw whenever that splash is drawn.
const std::vector<std::pair<PrefabKey, std::string>>& PrefabConfig::PrefabPath() {
    // Built once, at the first call, and handed out by reference from then on. The path cannot be
    // derived from the key, as the spellings differ: Rocket leads to "Bullets/rocketM72" and
    // WoolSheep to "Other/SheepWool". A renamed resource therefore needs its row changed by hand.
    static const std::vector<std::pair<PrefabKey, std::string>> table = {
        {PrefabName::BaseCube, "Other/BaseCube"},
        {MapName::Map1, "Maps/map1"},
        {MapName::Map2, "Maps/map2"},
        {MapName::Map3, "Maps/map3"},
        {MapName::Map4, "Maps/map4"},
        {PrefabName::BloodEffect, "Effects/effectBlood"},
        {PrefabName::BloodGreenEffect, "Effects/effectGreenBlood"},
        {PrefabName::BloodSplash, "Effects/bloodSplash"},
        {PrefabName::TextureFreeze, "Other/freeze"},
        {PrefabName::LightningExplosion, "Effects/ElectricShock"},
        {PrefabName::BulletPistol, "Bullets/bulletPistol"},
        {PrefabName::BulletAk47, "Bullets/bulletAk47"},
        {PrefabName::BulletShotGun, "Bullets/bulletShotgun"},
        {PrefabName::BulletSniper, "Bullets/bulletSniper"},
        {PrefabName::BulletPlasma, "Bullets/bulletPlasma"},
        {PrefabName::Arrow, "Bullets/arrow"},
        {PrefabName::CrossbowArrow, "Bullets/crossbowArrow"},
        {PrefabName::BulletMinigun, "Bullets/bulletMinigun"},
        {PrefabName::Rocket, "Bullets/rocketM72"},
        {PrefabName::BulletAr15, "Bullets/bulletAr15"},
        {PrefabName::BulletPKM, "Bullets/bulletPKM"},
        {PrefabName::BulletCeilingTurret, "Bullets/bulletCeilingTurret"},
        {PrefabName::BulletNavalTurret, "Bullets/BulletNaval"},
        {PrefabName::BulletSonicGun, "Bullets/sonicWave"},
        {PrefabName::BulletGravityGun, "Bullets/bulletGravitygun"},
        {PrefabName::BloodSpark, "Effects/bloodSparkParticle"},
        {PrefabName::PlasticSpark, "Effects/plasticSparkParticle"},
        {PrefabName::PlasticSparkLoop, "Effects/plasticSparkParticleLoop"},
        {PrefabName::MetalSpark, "Effects/metalSparkParticle"},
        {PrefabName::MetalSparkLoop, "Effects/metalSparkParticleLoop"},
        {PrefabName::BrickSpark, "Effects/brickSparkParticle"},
        {PrefabName::BrickSparkLoop, "Effects/brickSparkParticleLoop"},
        {PrefabName::WoodSpark, "Effects/woodSparkParticle"},
        {PrefabName::WoodSparkLoop, "Effects/woodSparkParticleLoop"},
        {PrefabName::SnowSpark, "Effects/snowSparkParticle"},
        {PrefabName::SnowSparkLoop, "Effects/snowSparkParticleLoop"},
        {PrefabName::RocketExplosion, "Effects/RocketExplosion"},
        {PrefabName::LineConnectPreview, "Other/LineConnectPreview"},
        {PrefabName::Rope, "Tools/Rope"},
        {PrefabName::WoodLath, "Tools/WoodLath"},
        {PrefabName::SteelBar, "Tools/SteelBar"},
        {PrefabName::Elastic, "Tools/Elastic"},
        {PrefabName::SpringSpiral, "Tools/Spring"},
        {PrefabName::GrenadeExplosion, "Effects/GrenadeExplosion"},
        {PrefabName::TimeBombExplosion, "Effects/TimeBombExplosion"},
        {PrefabName::LandmineExplosion, "Effects/LandmineExplosion"},
        {PrefabName::FireworkExplosion, "Effects/fireworkExplosion"},
        {PrefabName::TomahawkExplosion, "Effects/TomahawkExplosion"},
        {PrefabName::BombExplosion, "Effects/BombExplosion"},
        {PrefabName::BlastExplosion, "Effects/BlastExplosion"},
        {PrefabName::PetrolBombExplosion, "Effects/PetrolBombExplosion"},
        {PrefabName::GlassBreakEffect, "Effects/GlassBreakEffect"},
        {PrefabName::BeowulfBlastExplosion, "Effects/BeowulfBlastExplosion"},
        {PrefabName::RobotBombExplosion, "Effects/RobotBombExplosion"},
        {PrefabName::RectangeMultilSelect, "Other/RectangeMultilSelect"},
        {PrefabName::EffectSpawnItem, "Effects/EffectSpawnItem"},
        {PrefabName::ClusterBombPart1, "Other/ClusterBombPart1"},
        {PrefabName::ClusterBombPart2, "Other/ClusterBombPart2"},
        {PrefabName::ClusterBombPart3, "Other/ClusterBombPart3"},
        {PrefabName::StoneProjectile, "Other/StoneProjectile"},
        {PrefabName::BulletJavelin, "Bullets/bulletJavalin"},
        {PrefabName::NuclearBombExplosion, "Effects/NuclearBombExplosion"},
        {PrefabName::EffectBreakCathodeLight, "Effects/CathodeBreakEffect"},
        {PrefabName::HwachaArrow, "Bullets/hwachaArrow"},
        {PrefabName::LightningBolt, "Effects/lightningBolt"},
        {PrefabName::RubberBullet, "Bullets/RubberBullet"},
        {PrefabName::LeafBreakEffect, "Effects/LeafBreakEffect"},
        {PrefabName::TreeBreakParticle, "Effects/treeBreakParticle"},
        {PrefabName::ShellsCasingAK47, "ShellsCase/ShellsCasingAK47"},
        {PrefabName::ShellsCasingAR15, "ShellsCase/ShellsCasingAR15"},
        {PrefabName::ShellsCasingPistol, "ShellsCase/ShellsCasingPistol"},
        {PrefabName::ShellsCasingPKM, "ShellsCase/ShellsCasingPKM"},
        {PrefabName::ShellsCasingShotgun, "ShellsCase/ShellsCasingShotgun"},
        {PrefabName::BlackHole, "Other/BlackHole"},
        {PrefabName::BloodSplash1, "Effects/BloodSplash1"},
        {PrefabName::BloodSplash2, "Effects/BloodSplash2"},
        {PrefabName::BloodSplash3, "Effects/BloodSplash3"},
        {PrefabName::BloodSplash4, "Effects/BloodSplash4"},
        {PrefabName::WaterSplash, "Effects/waterSplash"},
        {PrefabName::AcidSplash, "Effects/acidSplash"},
        {PrefabName::LavaSplash, "Effects/lavaSplash"},
        {PrefabName::LaserBullet, "Bullets/laserBullet"},
        {PrefabName::ChristmasBallExplosion, "Effects/ChristmasBallExplosion"},
        {PrefabName::BulletSine, "Bullets/sineProjectile"},
        {PrefabName::BulletCandy, "Bullets/BulletCandy"},
        {PrefabName::EbombExplosion, "Effects/EBombExplosion"},
        {PrefabName::ElectricRemnant, "Effects/ElectricRemnant"},
        {PrefabName::WoolSheep, "Other/SheepWool"},
    };
    return table;
}

// These rows need a list of their own because an ObjectID can also be the key of an item template.
// ObjectID::Shotgun given to GetModTemplatePrefab finds the path below, while the same value given
// to GetPrefab is looked up in the general registry.
const std::vector<std::pair<ObjectID, std::string>>& PrefabConfig::ModTemplatePath() {
    // Init registers whatever stands here, so a new mod template needs only a row with an ObjectID
    // not yet listed. An ObjectID without a row makes GetModTemplatePrefab throw.
    static const std::vector<std::pair<ObjectID, std::string>> table = {
        {ObjectID::TomatoMan, "ModTemplate/templateModTomato"},
        {ObjectID::PlasticMan, "ModTemplate/templateModPlasticMan"},
        {ObjectID::MetalMan, "ModTemplate/templateModMetalMan"},
        {ObjectID::Shotgun, "ModTemplate/templateModShotgun"},
    };
    return table;
}

}  // namespace VexaFramework
