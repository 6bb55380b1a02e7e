/*
 * Describes a gun record: the base item fields plus texture, colliders and shot values, with the
 * field table that maps them to JSON keys. DataMobFile::FromJson creates it when idItem is Shotgun
 * and checks its ranges before handing it out.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "framework/DataColliderSave.h"
#include "framework/DataMobFile.h"
#include "platform/core/Vector2.h"

/// A user-made gun (template Shotgun): texture, colliders and shot properties.
struct DataMobShotGun : DataMobFile {
    float scaleTexture = 1;
    std::vector<uint8_t> textureData;
    Platform::Vector2 pivotSprite{0.5f, 0.5f};
    /// An empty list keeps the template's own colliders.
    std::vector<DataColliderSave> colliders;
    // Accepted from a file only when finite and from 0 to 2147483648.
    float damageBullet = 0;
    /// Delay between shots.
    float fireRate = 0;
    int32_t maxBulletPerShot = 0;
    bool isMuzzleFlash = false;
    bool isShellBullet = false;
    Platform::Vector2 bulletPos, muzzlePos, shellPos;

    // Needed so that saving through a DataMobFile reference also writes the gun's fields.
    std::string ToJson() const override;

    // Inclusive: 100 is accepted, 101 is refused.
    static constexpr int32_t kMaxBulletPerShot = 100;
};

template <>
struct Platform::RecordFields<DataMobShotGun> {
    using Base = DataMobFile;
    using R = DataMobShotGun;
    // The strings are the keys in saved files, so renaming one breaks the match with files already
    // written. A new member needs an entry here to be saved and read.
    static constexpr auto fields = std::tuple{Field("scaleTexture", &R::scaleTexture),
                                              Field("textureData", &R::textureData),
                                              Field("pivotSprite", &R::pivotSprite),
                                              Field("colliders", &R::colliders),
                                              Field("damageBullet", &R::damageBullet),
                                              Field("fireRate", &R::fireRate),
                                              Field("maxBulletPerShot", &R::maxBulletPerShot),
                                              Field("isMuzzleFlash", &R::isMuzzleFlash),
                                              Field("isShellBullet", &R::isShellBullet),
                                              Field("bulletPos", &R::bulletPos),
                                              Field("muzzlePos", &R::muzzlePos),
                                              Field("shellPos", &R::shellPos)};
};
