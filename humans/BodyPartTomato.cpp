/*
 * Turns hits, saws, fire, frost and serums into changes of a part's picture, its joint and its
 * human's health. Spots painted through ApplyEffectToTexture also punch holes into a frost overlay
 * that Start builds from the part's sprite. Fire and frost shut each other out: StartBurn thaws
 * the part and Freeze puts the fire out. Both raise their flag at once and reach the joined parts
 * through a delayed call that names this part as source, so the flags end the spread where it
 * meets itself. Burning, acid and revival run as routines over the same picture, so starting one
 * often means stopping another.
 */
#include "humans/BodyPartTomato.h"

#include <algorithm>

#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr Color Rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

constexpr Color kImpactMark = Rgba(255, 0, 0, 166);
constexpr Color kSawMark = Rgba(255, 0, 0, 30);
constexpr Color kDeadMark = Rgba(0, 0, 0, 255);
// Serves both as the overlay's starting colour and as the end of the fade in Freeze; its alpha is
// 150 / 255, about 0.59, so the flesh shows through.
constexpr Color kFrost = Rgba(255, 255, 255, 150);
constexpr float kFrostIn = 0.6f, kFrostOut = 0.5f, kFireOut = 0.5f;
/// A pixel of the flesh below this alpha leaves a hole in the frost.
constexpr float kFrostHoleAlpha = 0.3f;
constexpr float kSawArmorDamage = 10, kSawPartDamage = 10000;
constexpr float kBurnDamage = 10;
/// The freeze joint against the parent part.
constexpr float kFreezeMaxForce = 2000, kFreezeMaxTorque = 800;
/// Fill ids are drawn below this.
constexpr int kSourceIds = 1000000;

// Takes null, so callers can pass a reference's Get() unchecked. Disabling comes first so that the
// component stops acting even if its removal happens later.
void DestroyComponent(Component* c) {
    if (!c) return;
    c->SetEnabled(false);
    Engine::Get().Destroy(c);
}

// Null when the game or its prefab manager does not exist; the caller then goes without the
// effect.
std::shared_ptr<const Template> Prefab(PrefabName name) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->prefabMgr) return nullptr;
    return game->prefabMgr->GetPrefab(name);
}

// Drawn afresh for each pixel, so the charring advances unevenly. 81 pixels take between about 8
// and 16 seconds.
float BurnWait() { return Random::Range(0.1f, 0.2f); }
}  // namespace

// Indexed by currentStageBurn together with alphaColorBurnLerp, so both tables need the same order
// and length. The last entry is fully transparent, which is what erases the picture.
const std::array<Color, 4> BodyPartTomato::colorBurnFrequency = {Rgba(111, 0, 0, 255), Rgba(39, 13, 13, 255),
                                                                 Rgba(0, 0, 0, 255), Rgba(0, 0, 0, 0)};
// A factor of 1 replaces the pixel outright, so the third stage leaves pure black and the fourth a
// clear pixel. In the first, a red channel of 1.0 moves 0.6 of the way to 111 / 255 and ends near
// 0.66.
const std::array<float, 4> BodyPartTomato::alphaColorBurnLerp = {0.6f, 0.7f, 1, 1};

// ---------------------------------------------------------------------------------------------
// Creation and the first frame.

void BodyPartTomato::Awake() {
    BaseBodyPartController::Awake();
    if (Transform* fire = TransformExtension::FindTransformRecursive(transform(), "fireParticle")) {
        goFireEffect = fire->gameObject();
        // Kept because the end of a burn shrinks the fire to nothing; ShowFire puts this scale
        // back before the next one.
        fireScale_ = fire->localScale();
    }
    // Only the first direct child named "bone" counts: each way through the body ends the loop,
    // even when that child has no sprite.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (Transform* child = transform()->GetChild(i); child->gameObject()->name == "bone") {
            auto* renderer = child->gameObject()->GetComponent<SpriteRenderer>();
            if (!renderer || !renderer->sprite) break;
            spriteBone = renderer;
            // Holds the old sprite alive, since its pivot, name and source are still read while
            // the renderer gets its replacement.
            std::shared_ptr<Sprite> old = renderer->sprite;
            textureBone = UltilsFuntion::ConvertSpriteToTexture(*old);
            if (!textureBone) break;
            // The pivot is known in pixels but Create gets it as a share of the size: (4, 4) on an
            // 8 x 16 bone becomes (0.5, 0.25).
            Vector2 pivot = old->pivotPixels();
            auto copy =
                Sprite::Create(textureBone, {}, {pivot.x / textureBone->width(), pivot.y / textureBone->height()},
                               Sprite::kDefaultPixelsPerUnit);
            copy->name = old->name;
            copy->source = old->source;  // a copy of the part starts from the template's bone
            renderer->sprite = copy;
            break;
        }
    if (spriteOrigin) textureOrigin = UltilsFuntion::ConvertSpriteToTexture(*spriteOrigin);
    materialType = MaterialType::Meat;
}

void BodyPartTomato::Start() {
    BaseBodyPartController::Start();
    CreateSpriteFreeze();
}

// Without a sprite, a renderer or the pattern, spriteFreeze stays empty. Freeze and UnFreeze then
// skip the fade but still stiffen and release the joint.
void BodyPartTomato::CreateSpriteFreeze() {
    SpriteRenderer* own = MainRenderer();
    if (!mSprite || !own) return;
    auto pattern = Resources::Load<Texture>("Other/freeze");
    if (!pattern) {
        // The flag is shared by all parts, so a missing pattern is logged once and not once for
        // each part.
        static bool reported = false;
        if (!reported) Log::Error("BodyPartTomato: the frost texture Other/freeze is missing");
        reported = true;
        return;
    }
    GameObject* g = GameObject::Create("freeze", gameObject());
    Transform* tr = g->transform();
    tr->SetLocalEulerAngles({0, 0, 0});
    tr->SetLocalPosition({0, 0, 0});
    // The overlay has kFreezeBlock pixels per part pixel in each direction, so a fifth of the
    // scale fits it to the part: a 20 x 30 picture gets a 100 x 150 overlay.
    const float s = 1.0f / kFreezeBlock;
    tr->SetLocalScale({s, s, s});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = UltilsFuntion::CreateSpriteFromShape(*mSprite, *pattern, kFreezeBlock);
    r->color = kFrost;
    r->sortingLayerName = own->sortingLayerName;
    r->sortingOrder = own->sortingOrder + 1;
    // Stays off until Freeze shows it.
    g->SetActive(false);
    spriteFreeze = r;
}

// ---------------------------------------------------------------------------------------------
// Painting.

void BodyPartTomato::ApplyEffectToTexture(Vector2 posTrigger, Color color, int radius, float hardness) {
    BaseBodyPartController::ApplyEffectToTexture(posTrigger, color, radius, hardness);
    // Has to follow the base call, because it reads the alpha that call has just written.
    ApplyEffectToFreezeTexture();
}

// Scans the whole picture and not just the painted spot, so holes made elsewhere, as by the burn
// routine's direct writes, are picked up too. It works one way: flesh that grows back does not
// refill the frost.
void BodyPartTomato::ApplyEffectToFreezeTexture() {
    SpriteRenderer* frost = spriteFreeze.Get();
    Texture* overlay = frost && frost->sprite ? frost->sprite->texture.get() : nullptr;
    const Texture* flesh = textureSprite.get();
    if (!overlay || !flesh) return;
    bool changed = false;
    for (int x = 0; x < texWidth; ++x)
        for (int y = 0; y < texHeight; ++y) {
            if (flesh->GetPixel(x, y).a >= kFrostHoleAlpha) continue;
            for (int i = 0; i < kFreezeBlock; ++i)
                for (int j = 0; j < kFreezeBlock; ++j) {
                    // Part pixel (3, 4) owns overlay columns 15 to 19 and rows 20 to 24.
                    const int ox = kFreezeBlock * x + i, oy = kFreezeBlock * y + j;
                    // Skipping pixels that are already clear keeps changed false when no new hole
                    // has appeared, which saves the Apply below.
                    if (overlay->GetPixel32(ox, oy).a == 0) continue;
                    overlay->SetPixel32(ox, oy, {0, 0, 0, 0});
                    changed = true;
                }
        }
    if (changed) overlay->Apply();
}

// ---------------------------------------------------------------------------------------------
// Damage.

bool BodyPartTomato::HasArmorWithHealth() const {
    const ClothesPartController* piece = armor.Get();
    return piece && piece->currentHealth > 0;
}

// The armour is looked at after the base has dealt the hit, so if this very hit uses it up, the
// human loses the full damage as well. Exactly half health does not kill; anything below it does.
void BodyPartTomato::TakeDamage(float _damage, Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    BaseBodyPartController::TakeDamage(_damage, _posTrigger, sourceTakeDamage);
    if (HasArmorWithHealth()) return;
    HumanController* human = humanController.Get();
    if (!human) return;
    human->Health(human->Health() - _damage);
    if (GetPercentHealth() < 0.5f) human->Dead();
}

void BodyPartTomato::OnCollisionEnter2D(Collision2D& collision) {
    BaseBodyPartController::OnCollisionEnter2D(collision);  // the feet's contacts
    const float impulse = UltilsFuntion::ComputeTotalImpulse(collision).Magnitude();
    // The pointer to a local is enough because TakeImpact uses it only during the call.
    if (collision.contactCount() > 0) {
        Vector2 first = collision.GetContact(0).point;
        TakeImpact(impulse, &first);
    } else {
        TakeImpact(impulse, nullptr);
    }
    // Does not depend on the impulse: the lightest touch of a burning object is enough.
    BurnFromContact(collision);
}

// An impulse of 55 does nothing, 70 costs the part and an unarmoured human 70 each, and 90 also
// kills and leaves the mark.
void BodyPartTomato::TakeImpact(float impulse, const Vector2* firstContactPoint) {
    HumanController* human = humanController.Get();
    if (impulse > kImpactDamage) {
        // The qualified call bypasses this class's TakeDamage, which would charge the human once
        // there and the next line a second time.
        BaseBodyPartController::TakeDamage(impulse, {}, SourceTakeDamage::Trigger);
        if (!HasArmorWithHealth() && human) human->Health(human->Health() - impulse);
    }
    // Armour is not asked about here: it spares the human's health above, but not its life.
    if (impulse > kImpactDeath) {
        if (human) human->Dead();
        if (firstContactPoint) ApplyEffectToTexture(*firstContactPoint, kImpactMark, 5, 0.8f);
    }
}

// The null source means that no joined part is left out when the fire spreads.
void BodyPartTomato::BurnFromContact(Collision2D& collision) {
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    if (general && general->IsFiring()) StartBurn(nullptr);
}

void BodyPartTomato::SawTrigger(Vector2 posTrigger, GameObject*) {
    // A piece with any health left takes the whole cut: with 5 left it still absorbs the 10, and
    // nothing passes on to the flesh. The mark is painted in both cases.
    if (ClothesPartController* piece = armor.Get(); piece && piece->Health() > 0)
        piece->Health(piece->Health() - kSawArmorDamage);
    else Health(Health() - kSawPartDamage);
    ApplyEffectToTexture(posTrigger, kSawMark, Random::Range(5, 8), 0.9f);
}

// ---------------------------------------------------------------------------------------------
// Bleeding.

void BodyPartTomato::BleedingEffect(Vector2 posTrigger, int radiusEffect, float hardness) {
    if (HasArmorWithHealth()) return;
    BaseBodyPartController::BleedingEffect(posTrigger, radiusEffect, hardness);
    // Runs from 30 to 200 as hardness goes from 0 to 1; the 0.8 used for a torn joint gives 166.
    const int alpha = static_cast<int>(30 + 170 * std::clamp(hardness, 0.0f, 1.0f));
    ApplyEffectToTexture(posTrigger, Rgba(255, 255, 0, alpha), radiusEffect, hardness);
    // Freeze hides the drips, so a frozen part gets no new one.
    if (!isFreeze) SpawnBloodEffectAtPos(posTrigger);
    // The splash is a stain on a surface: with nothing under the wound it would hang in the air.
    if (!Physics2D::OverlapCircle(posTrigger, kSplashReach, LayermaskConfig::maskGround)) return;
    GameMgr* game = GameMgr::instance;
    auto splash = game && game->prefabMgr ? game->prefabMgr->GetRandomBloodSplash() : nullptr;
    if (!splash) return;
    GameObject* g =
        SimplePool::Spawn(splash, {posTrigger.x, posTrigger.y, 0}, static_cast<float>(Random::Range(0, 360)));
    if (!g) return;
    // One factor for all axes keeps the stain's shape. It is set outright, so a reused object does
    // not keep its earlier size.
    const float s = Random::Range(0.6f, 1.0f);
    g->transform()->SetLocalScale({s, s, s});
}

void BodyPartTomato::SpawnBloodEffectAtPos(Vector2 posTrigger) {
    if (IsTextureCleared()) return;
    // Dead drips go first: they would count against kMaxBloods, and the random pick below could
    // return a null one.
    std::erase_if(poolBloods, [](const Ref<GameObject>& drip) { return !drip.Get() || drip->IsDestroying(); });
    // Drips are children of the part and move with it, so the wound is turned into the part's own
    // space.
    Vector3 local = transform()->InverseTransformPoint({posTrigger.x, posTrigger.y, 0});
    GameObject* drip = nullptr;
    if (static_cast<int>(poolBloods.size()) < kMaxBloods) {
        auto prefab = Prefab(PrefabName::BloodEffect);
        if (!prefab) return;
        drip = Instantiator::Instantiate(*prefab, gameObject());
        if (!drip) return;
        poolBloods.emplace_back(drip);
    } else {
        drip = poolBloods[static_cast<size_t>(Random::Range(0, static_cast<int>(poolBloods.size())))].Get();
    }
    drip->transform()->SetLocalPosition({local.x, local.y, 0});
}

// Hidden drips stay in the list and still count toward the limit.
void BodyPartTomato::ShowBloods(bool show) {
    for (auto& ref : poolBloods)
        if (GameObject* drip = ref.Get()) drip->SetActive(show);
}

// ---------------------------------------------------------------------------------------------
// Fire.

void BodyPartTomato::ShowFire(bool show) {
    GameObject* fire = goFireEffect.Get();
    if (!fire) return;
    if (show) {
        // A fade left from an earlier burn would go on shrinking the new fire and switch it off
        // when it completes.
        Tweens::Kill(fire->transform());
        // The end of an earlier burn shrank it away.
        fire->transform()->SetLocalScale(fireScale_);
    }
    fire->SetActive(show);
}

// The flag goes up before anything else, so fire coming back round a ring of parts stops here. It
// stays up after the picture has burnt away; only StopBurn lowers it, so a burnt-out part does not
// catch fire again by itself.
void BodyPartTomato::StartBurn(BaseBodyPartController* source) {
    if (IsInLiquid() || isBurning) return;
    isBurning = true;
    // A part with no picture left shows no flames, yet it still loses health and passes the fire
    // on.
    if (!IsTextureCleared()) {
        ShowFire(true);
        Routines::Stop(corouBurn);
        corouBurn = Routines::Start(this, ieBurnTexture());
        // Revival would work on the same picture while the fire chars it.
        StopAllCorouRevive();
    }
    Health(Health() - kBurnDamage);
    UnFreeze();
    // A reference instead of a pointer, as the source may be destroyed during the delay.
    Ref<BaseBodyPartController> from = source;
    Tweens::Delay(kBurnSpreadDelay, [this, from] {
        // Walks a copy, so a change to partsConnected during the neighbours' calls cannot upset
        // the loop.
        auto joined = partsConnected;
        for (auto& ref : joined)
            if (BaseBodyPartController* part = ref.Get(); part && part != from.Get()) part->StartBurn(this);
    }).BindTo(this);
}

Routine BodyPartTomato::ieBurnTexture() {
    // Keeps the texture alive and tells later whether the part has been given another one, which
    // ends the loop and skips the closing effects.
    const std::shared_ptr<Texture> tex = textureSprite;
    if (!tex) co_return;
    // The pixel count starts over but currentStageBurn does not, so a part put out and lit again
    // goes on from the stage it had reached.
    percentToNextStage = 0.8f;
    cntPixelChange = 0;
    pixelColorMainTextures.clear();
    for (int x = 0; x < texWidth; ++x)
        for (int y = 0; y < texHeight; ++y)
            if (tex->GetPixel(x, y).a > 0) pixelColorMainTextures.push_back({x, y});
    // Each new stage refills its work list from this copy.
    pixelColorOrigin = pixelColorMainTextures;
    if (HumanController* human = humanController.Get()) human->Dead();
    co_await WaitForSeconds(BurnWait());

    // The loop does not run on an empty list, so total is at least 1 wherever it divides.
    const float total = static_cast<float>(pixelColorOrigin.size());
    while (textureSprite == tex && !pixelColorMainTextures.empty()) {
        const int s = std::clamp(currentStageBurn, 0, 3);
        // One pixel, drawn uniformly from those still to do in this stage.
        const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(pixelColorMainTextures.size())));
        const Vector2Int p = pixelColorMainTextures[pick];
        const float t = std::clamp(alphaColorBurnLerp[static_cast<size_t>(s)], 0.0f, 1.0f);
        tex->SetPixel(p.x, p.y, Color::Lerp(tex->GetPixel(p.x, p.y), colorBurnFrequency[static_cast<size_t>(s)], t));
        tex->Apply();
        ++cntPixelChange;
        // Moving the last entry into the gap removes a pixel without shifting the rest; the order
        // does not matter, as picks are random.
        pixelColorMainTextures[pick] = pixelColorMainTextures.back();
        pixelColorMainTextures.pop_back();

        SpriteRenderer* bone = spriteBone.Get();
        if (s < 3) {
            // With 100 pixels the 81st moves the stage on, and the 19 left over keep their earlier
            // colour. The share reaches 1 by the last pixel, so these stages refill the list
            // before it can run empty and only the final stage ends the loop.
            if (static_cast<float>(cntPixelChange) / total > percentToNextStage) {
                cntPixelChange = 0;
                currentStageBurn = s + 1;
                pixelColorMainTextures = pixelColorOrigin;
            }
            // Uses the stage just set: stage 1 darkens the bone by 0.25, stage 3 by 0.75.
            if (bone) {
                Color grey =
                    Color::Lerp(Color::White(), Color::Black(), std::clamp(currentStageBurn / 4.0f, 0.0f, 1.0f));
                bone->color = {grey.r, grey.g, grey.b, 1};
            }
        } else {
            if (bone) {
                // Carries on from the 0.75 of the stage change and reaches 0.95 with the last
                // pixel, so the bone ends nearly black.
                float k = std::clamp(static_cast<float>(cntPixelChange) * 0.2f / total + 0.75f, 0.0f, 1.0f);
                Color grey = Color::Lerp(Color::White(), Color::Black(), k);
                bone->color = {grey.r, grey.g, grey.b, 1};
            }
            if (pixelColorMainTextures.empty()) break;
        }
        co_await WaitForSeconds(BurnWait());
    }
    if (textureSprite != tex) co_return;
    // The picture is gone: the fire dies down, and so do the drips.
    if (GameObject* fire = goFireEffect.Get()) {
        Ref<GameObject> fireRef = fire;
        Tweens::Scale(fire->transform(), Vector3{0, 0, 1}, kFireOut)
            .SetEase(Ease::Linear)
            .OnComplete([fireRef] {
                if (GameObject* f = fireRef.Get()) f->SetActive(false);
            })
            .BindTo(this);
    }
    pixelColorMainTextures.clear();
    pixelColorOrigin.clear();
    ShowBloods(false);
}

// Charred pixels and the stage reached are kept. Does nothing on a part that is not burning, so
// callers need not check.
void BodyPartTomato::StopBurn() {
    if (!isBurning) return;
    Routines::Stop(corouBurn);
    corouBurn = {};
    ShowFire(false);
    isBurning = false;
}

// ---------------------------------------------------------------------------------------------
// Frost.

void BodyPartTomato::SetHingeBreakShare(float share) {
    // Scales the defaults and not the current values, so repeated calls do not add up: a default
    // of 400 at a share of 0.5 is 200 each time.
    HingeJoint2D* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    share = std::clamp(share, 0.0f, 1.0f);
    hinge->SetBreakForce(defHingeJointBreakForce * share);
    hinge->SetBreakTorque(defHingeJointBreakTorque * share);
}

void BodyPartTomato::Freeze(BaseBodyPartController* source) {
    if (isFreeze) return;
    StopBurn();
    ShowBloods(false);
    isFreeze = true;
    StopAllCorouRevive();
    if (SpriteRenderer* frost = spriteFreeze.Get()) {
        frost->gameObject()->SetActive(true);
        // A thaw still fading out would switch the overlay off when it completes, leaving a frozen
        // part without frost.
        Tweens::Kill(frost);
        frost->color = Color::Clear();
        Ref<SpriteRenderer> ref = frost;
        Tweens::Tint(
            frost, [ref] { return ref.Get() ? ref->color : Color::Clear(); },
            [ref](Color c) {
                if (SpriteRenderer* r = ref.Get()) r->color = c;
            },
            kFrost, kFrostIn)
            .SetEase(Ease::Linear)
            .BindTo(this);
    }
    HingeJoint2D* hinge = hingeJoint2d.Get();
    // A part already torn off has no hinge and gets no joint; an existing one is not doubled.
    if (hinge && !frictionJointFreeze) {
        auto* joint = gameObject()->AddComponent<FrictionJoint2D>();
        joint->SetConnectedBody(hinge->connectedBody());
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetAnchor(hinge->anchor());
        joint->SetConnectedAnchor(ConnectedAnchorOf(*hinge));
        joint->SetMaxForce(kFreezeMaxForce);
        joint->SetMaxTorque(kFreezeMaxTorque);
        // The friction joint never gives way by itself. The weakened hinge breaks instead, and
        // OnJointBreak2D then removes this one.
        joint->SetBreakForce(Joint2D::kInfinity);
        joint->SetBreakTorque(Joint2D::kInfinity);
        frictionJointFreeze = joint;
        // A frozen joint breaks at half what a thawed one of the same health takes.
        SetHingeBreakShare(0.5f * GetPercentHealth());
    }
    Ref<BaseBodyPartController> from = source;
    Tweens::Delay(kFreezeSpreadDelay, [this, from] {
        auto joined = partsConnected;
        for (auto& ref : joined)
            if (BaseBodyPartController* part = ref.Get(); part && part != from.Get()) part->Freeze(this);
    }).BindTo(this);
}

// Undoes Freeze step by step. At 60 percent health the hinge goes from a share of 0.3 back to 0.6.
// The flag drops at once, while the frost still takes half a second to fade.
void BodyPartTomato::UnFreeze() {
    if (!isFreeze) return;
    if (SpriteRenderer* frost = spriteFreeze.Get()) {
        Tweens::Kill(frost);
        Ref<SpriteRenderer> ref = frost;
        Tweens::Tint(
            frost, [ref] { return ref.Get() ? ref->color : Color::Clear(); },
            [ref](Color c) {
                if (SpriteRenderer* r = ref.Get()) r->color = c;
            },
            Color::Clear(), kFrostOut)
            .SetEase(Ease::Linear)
            .OnComplete([ref] {
                if (SpriteRenderer* r = ref.Get()) r->gameObject()->SetActive(false);
            })
            .BindTo(this);
    }
    DestroyComponent(frictionJointFreeze.Get());
    frictionJointFreeze = nullptr;
    SetHingeBreakShare(GetPercentHealth());
    isFreeze = false;
    ShowBloods(true);
}

// ---------------------------------------------------------------------------------------------
// Tearing off.

void BodyPartTomato::OnJointBreak2D(Joint2D* joint) {
    HingeJoint2D* hinge = hingeJoint2d.Get();
    if (hinge && joint == hinge) {
        // Left in place, it would go on resisting the torn part's movement against its former
        // parent.
        DestroyComponent(frictionJointFreeze.Get());
        frictionJointFreeze = nullptr;
        // The wound is worked out before the base call at the end, while the hinge's anchor and
        // connected body are still at hand; both sides bleed at this one point.
        Vector2 a = hinge->anchor();
        Vector3 w = transform()->TransformPoint({a.x, a.y, 0});
        Vector2 wound{w.x, w.y};
        BleedingEffect(wound, 5, 0.8f);
        Rigidbody2D* parentBody = hinge->connectedBody();
        if (auto* parent = parentBody ? parentBody->gameObject()->GetComponent<BaseBodyPartController>() : nullptr)
            parent->BleedingEffect(wound, 5, 0.8f);
        // Whether the loss kills is the base's rule: not a hand, never a zombie man.
    }
    BaseBodyPartController::OnJointBreak2D(joint);
}

// ---------------------------------------------------------------------------------------------
// Serums.

int BodyPartTomato::NewSourceId(const std::vector<int>& used) {
    // Draws until the number is free, so it ends only while the list leaves some id below
    // kSourceIds unused.
    int id = 0;
    do {
        id = Random::Range(0, kSourceIds);
    } while (std::find(used.begin(), used.end(), id) != used.end());
    return id;
}

void BodyPartTomato::InjectAcid(Vector2 posTrigger) {
    if (IsTextureCleared()) return;
    HumanController* human = humanController.Get();
    int id = NewSourceId(sourceInjectAcids);
    if (human) human->StopRevive();
    sourceInjectAcids.push_back(id);
    // One routine per injection, so several doses eat at the part side by side.
    corouErodes.push_back(Routines::Start(this, ieErode(GetWorldPosInMatrix(posTrigger), nullptr)));
    if (human && !human->isDied)
        Tweens::Delay(0.5f, [this] {
            // The human is looked up again, as it may be gone after the half second.
            if (HumanController* h = humanController.Get()) h->Dead();
        }).BindTo(this);
}

void BodyPartTomato::InjectDead(Vector2 posTrigger) {
    ApplyEffectToTexture(posTrigger, kDeadMark, 6, 0.6f);
    if (HumanController* human = humanController.Get()) human->Dead();
}

void BodyPartTomato::InjectZombie(Vector2) {
    if (HumanController* human = humanController.Get()) human->InjectZombieLiquid();
}

void BodyPartTomato::InjectRevive(Vector2 posTrigger) {
    HumanController* human = humanController.Get();
    // Refused on a part with no picture left and on a human that has lost a part.
    if (IsTextureCleared() || (human && human->isBreakedPart)) return;
    if (human) human->isDied = false;
    int id = NewSourceId(sourceInjectRevives);
    StopBurn();
    UnFreeze();
    sourceInjectRevives.push_back(id);
    corouRevives.push_back(Routines::Start(this, ieRevive(GetWorldPosInMatrix(posTrigger))));
    if (human) {
        // The counterpart of InjectAcid, which stops revival: whichever serum comes last calls off
        // the other across the human.
        human->StartRevive();
        human->StopErode();
    }
}

void BodyPartTomato::OnRevivePartDone() {
    // Thawing shows the drips again, so they go last.
    UnFreeze();
    StopBurn();
    ShowBloods(false);
}

// Only a metal piece stops a shot, whatever health it has left; bare flesh and other clothes let
// it through.
bool BodyPartTomato::IsCanPierce() {
    ClothesPartController* piece = armor.Get();
    return !(piece && piece->GetMaterialObject() == MaterialType::Metal);
}

}  // namespace Tumbleworks
