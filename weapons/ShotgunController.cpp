/*
 * Replaces the pistol's single projectile with a fan of pellets and can rebuild the gun from a
 * user-made record. The gate and hold loop stay the pistol's; only the shot itself is overridden.
 * Awake and ApplyMobData both set the pellet count and then recompute the fan's first angle, which
 * depends on it. ApplyMobData has to run after Awake, which would otherwise overwrite the record's
 * count.
 */
#include "weapons/ShotgunController.h"

#include "framework/SavedColliders.h"

#include <algorithm>
#include <cmath>

#include "framework/DataMobShotGun.h"
#include "framework/GameConfig.h"
#include "framework/LayermaskConfig.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "playfield/IBullet.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ShotgunController::DescribeType(ComponentTypeBuilder<ShotgunController>& t) { t.Base<PistolGunController>(); }

void ShotgunController::Awake() {
    PistolGunController::Awake();
    // Runs after the pistol's Awake, so the shotgun casing replaces the one loaded there.
    LoadTemplates(PrefabName::BulletPistol, PrefabName::ShellsCasingShotgun);
    // The cast drops any fraction: 5.9 gives 5 pellets.
    maxBulletPerShot = static_cast<int>(WeaponUtil::ParaFloat(objectID, 3));
    startMarkAngleBullet = StartAngle(maxBulletPerShot, angleBetween2Bullet);
}

void ShotgunController::SpawnBullet() {
    Transform* point = trPointSpawnBullet.Get();
    if (!bulletPrefab || !point) return;  // reported when the template was loaded
    if (isMuzzleFlash)
        if (ParticleSystem* muzzle = particleMuzzle.Get()) muzzle->Play(false);
    Vector3 at = point->position();
    int layer = gameObject()->layer();
    // The gun's layer is handed to the pellets only when it belongs to the human team; otherwise
    // they get -1.
    bool humanLayer = std::find(LayermaskConfig::layerTeamHuman.begin(), LayermaskConfig::layerTeamHuman.end(),
                                layer) != LayermaskConfig::layerTeamHuman.end();
    float scale = std::fabs(transform()->localScale().x);
    // Holds the pellets of the latest shot only.
    lastShot_.clear();
    for (int i = 0; i < maxBulletPerShot; ++i) {
        // With a first angle of -10 and a step of 5, five pellets leave at -10, -5, 0, 5 and 10
        // degrees from the barrel. A failed spawn leaves a gap, since the angle follows the index.
        float angle = point->rotationZ() + startMarkAngleBullet + angleBetween2Bullet * static_cast<float>(i);
        GameObject* pellet = SimplePool::Spawn(bulletPrefab, at, angle);
        if (!pellet) continue;
        bulletSpawnTemp = pellet;
        lastShot_.push_back(Ref<GameObject>(pellet));
        if (auto* b = pellet->GetComponent<IBullet>())
            b->StartMove(damage, scale, humanLayer ? layer : -1, {Ref<GameObject>(gameObject())});
    }
    // Recoil, casing and shot count happen once per shot, however many pellets leave.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->AddForceAtPosition(point->right() * -forceBack, {at.x, at.y});
    EjectCasing();
    lastTimeAttack = Time::time();
    CountShot();
}

// Rewrites this gun in place from the record. A record of another type changes nothing, while a
// refused drawing only keeps the old picture and the rest still applies.
void ShotgunController::ApplyMobData(const DataMobFile& dataMob) {
    auto* gun = dynamic_cast<const DataMobShotGun*>(&dataMob);
    if (!gun) {
        Log::Warning("ShotgunController: the record of a user-made item is not a gun's");
        return;
    }
    // The drawing: a texture that does not decode keeps the template's.
    std::string why;
    // The image comes from a user, so its byte size and side length are bounded for the decoder.
    // The larger item dimension limits both sides.
    PngLimits limits;
    limits.maxBytes = DataMobFile::kMaxPngBytes;
    limits.maxSide = std::max(GameConfig::MaxSizeItemMod.x, GameConfig::MaxSizeItemMod.y);
    // A scale of zero or less is refused here because it divides the pixels per unit below. The
    // reason then stays empty and the log says "no image".
    std::shared_ptr<Texture> texture =
        gun->textureData.empty() || gun->scaleTexture <= 0
            ? nullptr
            : PngCodec::Decode(gun->textureData.data(), gun->textureData.size(), &why, limits);
    Transform* main = TransformExtension::FindTransformRecursive(transform(), "mainSprite");
    SpriteRenderer* renderer = main ? main->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    if (!texture) {
        Log::Warning("ShotgunController: drawing of " + gameObject()->name +
                     " refused: " + (why.empty() ? std::string("no image") : why));
    } else if (renderer) {
        texture->filterMode = FilterMode::Point;
        // Fewer pixels per unit draw larger: a texture scale of 2 halves them and doubles the
        // sprite.
        renderer->sprite =
            UltilsFuntion::CreateSpriteFromTexture(texture, Sprite::kDefaultPixelsPerUnit / gun->scaleTexture);
        // The old highlight was built for the previous sprite, so it is replaced, and the new one
        // starts hidden.
        if (GameObject* old = goHighlight.Get()) Engine::Get().Destroy(old);
        goHighlight = CreateHighLightSprite(renderer);
        if (GameObject* h = goHighlight.Get()) h->SetActive(false);
    }

    damage = gun->damageBullet;
    delaySpawnBullet = gun->fireRate;
    maxBulletPerShot = gun->maxBulletPerShot;
    isSpawnShellBullet = gun->isShellBullet;
    isMuzzleFlash = gun->isMuzzleFlash;
    // Must follow the new pellet count, or the fan would keep the angle worked out for the old
    // one.
    startMarkAngleBullet = StartAngle(maxBulletPerShot, angleBetween2Bullet);

    // A record without colliders keeps the template's.
    if (!gun->colliders.empty()) {
        for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) {
            c->SetEnabled(false);  // stops acting now; the component goes at the end of the frame
            Engine::Get().Destroy(c);
        }
        for (const DataColliderSave& save : gun->colliders) SavedColliders::Add(*gameObject(), save);
    }

    // Positions are local to each part's parent, with z set to 0; a part the template lacks is
    // skipped.
    auto place = [](Transform* t, Vector2 p) {
        if (t) t->SetLocalPosition({p.x, p.y, 0});
    };
    place(particleMuzzle ? particleMuzzle->transform() : nullptr, gun->muzzlePos);
    place(trPointSpawnBullet.Get(), gun->bulletPos);
    place(trPointSpawnShells.Get(), gun->shellPos);
}

}  // namespace Tumbleworks
