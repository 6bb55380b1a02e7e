/*
 * Runs one jointed limb of a ragdoll: damage loosens and weakens its hinge until it tears, and
 * acid or revival spreads pixel by pixel over the limb's own copy of its picture and across joints
 * into neighbours. Awake reads the hinge and builds the picture, OnEnable loads health, mass and
 * break limits, and Start maps joints to pixels. Health, the tear-off and the flip all work on the
 * same stored hinge, while the fills depend on the current texture and end when it is replaced.
 * Requests that concern the whole body go to the owning human, which may be absent.
 */
#include "humans/BaseBodyPartController.h"

#include "framework/SavedColliders.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/DataMobFile.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/SortingLayerConfig.h"
#include "framework/UltilsFuntion.h"
#include "humans/ClothesPartController.h"
#include "humans/EnumField.h"
#include "humans/HumanController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Animator.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IUIGameplay.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kLinearDamping = 0.3f, kAngularDamping = 0.5f;
/// Hinge angle a part gains on each side of its mid angle at zero health, with the damping of
/// the legs (which would swing freely at the default damping).
struct OpeningByType {
    // Degrees on each side of the middle, so 90 opens a total span of 180.
    float halfRange;
    float linearDamping, angularDamping;
};
// Types without a case of their own, Head and Hand among them, take the default row: 180 degrees
// to each side with the plain damping. A new body type lands there too unless it is given a case.
OpeningByType OpeningOf(BodyType type) {
    switch (type) {
        case BodyType::UpperBody:
        case BodyType::MiddleBody:
        case BodyType::LowerBody:
            return {90, kLinearDamping, kAngularDamping};
        case BodyType::UpperLeg:
            return {120, 0.5f, 0.5f};
        case BodyType::LowerLeg:
        case BodyType::Foot:
            return {180, 1, 1};
        default:
            return {180, kLinearDamping, kAngularDamping};
    }
}

// Null when there is no GameMgr instance or it holds no data, so callers test the result before
// each lookup.
GameDataMgr* Data() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameDataMgr.get() : nullptr;
}

// Accepts null, so the result of a component lookup or an expired reference can be passed straight
// in.
void DestroyComponent(Component* c) {
    if (!c) return;
    c->SetEnabled(false);  // stops acting now; the component itself goes at the end of the frame
    Engine::Get().Destroy(c);
}

// Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. The pivot and the pixel
// conversions share this rule, so they agree on which pixel a point belongs to.
int RoundHalfEven(float v) { return static_cast<int>(Invariant::RoundHalfEven(v)); }
}  // namespace

void BaseBodyPartController::DescribeType(ComponentTypeBuilder<BaseBodyPartController>& t) {
    DescribeEnumField(t, "bodyType", &BaseBodyPartController::bodyType);
}

// ---------------------------------------------------------------------------------------------
// Creation, enabling and destruction.

void BaseBodyPartController::Awake() {
    // Kept so that Clear can undo a later Resize.
    initScale = transform()->localScale();
    for (ActionObjectType a : {ActionObjectType::Active, ActionObjectType::AutoAttack, ActionObjectType::Freeze,
                               ActionObjectType::SetTeam, ActionObjectType::Record, ActionObjectType::CameraFollow,
                               ActionObjectType::Walk, ActionObjectType::Sit, ActionObjectType::Crawl,
                               ActionObjectType::Resize, ActionObjectType::ChangeGravity, ActionObjectType::Controll})
        dictStatusActions.Set(a, false);

    GameObject* self = gameObject();
    hingeJoint2d = self->GetComponent<HingeJoint2D>();
    frictionJointDefault = self->GetComponent<FrictionJoint2D>();
    mRigidbody2D = self->GetComponent<Rigidbody2D>();
    defCollider2D = self->GetComponent<Collider2D>();
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetDrag(kLinearDamping);
        body->SetAngularDrag(kAngularDamping);
    }
    if (HingeJoint2D* hinge = hingeJoint2d.Get()) {
        // Remembered with the limits because FlipHingeJointLimit writes both back after a flip.
        useLimitHingeJoint = hinge->useLimits();
        defLowerAngle = hinge->limits().min;
        defUpperAngle = hinge->limits().max;
        // The distance between the two centres in the starting pose is the rest length that
        // OnResumeGame measures stretching against. Without a connected body it is not measured
        // here.
        if (Rigidbody2D* parent = hinge->connectedBody()) {
            Vector3 d = transform()->position() - parent->transform()->position();
            defDistaneHingeJointConnected = Vector2{d.x, d.y}.Magnitude();
        }
    }
    OpeningByType opening = OpeningOf(bodyType);
    // The fully opened limits lie around the middle of the template's. An upper leg with limits
    // -20 and 40 has its middle at 10 and opens by 120 each way, to -110 and 130. Health blends
    // between the two pairs.
    float mid = (defLowerAngle + defUpperAngle) / 2;
    maxLowerAngle = mid - opening.halfRange;
    maxUpperAngle = mid + opening.halfRange;
    // Replaces the plain damping set above with that of the body type. Only legs and feet end up
    // with other values, for example 1 and 1 for a foot.
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetDrag(opening.linearDamping);
        body->SetAngularDrag(opening.angularDamping);
    }
    // Has to come before the highlight, which is drawn from mSprite. A part without a picture
    // leaves mSprite unset and gets no highlight.
    CreatureTextureBreakable();
    if (mSprite) CreateHighlight(*mSprite);
}

// The part's own renderer wins over the one on the "mainSprite" child. The result can be null, and
// callers must cope with that.
SpriteRenderer* BaseBodyPartController::MainRenderer() const {
    if (auto* own = gameObject()->GetComponent<SpriteRenderer>()) return own;
    if (Transform* main = transform()->Find("mainSprite")) return main->gameObject()->GetComponent<SpriteRenderer>();
    return nullptr;
}

// Gives the part pixels of its own, so that holes and stains painted later do not show on other
// objects using the same sprite.
void BaseBodyPartController::CreatureTextureBreakable() {
    SpriteRenderer* renderer = MainRenderer();
    if (!renderer || !renderer->sprite) return;
    spriteOrigin = renderer->sprite;
    textureSprite = spriteOrigin->CopyToTexture();
    // Leaving here keeps the renderer on the original sprite and the stored size untouched.
    if (!textureSprite) return;
    texWidth = textureSprite->width();
    texHeight = textureSprite->height();
    Vector2 pivot = spriteOrigin->pivotPixels();
    // The pivot is handed over as a fraction of the size: 16 pixels into a width of 64 becomes
    // 0.25.
    mSprite = Sprite::Create(textureSprite, {}, {pivot.x / texWidth, pivot.y / texHeight}, spriteOrigin->pixelsPerUnit);
    mSprite->name = spriteOrigin->name;
    // A copy of the part (a clone, a save) starts from the template's picture, not this one.
    mSprite->source = spriteOrigin->source;
    // Read back from the new sprite and rounded to a whole pixel, because this is the origin from
    // which local positions are converted to pixels and back.
    Vector2 shownPivot = mSprite->pivotPixels();
    pivotMatrixTexture = {RoundHalfEven(shownPivot.x), RoundHalfEven(shownPivot.y)};
    renderer->sprite = mSprite;
    renderer->color = GameConfig::ColorOffBloom.ToColor();
}

void BaseBodyPartController::CreateHighlight(const Sprite& sprite) {
    GameObject* h = GameObject::Create("highlight", gameObject());
    Transform* tr = h->transform();
    tr->SetLocalEulerAngles({0, 0, 0});
    tr->SetLocalPosition({0, 0, 0});
    // The overlay is made at the default pixel density, so its scale makes up for the difference.
    // A sprite with half the default pixels per unit is drawn twice as large and needs a scale of
    // 2. A density of zero or less falls back to 1.
    float s = sprite.pixelsPerUnit > 0 ? Sprite::kDefaultPixelsPerUnit / sprite.pixelsPerUnit : 1;
    tr->SetLocalScale({s, s, s});
    auto* r = h->AddComponent<SpriteRenderer>();
    r->sprite = UltilsFuntion::CreateSpriteOverlay(sprite, Color::White(), Sprite::kDefaultPixelsPerUnit);
    r->color = GameConfig::ColorHighlightYellow;
    r->sortingLayerName = SortingLayerConfig::Effect;
    r->sortingOrder = 0;
    // Starts hidden; ShowHighLight and HideHighLight use the object's active flag as the record of
    // whether it is shown.
    h->SetActive(false);
    goHighlight = h;
}

// Checks and decodes the data before changing anything, so a refused picture leaves the part with
// its old sprite, highlight and colliders.
void BaseBodyPartController::ApplyModData(const DataModPart& dataModPart) {
    // Doubles as the status: while it is empty nothing has been refused, and decoding is tried
    // only in that case.
    std::string why;
    if (dataModPart.textureData.empty()) why = "no image";
    else DataMobFile::CheckPart(dataModPart, &why);
    std::shared_ptr<Texture> texture;
    if (why.empty()) {
        // Bounds both the compressed size and the longest side, so an oversized picture is turned
        // down by the decoder instead of becoming a texture.
        PngLimits limits;
        limits.maxBytes = DataMobFile::kMaxPngBytes;
        limits.maxSide = std::max(GameConfig::MaxSizeItemMod.x, GameConfig::MaxSizeItemMod.y);
        texture = PngCodec::Decode(dataModPart.textureData.data(), dataModPart.textureData.size(), &why, limits);
    }
    if (!texture) {
        Log::Warning("BaseBodyPartController: painted part for " + gameObject()->name + " refused: " + why);
        return;
    }
    texture->filterMode = FilterMode::Point;
    // Swapping this pointer also ends running fills: after each wait they compare it with the
    // texture they started on.
    textureSprite = texture;
    // Dividing by the scale enlarges the picture: a scale of 2 halves the pixels per unit, so the
    // same pixels cover twice the length.
    mSprite =
        UltilsFuntion::CreateSpriteFromTexture(textureSprite, Sprite::kDefaultPixelsPerUnit / dataModPart.scaleTexture);
    texWidth = textureSprite->width();
    texHeight = textureSprite->height();
    Vector2 shownPivot = mSprite->pivotPixels();
    pivotMatrixTexture = {RoundHalfEven(shownPivot.x), RoundHalfEven(shownPivot.y)};
    if (SpriteRenderer* renderer = MainRenderer()) {
        renderer->sprite = mSprite;
        renderer->color = GameConfig::ColorOffBloom.ToColor();
    }
    // The old overlay has the outline of the old picture, so it is replaced and not reused.
    if (GameObject* old = goHighlight.Get()) Engine::Get().Destroy(old);
    goHighlight = nullptr;
    CreateHighlight(*mSprite);

    // The old colliders are switched off at once, although they are removed only later, so they do
    // not act together with the new ones in the meantime.
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) DestroyComponent(c);
    // Entries that yield no collider are skipped. The first one that works becomes the part's main
    // collider, and if none does, the part has no main collider.
    Collider2D* first = nullptr;
    for (const DataColliderSave& save : dataModPart.colliders) {
        Collider2D* added = SavedColliders::Add(*gameObject(), save);
        if (!added) continue;
        if (!first) first = added;
    }
    // A boot puts its own collider in place of this one (ApplyArmor).
    defCollider2D = first;
    // The undamaged picture, taken before anything can paint on the new one. Revival copies its
    // pixels from here, and StartReviveInfection refuses to run without it.
    textureOrigin = UltilsFuntion::ConvertSpriteToTexture(*mSprite);
}

// Gives the hinge's anchor in the connected body's local space, even where the stored value cannot
// be used yet.
Vector2 BaseBodyPartController::ConnectedAnchorOf(const HingeJoint2D& hinge) {
    Rigidbody2D* other = hinge.connectedBody();
    // The stored anchor is used when it was set by hand, when the joint reports that it exists, or
    // when there is no other body to convert to.
    if (!hinge.autoConfigureConnectedAnchor() || hinge.exists() || !other) return hinge.connectedAnchor();
    // Takes the hinge's own anchor to world space and from there into the other body's space,
    // which is the point where the two meet in the current pose.
    Vector2 a = hinge.anchor();
    Vector3 world = hinge.transform()->TransformPoint({a.x, a.y, 0});
    Vector3 local = other->transform()->InverseTransformPoint(world);
    return {local.x, local.y};
}

// Finds, for each neighbour, the pixel of the shared joint in both pictures, so that a fill
// reaching it can continue on the other side. It relies on the Awake of both parts having stored
// their hinges and pivots.
void BaseBodyPartController::Start() {
    Rigidbody2D* ownBody = mRigidbody2D.Get();
    for (auto& ref : partsConnected) {
        BaseBodyPartController* other = ref.Get();
        if (!other) continue;
        HingeJoint2D* otherHinge = other->hingeJoint2d.Get();
        HingeJoint2D* ownHinge = hingeJoint2d.Get();
        Vector2Int own, theirs;
        // The neighbour hangs from this part: its connected anchor lies in this part's space and
        // its plain anchor in its own. The next branch handles the hinge being on this side, with
        // the two roles exchanged.
        if (otherHinge && ownBody && otherHinge->connectedBody() == ownBody) {
            own = GetLocalPosInMatrix(ConnectedAnchorOf(*otherHinge));
            theirs = other->GetLocalPosInMatrix(otherHinge->anchor());
        } else if (ownHinge) {
            own = GetLocalPosInMatrix(ownHinge->anchor());
            theirs = other->GetLocalPosInMatrix(ConnectedAnchorOf(*ownHinge));
        } else {
            // With no hinge to go by there is no joint pixel, so fills do not cross to this
            // neighbour.
            continue;
        }
        // The two lists run in parallel: entry i of one belongs to entry i of the other, so they
        // must grow together.
        pointsConnectedOtherPart.push_back(own);
        mappingPointsConnected.emplace_back(other, theirs);
    }
}

bool BaseBodyPartController::IsParentDied() {
    HumanController* human = humanController.Get();
    return human && human->isDied;
}

// Each enabling refills the health and derives the break limits again from the character's table
// row.
void BaseBodyPartController::OnEnable() {
    HumanController* human = humanController.Get();
    GameDataMgr* data = Data();
    // Leaving here also skips the pause and resume handlers, so the owner has to be assigned
    // before the part is enabled.
    if (!human || !data) {
        Log::Warning("BaseBodyPartController: " + gameObject()->name + " is enabled without a human or game data");
        return;
    }
    float totalMass = 0;
    // A failed lookup arrives as an exception. It is logged and ends the setup, so the break
    // limits are not computed from a mass of zero.
    try {
        const GameDataMgr::DataCharacter& row = data->GetDataPartCharacter(human->characterType, bodyType);
        // Written to the field and not through Health(value), because that method also sets the
        // hinge's break limits, whose full values are only worked out below.
        currentHealth = maxHealth = row.health;
        if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(row.mass);
        totalMass = data->GetMassCharacter(human->characterType);
    } catch (const std::exception& e) {
        Log::Error(std::string("BaseBodyPartController: ") + e.what());
        return;
    }
    if (HingeJoint2D* hinge = hingeJoint2d.Get()) {
        // Scaled by the mass of the whole character, not of this part, so a character twice as
        // heavy has joints that hold twice the force. Health later takes a fraction of these full
        // values.
        defHingeJointBreakForce = kBreakForcePerMass * totalMass;
        defHingeJointBreakTorque = kBreakTorquePerMass * totalMass;
        hinge->SetBreakForce(defHingeJointBreakForce);
        hinge->SetBreakTorque(defHingeJointBreakTorque);
    }
    if (auto* spring = gameObject()->GetComponent<SpringJoint2D>()) {
        defHingeJointBreakForce = kSpringBreakForcePerMass * totalMass;
        defHingeJointBreakTorque = kSpringBreakTorquePerMass * totalMass;
        spring->SetBreakForce(defHingeJointBreakForce);
        spring->SetBreakTorque(defHingeJointBreakTorque);
    }
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        // The handlers capture this part, so the tokens must be kept until OnDisable has removed
        // them.
        pauseToken_ = game->gameEvents->onPauseGame.Add([this] { OnPauseGame(); });
        resumeToken_ = game->gameEvents->onResumeGame.Add([this] { OnResumeGame(); });
    }
}

// Counterpart of the subscription in OnEnable. Without it a disabled part would still react to a
// resume, and enabling it again would add a second pair of handlers.
void BaseBodyPartController::OnDisable() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        game->gameEvents->onPauseGame.Remove(pauseToken_);
        game->gameEvents->onResumeGame.Remove(resumeToken_);
    }
}

// A part can vanish while it is held, and then DropObject does not get to close the menu that
// refers to it.
void BaseBodyPartController::OnDestroy() {
    if (isHolding) IUIGameplay::Current().HideMenuMiniAction();
}

// ---------------------------------------------------------------------------------------------
// Health and damage.

void BaseBodyPartController::Health(float value) {
    // Health may fall below zero, but only to -1, so a huge hit does not build up a debt that
    // revival would have to pay back first.
    currentHealth = std::clamp(value, -1.0f, maxHealth);
    HingeJoint2D* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    // The share of health left, held between 0 and 1. A maximum of zero counts as no health, which
    // also avoids the division.
    float f = maxHealth > 0 ? std::clamp(currentHealth / maxHealth, 0.0f, 1.0f) : 0.0f;
    // Full health gives the template's limits and zero the widest. With template limits -20 and 40
    // and opened limits -110 and 130, half health gives -65 and 85, and a part facing left gets
    // these mirrored as -85 and 65.
    float lower = maxLowerAngle + (defLowerAngle - maxLowerAngle) * f;
    float upper = maxUpperAngle + (defUpperAngle - maxUpperAngle) * f;
    // The template's limits are for a human facing right; facing left they are mirrored, as a
    // flip mirrors them, so damage never bends a left-facing limb the wrong way.
    if (transform()->lossyScale().x < 0) std::tie(lower, upper) = std::pair{-upper, -lower};
    // The joint weakens in step with the opening: half the health halves both limits, and at zero
    // health they are zero too.
    hinge->SetBreakForce(defHingeJointBreakForce * f);
    hinge->SetBreakTorque(defHingeJointBreakTorque * f);
    jointAngleLimitsTemp = {lower, upper};
    hinge->SetLimits(jointAngleLimitsTemp);
}

void BaseBodyPartController::TakeDamage(float _damage, Vector2, SourceTakeDamage) {
    // Armour with health left takes the whole hit, even the one that finishes it: a piece with 5
    // left that is hit for 20 spares the part the other 15. The next hit reaches the part.
    if (ClothesPartController* piece = armor.Get(); piece && piece->Health() > 0) {
        piece->Health(piece->Health() - _damage);
        return;
    }
    Health(Health() - _damage);
}

void BaseBodyPartController::ApplyEffectToTexture(Vector2 posTrigger, Color color, int radius, float hardness) {
    // The part is painted under its clothing as well, so the damage is there once the piece is
    // gone. The piece itself gets the spot at half the hardness.
    if (Texture* tex = textureSprite.get()) PaintSpot(*tex, PixelOf(posTrigger), color, radius, hardness);
    if (ClothesPartController* piece = armor.Get())
        piece->ApplyEffectToTexture(posTrigger, color, radius, hardness * 0.5f);
}

void BaseBodyPartController::PaintSpot(Texture& tex, Vector2Int centre, Color color, int radius, float hardness) {
    // The size is that of the texture passed in and hides the fields of the same names, which
    // describe only the part's current picture.
    const int texWidth = tex.width(), texHeight = tex.height();
    if (texWidth <= 0 || texHeight <= 0) return;
    // Radius of the hole in the middle. Hardness 1 with radius 10 gives 6, so pixels nearer than 6
    // are cleared and those from 6 to 10 form the rim. At hardness 0.4 or below it is zero or
    // less, and the spot only tints.
    const int inner = RoundHalfEven((hardness - 0.4f) * static_cast<float>(radius));
    const bool soft = hardness < 1;
    for (int i = -radius; i <= radius; ++i)
        for (int j = -radius; j <= radius; ++j) {
            const int x = centre.x + i, y = centre.y + j;
            if (!UltilsFuntion::IsInsideMatrix(x, y, texWidth, texHeight)) continue;
            Color pixel = tex.GetPixel(x, y);
            if (pixel.a <= kHoleAlpha) continue;  // holes stay holes
            const float d = std::sqrt(static_cast<float>(i * i + j * j));
            if (d < static_cast<float>(inner)) {
                // Clearing sets the alpha to zero, and the test above then passes over the pixel
                // in later spots, so colour cannot fill a hole.
                tex.SetPixel(x, y, Color::Clear());
            } else if (d <= static_cast<float>(radius)) {
                if (soft) {
                    // From the full hardness at the centre to a faint random tint at the rim.
                    float u = Random::Range(0.0f, 0.15f);
                    // Share of the way from centre to edge. With hardness 0.6, radius 10, a
                    // distance of 5 and a random tint of 0.1, it is 0.5 and the blend is 0.6 - 0.5
                    // * 0.5 = 0.35. The test covers a radius of zero, where the division would
                    // fail.
                    float rim = radius > 0 ? std::clamp(d / static_cast<float>(radius), 0.0f, 1.0f) : 0.0f;
                    float t = std::clamp(hardness + (u - hardness) * rim, 0.0f, 1.0f);
                    tex.SetPixel(x, y, Color::Lerp(pixel, color, t));
                } else if (Random::Range(0, 100) < 50) {
                    tex.SetPixel(x, y, Color::Clear());  // a frayed rim
                }
            }
        }
    // Applied once for the whole spot, unlike the fills, which apply after each step so that their
    // spreading can be seen.
    tex.Apply();
}

void BaseBodyPartController::BleedingEffect(Vector2 posTrigger, int, float) {
    // Once all slots are taken, further wounds are dropped and the earlier ones stay.
    if (cntPosBleeding >= kMaxBleedings) return;
    // Stored in local space, so a wound stays at its place on the limb while the limb moves.
    // SetParasObject reverses this conversion before it calls here.
    Vector3 local = transform()->InverseTransformPoint({posTrigger.x, posTrigger.y, 0});
    posTriggerBleedings[static_cast<size_t>(cntPosBleeding++)] = {local.x, local.y};
}

// Does nothing in this class. SetParasObject passes a null source when it restores a burning part,
// so an override has to accept null; the same goes for Freeze.
void BaseBodyPartController::StartBurn(BaseBodyPartController*) {}
void BaseBodyPartController::Freeze(BaseBodyPartController*) {}

void BaseBodyPartController::InfectPoisonGas() {
    if (HumanController* human = humanController.Get()) human->InfectPoisonGas();
}

// ---------------------------------------------------------------------------------------------
// Tearing off, the resume check and foot contacts.

Component* BaseBodyPartController::OwnConstantForce() const {
    auto* force = gameObject()->GetComponent<ConstantForce2D>();
    return force;
}

// Handles a tear from three sides: the physics event, an overstretched joint found by
// OnResumeGame, and a saved torn part.
void BaseBodyPartController::OnJointBreak2D(Joint2D* joint) {
    HingeJoint2D* hinge = hingeJoint2d.Get();
    // Other joints on the object, such as the pin, are ignored. After a tear the stored hinge is
    // null, so a second call ends here and the steps below run once per hinge.
    if (!hinge || joint != hinge) return;
    isBreaked = true;
    Component* ownForce = OwnConstantForce();
    DestroyComponent(ownForce);
    // The parent is reached through the hinge, so this must come before the hinge is destroyed.
    if (Rigidbody2D* parentBody = hinge->connectedBody()) {
        if (auto* parentForce = parentBody->gameObject()->GetComponent<ConstantForce2D>()) {
            auto* parentPart = parentBody->gameObject()->GetComponent<BaseBodyPartController>();
            // The link is removed from both lists because the gravity methods walk them: an entry
            // left on one side would still carry a change across the gap.
            std::erase_if(partsConnected, [&](const Ref<BaseBodyPartController>& p) { return p.Get() == parentPart; });
            if (parentPart)
                std::erase_if(parentPart->partsConnected,
                              [&](const Ref<BaseBodyPartController>& p) { return p.Get() == this; });
            DestroyComponent(parentForce);
        }
    }
    DestroyComponent(hinge);
    // Cleared at once, since the component itself goes only later. Health, flips and resume checks
    // then see a part without a hinge.
    hingeJoint2d = nullptr;
    DestroyComponent(frictionJointDefault.Get());
    frictionJointDefault = nullptr;
    HumanController* human = humanController.Get();
    // Losing a part kills the human, with two exceptions: a torn-off hand is survived, and so is
    // any tear when the character is a ZombieMan. The flag below is set in those cases too.
    if (human && bodyType != BodyType::Hand && human->characterType != ObjectID::ZombieMan) human->Dead();
    if (human) human->isBreakedPart = true;
}

// Brings body and transform back in line after a pause, then tears the part off if it now lies too
// far from its parent.
void BaseBodyPartController::OnResumeGame() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (body) {
        Vector3 p = transform()->position();
        // The transform's position wins over the body's, so a part moved during the pause stays
        // where it was put.
        body->SetPosition({p.x, p.y});
    }
    HingeJoint2D* hinge = hingeJoint2d.Get();
    Rigidbody2D* parent = hinge ? hinge->connectedBody() : nullptr;
    // A part placed on its parent's centre has no rest distance to be stretched from.
    if (!parent || defDistaneHingeJointConnected <= 1e-5f) return;
    Vector3 d = transform()->position() - parent->transform()->position();
    // Compares a ratio, not a distance: a rest length of 0.4 and a present distance of 1 give 2.5,
    // and the part tears only if that exceeds kMaxStretch.
    if (Vector2{d.x, d.y}.Magnitude() / defDistaneHingeJointConnected > kMaxStretch) OnJointBreak2D(hinge);
}

void BaseBodyPartController::OnCollisionEnter2D(Collision2D&) {
    if (bodyType != BodyType::Foot) return;
    // Counts contacts and not feet: one foot resting on two objects adds two. Each entry has to be
    // matched by an exit for the total to return to zero.
    if (HumanController* human = humanController.Get()) ++human->totalFootCollision;
}

void BaseBodyPartController::OnCollisionExit2D(Collision2D&) {
    if (bodyType != BodyType::Foot) return;
    if (HumanController* human = humanController.Get()) --human->totalFootCollision;
}

// ---------------------------------------------------------------------------------------------
// Gravity switches: spread once over the joined tree from the part that was touched.

void BaseBodyPartController::TurnOffGravityScale() {
    // A second switch-off would cache the zero gravity and lose the part's own.
    if (isOffGravity) return;
    // Set before the neighbours are visited, so a part reached twice returns at once and its saved
    // gravity is not overwritten.
    isOffGravity = true;
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        cacheGravity = body->gravityScale();
        cacheMass = body->mass();
        body->SetGravityScale(0);
    }
    // Walks a copy, so a change to the list while the neighbours react cannot invalidate the loop.
    auto joined = partsConnected;
    for (auto& ref : joined) {
        BaseBodyPartController* part = ref.Get();
        if (!part || part == sourceChangeGravity.Get()) continue;
        // Tells the neighbour where the call came from, so it does not send it back. It is cleared
        // afterwards because the next change may enter the body at another part.
        part->sourceChangeGravity = this;
        part->TurnOffGravityScale();
        part->sourceChangeGravity = nullptr;
    }
}

void BaseBodyPartController::TurnOnGravityScale() {
    if (!isOffGravity) return;
    // Each switched-off part reached by the spread makes this call on its human, so Dead has to
    // tolerate being called repeatedly.
    if (HumanController* human = humanController.Get()) human->Dead();
    // Cleared before the spread, so a part reached a second time leaves at the first line.
    isOffGravity = false;
    // Restores the scale the part had at switch-off, which need not be 1 if ChangeGravity was used
    // before.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetGravityScale(cacheGravity);
    auto joined = partsConnected;
    for (auto& ref : joined) {
        BaseBodyPartController* part = ref.Get();
        if (!part || part == sourceChangeGravity.Get()) continue;
        part->sourceChangeGravity = this;
        part->TurnOnGravityScale();
        part->sourceChangeGravity = nullptr;
    }
}

void BaseBodyPartController::ChangeGravity(float gravityScale) {
    // The slider is the human's, as walk and flip are: one part on its own would only hang from
    // the others. It spreads over the joined tree as the gravity switch does.
    if (!isOffGravity)
        if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetGravityScale(gravityScale);
    // A part with its gravity switched off keeps zero but still passes the new value on. There is
    // no visited mark here, only the check against the caller, so the joined parts must form a
    // tree: in a ring the calls would not end.
    auto joined = partsConnected;
    for (auto& ref : joined) {
        BaseBodyPartController* part = ref.Get();
        if (!part || part == sourceChangeGravity.Get()) continue;
        part->sourceChangeGravity = this;
        part->ChangeGravity(gravityScale);
        part->sourceChangeGravity = nullptr;
    }
}

float BaseBodyPartController::GetCurrentGravity() {
    Rigidbody2D* body = mRigidbody2D.Get();
    // A part without a body reports the normal scale of 1, but its weight is still zero because
    // its mass is.
    return body ? body->gravityScale() : 1;
}

float BaseBodyPartController::GetMassObject() {
    Rigidbody2D* body = mRigidbody2D.Get();
    return body ? body->mass() : 0;
}

// A mass of 2 at half gravity weighs 2 * 0.5 * 9.81 = 9.81. While gravity is switched off the
// result is zero.
float BaseBodyPartController::GetWeightObject() { return GetMassObject() * GetCurrentGravity() * kGravity; }

// ---------------------------------------------------------------------------------------------
// Owner, team and joints.

GameObject* BaseBodyPartController::GetParentObject() {
    HumanController* human = humanController.Get();
    return human ? human->gameObject() : nullptr;
}

ObjectID BaseBodyPartController::GetObjectId() {
    HumanController* human = humanController.Get();
    return human ? human->characterType : ObjectID::None;
}

IHumanController* BaseBodyPartController::GetHumanController() const { return humanController.Get(); }

bool BaseBodyPartController::WearAccessory(GameObject* accessory, Vector2 offset, bool isApplyUsingMenu) {
    HumanController* human = humanController.Get();
    return human && human->ApplyAccessories(accessory, this, offset, isApplyUsingMenu);
}

TeamLivingType BaseBodyPartController::HumanTeam() const {
    HumanController* human = humanController.Get();
    // A part without an owner belongs to no team.
    return human ? human->currentTeam : TeamLivingType::None;
}

void BaseBodyPartController::HumanTeam(TeamLivingType value) {
    if (HumanController* human = humanController.Get()) human->ChangeTeam(value);
}

void BaseBodyPartController::FlipHingeJointLimit(bool isRight) {
    HingeJoint2D* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    // Facing left, the limits change sign and places, so the lower one stays the smaller: -20 and
    // 40 become -40 and 20.
    jointAngleLimitsTemp =
        isRight ? JointAngleLimits2D{defLowerAngle, defUpperAngle} : JointAngleLimits2D{-defUpperAngle, -defLowerAngle};
    hinge->SetLimits(jointAngleLimitsTemp);
    // Puts back the template's choice, so a hinge that was free to turn is not held by the limits
    // just written.
    hinge->SetUseLimits(useLimitHingeJoint);
}

Vector2 BaseBodyPartController::GetHingeJointAnchor() const {
    HingeJoint2D* hinge = hingeJoint2d.Get();
    return hinge ? hinge->anchor() : Vector2{};
}

Vector2 BaseBodyPartController::GetHingeJointConnectAnchor() const {
    HingeJoint2D* hinge = hingeJoint2d.Get();
    return hinge ? hinge->connectedAnchor() : Vector2{};
}

bool BaseBodyPartController::IsPartTargetConnected(const Rigidbody2D* body) const {
    HingeJoint2D* hinge = hingeJoint2d.Get();
    return !hinge || hinge->connectedBody() != body;
}

bool BaseBodyPartController::IsInLiquid() const {
    Vector3 p = transform()->position();
    // Tests the centre only: a part with just its edge in the water counts as dry.
    return Physics2D::OverlapPoint({p.x, p.y}, LayermaskConfig::maskWater) != nullptr;
}

// Forgets the source ids together with the routines, so the same injection can start on this part
// again afterwards.
void BaseBodyPartController::StopAllCorouErode() {
    for (RoutineHandle h : corouErodes) Routines::Stop(h);
    corouErodes.clear();
    sourceInjectAcids.clear();
}

void BaseBodyPartController::StopAllCorouRevive() {
    for (RoutineHandle h : corouRevives) Routines::Stop(h);
    corouRevives.clear();
    // Without this a source that was stopped would be refused by StartReviveInfection as already
    // running.
    sourceInjectRevives.clear();
}

// ---------------------------------------------------------------------------------------------
// The pixel matrix: 100 pixels per local unit around the pivot, halves to even.

BaseBodyPartController::Vector2Int BaseBodyPartController::PixelOf(Vector2 worldPos) const {
    // The result may lie outside the picture; PaintSpot skips such pixels one by one, so a hit
    // beside the edge still marks the part. With the pivot at x = 16, a local x of 0.125 is 12.5
    // pixels, rounded to 12, and gives pixel 28.
    Vector3 l = transform()->InverseTransformPoint({worldPos.x, worldPos.y, 0});
    return {pivotMatrixTexture.x + RoundHalfEven(l.x * kPixelsPerLocalUnit),
            pivotMatrixTexture.y + RoundHalfEven(l.y * kPixelsPerLocalUnit)};
}

BaseBodyPartController::Vector2Int BaseBodyPartController::GetWorldPosInMatrix(Vector2 worldPos) const {
    Vector2Int p = PixelOf(worldPos);
    // Brings the pixel inside the picture. The size is taken as at least 1, so the range is not
    // empty for a part without a texture.
    return UltilsFuntion::ClaimInsideMaxtrix(p.x, p.y, std::max(texWidth, 1), std::max(texHeight, 1));
}

BaseBodyPartController::Vector2Int BaseBodyPartController::GetLocalPosInMatrix(Vector2 localPos) const {
    // Same conversion for a point already in the part's space, as Start needs for joint anchors.
    // An anchor beyond the picture's edge is mapped onto it, so a fill can still reach it.
    int x = pivotMatrixTexture.x + RoundHalfEven(localPos.x * kPixelsPerLocalUnit);
    int y = pivotMatrixTexture.y + RoundHalfEven(localPos.y * kPixelsPerLocalUnit);
    return UltilsFuntion::ClaimInsideMaxtrix(x, y, std::max(texWidth, 1), std::max(texHeight, 1));
}

Vector2 BaseBodyPartController::GetWorldPosFromMatrix(Vector2Int pixel) const {
    // Reverses PixelOf up to its rounding: with the pivot at 16, pixel 28 gives a local x of 0.12,
    // although 0.125 leads to that pixel too.
    Vector3 local{static_cast<float>(pixel.x - pivotMatrixTexture.x) / kPixelsPerLocalUnit,
                  static_cast<float>(pixel.y - pivotMatrixTexture.y) / kPixelsPerLocalUnit, 0};
    Vector3 w = transform()->TransformPoint(local);
    return {w.x, w.y};
}

bool BaseBodyPartController::IsTextureCleared() const {
    const Texture* tex = textureSprite.get();
    // A part without a picture counts as cleared, so acid does not start on it.
    if (!tex || texWidth <= 0 || texHeight <= 0) return true;
    for (int y = 0; y < texHeight; ++y)
        for (int x = 0; x < texWidth; ++x)
            if (tex->GetPixel(x, y).a > kClearedAlpha) return false;
    // Reached only after a look at each pixel; a single visible one ends the search early.
    return true;
}

Vector2 BaseBodyPartController::GetRandomPosInTexture() const {
    // The pick ignores transparency, so the point may lie in a hole or beside the visible shape.
    int x = Random::Range(0, texWidth), y = Random::Range(0, texHeight);
    return GetWorldPosFromMatrix({x, y});
}

// ---------------------------------------------------------------------------------------------
// Acid and revive fills. Each walks waves outward from its start over every pixel of the
// rectangle it can reach (alpha is not looked at), with a visited map so that a wave costs what
// it holds.

namespace {
/// A fill's pixels: the visited map, this wave and the next.
struct FillWaves {
    int width, height;
    std::vector<uint8_t> visited;
    std::vector<BaseBodyPartController::Vector2Int> wave, next;

    // The start forms the first wave and is marked at once, so no later wave queues it again. It
    // must lie inside the rectangle.
    FillWaves(int w, int h, BaseBodyPartController::Vector2Int start)
        : width(w), height(h), visited(static_cast<size_t>(w) * static_cast<size_t>(h), 0), wave{start} {
        Visit(start);
    }
    // Pixels are stored row by row: with a width of 10, pixel (3, 2) has index 23. There are no
    // bounds checks, so callers test the position first.
    size_t Index(BaseBodyPartController::Vector2Int p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x);
    }
    /// Marks the pixel; true when it was new.
    bool Visit(BaseBodyPartController::Vector2Int p) {
        uint8_t& v = visited[Index(p)];
        if (v) return false;
        v = 1;
        return true;
    }
    /// The next wave becomes the current one, in a random order; false when it is empty.
    bool Advance() {
        // Swapping lets the two lists trade their memory from wave to wave instead of allocating
        // anew.
        wave.swap(next);
        next.clear();
        // The random order makes the front advance in scattered spots and not as a line sweeping
        // over the picture.
        std::shuffle(wave.begin(), wave.end(), Random::Generator());
        return !wave.empty();
    }
};
}  // namespace

template <class F>
void BaseBodyPartController::CrossJoints(Vector2Int pixel, F&& enter) {
    // Goes through all entries without stopping at the first match, because several joints can
    // share one pixel.
    for (size_t i = 0; i < pointsConnectedOtherPart.size() && i < mappingPointsConnected.size(); ++i) {
        if (!(pointsConnectedOtherPart[i] == pixel)) continue;
        // Copied: entering may stop fills and so change this part's lists.
        auto [ref, theirs] = mappingPointsConnected[i];
        if (BaseBodyPartController* other = ref.Get()) enter(*other, theirs);
    }
}

Routine BaseBodyPartController::ieErode(Vector2Int start, std::function<void()> onDone) {
    // The texture and its size at the start: a painted part replacing it ends the fill.
    const std::shared_ptr<Texture> tex = textureSprite;
    // Kept for the whole fill, because the visited map is built for this size while the fields can
    // change during a wait.
    const int w = texWidth, h = texHeight;
    // A fill that cannot start ends without calling onDone.
    if (!tex || w <= 0 || h <= 0 || !UltilsFuntion::IsInsideMatrix(start.x, start.y, w, h)) co_return;
    FillWaves fill(w, h, start);
    do {
        for (size_t k = 0; k < fill.wave.size(); ++k) {
            const Vector2Int p = fill.wave[k];
            for (const Vector2Int& o : GameConfig::IndexsAroundTile) {
                const Vector2Int q{p.x + o.x, p.y + o.y};
                if (!UltilsFuntion::IsInsideMatrix(q.x, q.y, w, h)) continue;
                // The visited map guards only the queue. A pixel reached from several neighbours
                // enters one wave, but it is cleared again and can cost health each time.
                if (fill.Visit(q)) fill.next.push_back(q);
                tex->SetPixel(q.x, q.y, Color::Clear());
                // The upper bound is excluded, so a step costs 0 or 1 health, half a point on
                // average.
                Health(Health() - static_cast<float>(Random::Range(0, 2)));
                // Acid passes on under the id of the latest injection. A neighbour that already
                // knows the id refuses it, which keeps two joined parts from infecting each other
                // back and forth.
                CrossJoints(q, [this](BaseBodyPartController& other, Vector2Int pixel) {
                    if (!sourceInjectAcids.empty()) other.StartErodeInfection(pixel, sourceInjectAcids.back());
                });
                tex->Apply();
                // The pause after each step sets the speed: at 0.04 s on average, a hundred steps
                // take about 4 s or longer.
                co_await WaitForSeconds(Random::Range(0.02f, 0.06f));
                // The picture may have been replaced during the wait, and the old one is no longer
                // worth eating. In that case onDone is not called either.
                if (textureSprite != tex) co_return;
            }
        }
        // An empty wave means that no new pixel was found, so the fill has covered what it can
        // reach.
        if (!fill.Advance()) break;
        co_await NextFrame();
        if (textureSprite != tex) co_return;
    } while (true);
    Log::Info("break erode");
    // Runs only after a complete fill; a stopped or outdated one does not get here.
    if (onDone) onDone();
}

void BaseBodyPartController::StartErodeInfection(Vector2Int start, int sourceId) {
    // Ids stay listed after a fill has finished and go only with StopAllCorouErode, so one
    // injection erodes a part once.
    if (std::find(sourceInjectAcids.begin(), sourceInjectAcids.end(), sourceId) != sourceInjectAcids.end()) return;
    // Tested before revival is stopped, so acid reaching an empty part does not interrupt the
    // human's recovery.
    if (IsTextureCleared()) return;
    // Acid and revival would paint against each other, so starting one stops the other for the
    // whole human.
    if (HumanController* human = humanController.Get()) human->StopRevive();
    // Listed before the fill starts, because the fill passes the last id on when it reaches a
    // joint.
    sourceInjectAcids.push_back(sourceId);
    corouErodes.push_back(Routines::Start(this, ieErode(start, nullptr)));
}

Routine BaseBodyPartController::ieRevive(Vector2Int start) {
    const std::shared_ptr<Texture> tex = textureSprite, origin = textureOrigin;
    const int w = texWidth, h = texHeight;
    // Pixels are copied between equal coordinates, so the clean picture must have the same size as
    // the current one.
    if (!tex || !origin || w <= 0 || h <= 0 || origin->width() != w || origin->height() != h ||
        !UltilsFuntion::IsInsideMatrix(start.x, start.y, w, h))
        co_return;
    // Spreads the full health over the picture: 100 health on 20 by 10 pixels gives 0.5 a step.
    // Pixels reached several times add it each time, and Health stops the sum at the maximum.
    const float delta = maxHealth / static_cast<float>(w * h);
    FillWaves fill(w, h, start);
    do {
        for (size_t k = 0; k < fill.wave.size(); ++k) {
            const Vector2Int p = fill.wave[k];
            for (const Vector2Int& o : GameConfig::IndexsAroundTile) {
                const Vector2Int q{p.x + o.x, p.y + o.y};
                if (!UltilsFuntion::IsInsideMatrix(q.x, q.y, w, h)) continue;
                if (fill.Visit(q)) fill.next.push_back(q);
                tex->SetPixel32(q.x, q.y, origin->GetPixel32(q.x, q.y));
                Health(Health() + delta);
                CrossJoints(q, [this](BaseBodyPartController& other, Vector2Int pixel) {
                    // The neighbour gets the same source id, so it refuses a revival that returns
                    // through the joint. The list is tested first because reading the last id of
                    // an empty one is not allowed.
                    if (!sourceInjectRevives.empty()) other.StartReviveInfection(pixel, sourceInjectRevives.back());
                });
                tex->Apply();
                // Only about half of the steps wait for a frame, so revival runs much faster than
                // acid. The texture needs checking only after a wait, since nothing else runs in
                // between.
                if (Random::Range(0, 100) < 50) {
                    co_await NextFrame();
                    if (textureSprite != tex) co_return;
                }
            }
        }
        if (!fill.Advance()) break;
        co_await NextFrame();
        if (textureSprite != tex) co_return;
    } while (true);
    Log::Info("break revive");
    // Reached only when the whole picture has been restored, not when the fill was stopped or its
    // picture replaced.
    OnRevivePartDone();
}

void BaseBodyPartController::StartReviveInfection(Vector2Int start, int sourceId) {
    if (std::find(sourceInjectRevives.begin(), sourceInjectRevives.end(), sourceId) != sourceInjectRevives.end())
        return;
    if (!textureOrigin) return;  // nothing to paint back from
    // The force that helps hold the limb works again, except one already marked for removal by a
    // tear.
    if (Component* force = OwnConstantForce(); force && !force->IsDestroying()) force->SetEnabled(true);
    sourceInjectRevives.push_back(sourceId);
    corouRevives.push_back(Routines::Start(this, ieRevive(start)));
    // Revival also ends burning and freezing on this part, and then the acid on the whole human,
    // which would otherwise clear the restored pixels again.
    StopBurn();
    UnFreeze();
    if (HumanController* human = humanController.Get()) human->StopErode();
}

// ---------------------------------------------------------------------------------------------
// What the play field and the menus ask of the part.

MaterialType BaseBodyPartController::GetMaterialObject() {
    // Armour decides the material as long as it has health left; a worn-out piece lets the part's
    // own material count again.
    if (ClothesPartController* piece = armor.Get(); piece && piece->Health() > 0) {
        Log::Info("armor material " + EnumName(piece->materialType));
        return piece->materialType;
    }
    return materialType;
}

void BaseBodyPartController::HoldObject() {
    // OnDestroy reads this flag to close the menu if the part vanishes in the hand.
    isHolding = true;
    // A torn-off part no longer tells its human that it is held, so picking up a loose limb does
    // not disturb the body.
    if (!isBreaked)
        if (HumanController* human = humanController.Get()) human->HandHoldingHandle();
    IUIGameplay::Current().ShowMenuMiniAction(CategoryItemType::Living, this, nullptr);
}

void BaseBodyPartController::DropObject() {
    isHolding = false;
    if (!isBreaked)
        if (HumanController* human = humanController.Get()) {
            human->HandDropHandle();
            // Checked on release, and only for a part still attached.
            human->CheckActiveParachute();
        }
    IUIGameplay::Current().HideMenuMiniAction();
}

void BaseBodyPartController::ShowHighLight(Color colorOverlay) {
    GameObject* h = goHighlight.Get();
    if (!h || h->activeSelf()) return;  // a shown overlay keeps its colour
    h->SetActive(true);
    if (auto* r = h->GetComponent<SpriteRenderer>()) r->color = colorOverlay;
}

void BaseBodyPartController::HideHighLight() {
    if (GameObject* h = goHighlight.Get(); h && h->activeSelf()) h->SetActive(false);
}

Vector2 BaseBodyPartController::GetOffsetHumanHold() {
    // Warns once per part, so repeated queries do not flood the log.
    if (!reportedUnsupported_) {
        reportedUnsupported_ = true;
        Log::Warning("BaseBodyPartController: a body part is not held by a hand");
    }
    return {0, 0};
}

float BaseBodyPartController::GetAngleOffsetHumanHold() {
    // Called only for its one-time warning; the returned offset is not needed.
    GetOffsetHumanHold();
    return 0;
}

void BaseBodyPartController::SetTeam(TeamLivingType) {
    Log::Warning("BaseBodyPartController: teams are set through the part's human");
}

float BaseBodyPartController::GetCurrentRadiusAttack() {
    HumanController* human = humanController.Get();
    return human ? human->currentRadiusAttack : GameConfig::MinRangeHumanAutoAttack;
}

void BaseBodyPartController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    // The size comes from x alone and is used for y as well, with z set to 1. A scale of (-2, 3,
    // 5) with true and false becomes (2, -2, 1).
    float s = std::fabs(transform()->localScale().x);
    transform()->SetLocalScale({pivotXGreaterZero ? s : -s, pivotYGreaterZero ? s : -s, 1});
}

void BaseBodyPartController::Active() {
    HumanController* human = humanController.Get();
    if (!human) return;
    // An accessory in reach has priority; a weapon is looked for only when none was picked up.
    if (!human->PickAccessoryNearest(HumanController::kPickRadius))
        human->PickWeaponNearest(HumanController::kPickRadius);
}

void BaseBodyPartController::Deactive() {
    if (HumanController* human = humanController.Get()) human->DropWeapon();
}

void BaseBodyPartController::Pin(bool isPin) {
    dictStatusActions.Set(ActionObjectType::Freeze, isPin);
    if (!isPin) {
        DestroyPin();
        return;
    }
    // A part already pinned keeps its joint: a second one would replace the stored reference, and
    // DestroyPin could then no longer remove the first.
    if (fixedJointPin || !mRigidbody2D) return;
    // No connected body is set, so the joint holds the part to the world and not to another
    // object.
    auto* pin = gameObject()->AddComponent<FixedJoint2D>();
    pin->SetEnableCollision(true);
    fixedJointPin = pin;
}

void BaseBodyPartController::DestroyPin() {
    DestroyComponent(fixedJointPin.Get());
    fixedJointPin = nullptr;
}

void BaseBodyPartController::Resize(float _scale) {
    // Has to come before the clamp, because a NaN passes through a clamp unchanged and would end
    // up in the transform.
    if (!std::isfinite(_scale)) {
        Log::Warning("BaseBodyPartController: resize refused: not a number");
        return;
    }
    if (bodyType == BodyType::Head) {
        // The head keeps the side it faces: with x at -1, a scale of 1.5 gives -1.5 for x and 1.5
        // for the other axes.
        float x = transform()->localScale().x < 0 ? -_scale : _scale;
        transform()->SetLocalScale({x, _scale, _scale});
        return;
    }
    float s = std::clamp(_scale, kMinResize, kMaxResize);
    transform()->SetLocalScale({s, s, s});
}

void BaseBodyPartController::Flip() {
    // The whole human turns, not this part. The argument is true when the human is mirrored now,
    // which asks for the opposite side.
    if (HumanController* human = humanController.Get()) human->FlipAllPart(human->transform()->localScale().x < 0);
}

// Mass from the character table, which Clear needs after the body's mass was changed. If the
// lookup fails, the body's present mass is used, and 1 without a body.
float BaseBodyPartController::TableMass() const {
    HumanController* human = humanController.Get();
    GameDataMgr* data = Data();
    if (human && data) try {
            return data->GetDataPartCharacter(human->characterType, bodyType).mass;
        } catch (const std::exception& e) {
            Log::Error(std::string("BaseBodyPartController: ") + e.what());
        }
    return mRigidbody2D ? mRigidbody2D->mass() : 1;
}

// Resets more than this part: animation, automatic attack and the held weapon belong to the human,
// so clearing one limb affects the whole body. Health, wounds and the picture stay as they are.
void BaseBodyPartController::Clear() {
    ClearAnim();
    dictStatusActions.SetAllFalse();
    transform()->SetLocalScale(initScale);
    if (Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetGravityScale(1);
        body->SetMass(TableMass());
    }
    DestroyPin();
    AutoAttack(false);
    if (HumanController* human = humanController.Get()) human->DropWeapon();
}

void BaseBodyPartController::AutoAttack(bool isActive) {
    if (HumanController* human = humanController.Get()) human->AutoAttack(isActive);
}

void BaseBodyPartController::CameraFollow(bool isFollow) {
    // Switching on only records the choice here; switching off also releases the camera.
    dictStatusActions.Set(ActionObjectType::CameraFollow, isFollow);
    if (!isFollow)
        if (GameplayMgr* field = GameplayMgr::Current()) field->DisableCamFollow();
}

// The animation is the human's, while the flag stays on the part it was requested through. Sit and
// crawl follow the same pattern, and each of them ends through CleanAnim.
void BaseBodyPartController::RunAnimWalk(bool isActive) {
    if (HumanController* human = humanController.Get()) {
        if (isActive) human->RunAnimWalk();
        else human->CleanAnim();
    }
    dictStatusActions.Set(ActionObjectType::Walk, isActive);
}

void BaseBodyPartController::RunAnimSit(bool isActive) {
    if (HumanController* human = humanController.Get()) {
        if (isActive) human->RunAnimSit();
        else human->CleanAnim();
    }
    dictStatusActions.Set(ActionObjectType::Sit, isActive);
}

void BaseBodyPartController::RunAnimCrawl(bool isActive) {
    if (HumanController* human = humanController.Get()) {
        if (isActive) human->RunAnimCrawl();
        else human->CleanAnim();
    }
    dictStatusActions.Set(ActionObjectType::Crawl, isActive);
}

void BaseBodyPartController::ClearAnim() {
    if (HumanController* human = humanController.Get()) human->CleanAnim();
}

// The radius also serves as the scale of the circle, so the picture matches the range without
// further conversion.
void BaseBodyPartController::ChangeRangeAttack(float radius) {
    HumanController* human = humanController.Get();
    if (!human) return;
    human->currentRadiusAttack = radius;
    if (GameObject* circle = human->goRangeAttack.Get()) {
        circle->transform()->SetLocalScale({radius, radius, radius});
        // Starts from time zero, so each change of the range shows the circle from the beginning
        // of its animation.
        if (auto* animator = circle->GetComponent<Animator>()) animator->Play("Show", 0, 0);
    }
}

// The circle follows the flag of this part, not a state of the human, so it must be called on the
// part whose flag was set.
void BaseBodyPartController::CheckAutoAttack() {
    HumanController* human = humanController.Get();
    if (GameObject* circle = human ? human->goRangeAttack.Get() : nullptr)
        circle->SetActive(dictStatusActions.Get(ActionObjectType::AutoAttack));
}

// Keeps two slots: trousers on the hips have one to themselves, and other clothing goes into the
// armour slot. The piece put on must be a new one, because the occupant of its slot is destroyed
// first.
void BaseBodyPartController::ApplyArmor(ClothesPartController* clothesPart, ClothesType clothesType) {
    bool trousersOnHips = clothesType == ClothesType::Trousers && bodyType == BodyType::LowerBody;
    if (trousersOnHips) {
        if (ClothesPartController* old = lowerbodyTrousers.Get()) Engine::Get().Destroy(old->gameObject());
        lowerbodyTrousers = clothesPart;
    } else if (clothesType == ClothesType::Full) {
        // A full suit covers the legs as well, so trousers worn on the hips go.
        if (ClothesPartController* old = lowerbodyTrousers.Get()) Engine::Get().Destroy(old->gameObject());
        lowerbodyTrousers = nullptr;
    }
    if (ClothesPartController* worn = armor.Get()) {
        if (trousersOnHips) return;  // trousers sit beside the armour worn there
        Engine::Get().Destroy(worn->gameObject());
        Log::Info("destroy armor");
    }
    if (trousersOnHips) return;
    armor = clothesPart;
    // Without this the foot and the boot would both collide at the same place.
    if (bodyType == BodyType::Foot)
        if (Collider2D* own = defCollider2D.Get()) own->SetEnabled(false);  // the boot's collider takes its place
}

// ---------------------------------------------------------------------------------------------
// Saved values.

std::vector<ParaValue> BaseBodyPartController::GetParasObject() {
    // The order is the save format that SetParasObject reads by index: torn, health, frozen,
    // burning, number of wounds, then the points. Unused points are written too, so the count of
    // values stays fixed.
    std::vector<ParaValue> v{isBreaked, currentHealth, isFreeze, isBurning, cntPosBleeding};
    for (const Vector2& p : posTriggerBleedings) {
        v.emplace_back(p.x);
        v.emplace_back(p.y);
    }
    return v;
}

void BaseBodyPartController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    auto refuse = [&](const std::string& why) {
        Log::Warning("BaseBodyPartController: saved values of " + gameObject()->name + " refused: " + why);
    };
    if (static_cast<int>(paras.size()) != kSavedValueCount) {
        refuse(std::to_string(paras.size()) + " values instead of " + std::to_string(kSavedValueCount));
        return;
    }
    auto flag = [&](int i) { return Invariant::ParseBool(paras[static_cast<size_t>(i)]); };
    // Rejects infinities and NaN as well as text that is no number, since one such value would
    // spread into angles and positions.
    auto number = [&](int i) -> std::optional<float> {
        std::optional<float> f = Invariant::ParseFloat(paras[static_cast<size_t>(i)]);
        if (f && !std::isfinite(*f)) return std::nullopt;
        return f;
    };
    // The values are read and checked before the first is applied, so a refused save leaves the
    // part as it was.
    std::optional<bool> torn = flag(0), frozen = flag(2), burning = flag(3);
    std::optional<float> health = number(1);
    std::optional<int32_t> bleedings = Invariant::ParseInt32(paras[4]);
    if (!torn || !frozen || !burning) return refuse("a flag is not True or False");
    if (!health) return refuse("the health is not a finite number");
    if (!bleedings || *bleedings < 0 || *bleedings > kMaxBleedings) return refuse("the bleeding count is not 0 to 5");
    std::array<Vector2, kMaxBleedings> points{};
    for (int i = 0; i < kMaxBleedings; ++i) {
        // The points start at index 5 in pairs: the third, with i = 2, is read from 9 and 10.
        std::optional<float> x = number(5 + 2 * i), y = number(6 + 2 * i);
        if (!x || !y) return refuse("a bleeding point is not a pair of finite numbers");
        points[static_cast<size_t>(i)] = {*x, *y};
    }

    // Tearing comes first, so the health that follows finds no hinge to adjust. It runs the full
    // tear-off, including its effect on the human's life.
    if (*torn)
        if (HingeJoint2D* hinge = hingeJoint2d.Get()) OnJointBreak2D(hinge);
    Health(*health);
    if (*frozen) Freeze(nullptr);
    if (*burning) StartBurn(nullptr);
    // Only the stored number of points is used; the others are fillers. Each goes back to world
    // space because BleedingEffect expects a world position and converts it itself.
    for (int i = 0; i < *bleedings; ++i) {
        Vector2 local = points[static_cast<size_t>(i)];
        Vector3 world = transform()->TransformPoint({local.x, local.y, 0});
        BleedingEffect({world.x, world.y}, 4, 0.6f);
    }
}

}  // namespace Tumbleworks
