/*
 * Ties each listed sound id to the resource path of its template; AudioMgr walks this table to
 * create its shared sources and to find the path for a single id.
 */
#include "framework/AudioConfig.h"

namespace VexaFramework {

const std::vector<std::pair<SoundID, std::string>>& AudioConfig::dictAudioPaths() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<std::pair<SoundID, std::string>> table = {
        {SoundID::BombExplosion, "Sounds/BombExplosion"},
        {SoundID::FireworkExplosion, "Sounds/FireworkExplosion"},
        {SoundID::GrenadeExplosion, "Sounds/GrenadeExplosion"},
        {SoundID::LandmineExplosion, "Sounds/LandmineExplosion"},
        {SoundID::TimeBombExplosion, "Sounds/TimeBombExplosion"},
        {SoundID::TomahawkExplosion, "Sounds/TomahawkExplosion"},
        {SoundID::SteelHit, "Sounds/SteelHit"},
        {SoundID::WallBreak, "Sounds/WallBreak"},
        {SoundID::WoodBreak, "Sounds/WoodBreak"},
        {SoundID::WallHit, "Sounds/WallHit"},
        {SoundID::BulletNavalExplosion, "Sounds/bulletNavalExplosion"},
        {SoundID::LaserShot, "Sounds/LaserShot"},
    };
    return table;
}

}  // namespace VexaFramework
