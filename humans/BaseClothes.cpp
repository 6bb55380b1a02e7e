/*
 * Finds the pieces of a clothes set by child name and moves them onto a human's matching parts.
 * Awake records each piece and its joint in two lists. ApplyToHuman uses both lists to take the
 * loose set apart, and the range, holding and piece queries read the piece list. Dressing happens
 * once: isApplyToHuman is set there and not reset here. Saving writes that flag with the human's
 * name, and loading looks the human up and goes through ApplyToHuman again.
 */
#include "humans/BaseClothes.h"

#include <algorithm>

#include "framework/TransformExtension.h"
#include "humans/BaseBodyPartController.h"
#include "humans/ClothesPartController.h"
#include "humans/EnumField.h"
#include "humans/HumanController.h"
#include "humans/IgnoreApplyClothes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Rect.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IUIGameplay.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

// The flag in a key tells front from back, and parts that exist once use true. Awake walks this
// table, so its order is also the order in which pieces are dressed.
const std::vector<std::pair<BodyPartKey, std::string>> BaseClothes::kPieceNames = {
    {{BodyType::Head, true}, "Head"},
    {{BodyType::UpperBody, true}, "UpperBody"},
    {{BodyType::MiddleBody, true}, "MiddleBody"},
    {{BodyType::LowerBody, true}, "LowerBody"},
    {{BodyType::Arm, true}, "ArmFront"},
    {{BodyType::Arm, false}, "ArmBack"},
    {{BodyType::Hand, true}, "HandFront"},
    {{BodyType::Hand, false}, "HandBack"},
    {{BodyType::UpperLeg, true}, "UpperLegFront"},
    {{BodyType::UpperLeg, false}, "UpperLegBack"},
    {{BodyType::LowerLeg, true}, "LowerLegFront"},
    {{BodyType::LowerLeg, false}, "LowerLegBack"},
    {{BodyType::Foot, true}, "FootFront"},
    {{BodyType::Foot, false}, "FootBack"},
};

namespace {
// Disabling first stops the component at once, even if its destruction completes later. Null and
// already dying components are skipped, so ApplyToHuman may meet the same joint twice: once in
// defPartJoint2Ds and again among the joints of its piece.
void DestroyNow(Component* c) {
    if (!c || c->IsDestroying()) return;
    c->SetEnabled(false);
    Engine::Get().Destroy(c);
}
}  // namespace

void BaseClothes::DescribeType(ComponentTypeBuilder<BaseClothes>& t) {
    DescribeEnumField(t, "clothesType", &BaseClothes::clothesType);
}

void BaseClothes::Awake() {
    // Both lists start empty, so running this again leaves no duplicate entries.
    dictPartClothes.clear();
    defPartJoint2Ds.clear();
    for (const auto& [key, name] : kPieceNames)
        if (Transform* piece = TransformExtension::FindTransformRecursive(transform(), name)) {
            dictPartClothes.emplace_back(key, piece);
            // A piece without a joint still gets an entry, holding null, which DestroyNow ignores.
            defPartJoint2Ds.emplace_back(key, piece->gameObject()->GetComponent<Joint2D>());
        }
}

// Tells whether the piece was found in Awake. The entry stays even after ApplyToHuman has
// destroyed the piece and emptied its reference.
bool BaseClothes::HasPiece(BodyPartKey key) const {
    return std::any_of(dictPartClothes.begin(), dictPartClothes.end(),
                       [key](const auto& entry) { return entry.first == key; });
}

bool BaseClothes::IsHoldingPart() const {
    for (const auto& [key, ref] : dictPartClothes)
        if (Transform* piece = ref.Get())
            if (auto* c = piece->gameObject()->GetComponent<ClothesPartController>(); c && c->isHolding) return true;
    return false;
}

void BaseClothes::ApplyToHuman(HumanController* target) {
    if (isApplyToHuman || !target) return;
    // Both refusals come before any side effect, so a refused set stays loose and the open menu
    // stays as it was.
    if (target->gameObject()->GetComponent<IgnoreApplyClothes>()) return;
    targetApply = target->transform();
    // The drag ends before joints and bodies are destroyed, so no held piece is taken apart under
    // the player's finger.
    if (GameplayMgr* field = GameplayMgr::Current()) field->ForceDropObject();
    IUIGameplay::Current().HideMenuAction();
    IUIGameplay::Current().HideAllMenuControll();
    // From here a second call returns at once, even if none of the pieces finds a part.
    isApplyToHuman = true;
    TransformExtension::ChangeLayerChilds(transform(), target->gameObject()->layer());
    // The recorded joints of the whole set go before the first piece is moved. Otherwise a piece
    // snapped to its part could still pull on its neighbours.
    for (auto& [key, joint] : defPartJoint2Ds) DestroyNow(joint.Get());
    for (auto& [key, ref] : dictPartClothes) {
        Transform* piece = ref.Get();
        if (!piece) continue;
        GameObject* partObject = target->GetPart(key);
        auto* part = partObject ? partObject->GetComponent<BaseBodyPartController>() : nullptr;
        if (!part) {
            // Torn off (the stump lost its part component): nothing to hang the piece on.
            Log::Info("clothes piece " + piece->gameObject()->name + " has no part to go on");
            Engine::Get().Destroy(piece->gameObject());
            // Emptying the reference makes IsHoldingPart and IsInRange skip this piece from now
            // on.
            ref = nullptr;
            continue;
        }
        auto* clothes = piece->gameObject()->GetComponent<ClothesPartController>();
        if (clothes) clothes->HideHighLight();
        auto* renderer = piece->gameObject()->GetComponent<SpriteRenderer>();
        auto* partRenderer = partObject->GetComponent<SpriteRenderer>();
        if (renderer && partRenderer) {
            renderer->sortingLayerName = partRenderer->sortingLayerName;
            // One step above the part it covers: a part at order 5 puts its piece at 6 in the same
            // sorting layer.
            renderer->sortingOrder = partRenderer->sortingOrder + 1;
        }
        if (clothes) part->ApplyArmor(clothes, clothesType);
        // Takes every joint on the piece, not just the one Awake recorded. The joints go before
        // the body because they act through it.
        std::vector<Joint2D*> joints = piece->gameObject()->GetComponents<Joint2D>();
        for (auto it = joints.rbegin(); it != joints.rend(); ++it) DestroyNow(*it);
        if (auto* body = piece->gameObject()->GetComponent<Rigidbody2D>()) DestroyNow(body);
        // The local values are set after the parent because they are relative to it: zero offset
        // and rotation with unit scale put the piece exactly on the part.
        piece->SetParent(partObject->transform(), false);
        piece->SetLocalScale({1, 1, 1});
        piece->SetLocalPosition({0, 0, 0});
        piece->SetLocalEulerAngles({0, 0, 0});
    }
    defPartJoint2Ds.clear();
}

std::vector<ParaValue> BaseClothes::GetParasObject() {
    if (!isApplyToHuman) return {false};
    // If the human is gone, the set still saves as worn, with an empty name.
    Transform* human = targetApply.Get();
    return {true, human ? human->gameObject()->name : std::string()};
}

void BaseClothes::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    // Outside input: anything but [true, a name] leaves the set loose.
    if (paras.size() < 2 || Invariant::ParseBool(paras[0]) != std::optional<bool>(true)) return;
    GameplayMgr* field = GameplayMgr::Current();
    // Each lookup may come back null, and then the set stays loose without an error.
    GameObject* root = field ? field->GetObjectInMap(paras[1], transform()->parent()) : nullptr;
    if (auto* human = root ? root->GetComponent<HumanController>() : nullptr) ApplyToHuman(human);
}

// One piece inside is enough. The bounds grow by offset on each side and the edges do not count:
// bounds from 0 to 10 with offset 1 accept 10.9 but not 11.
bool BaseClothes::IsInRange(const Rect& bounds, float offset) const {
    const Vector2 lo = bounds.Min() - Vector2{offset, offset}, hi = bounds.Max() + Vector2{offset, offset};
    for (const auto& [key, ref] : dictPartClothes)
        if (Transform* piece = ref.Get()) {
            Vector3 p = piece->position();
            if (p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y) return true;
        }
    return false;
}

}  // namespace Tumbleworks
