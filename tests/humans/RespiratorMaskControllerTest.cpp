/*
 * Tests the real respirator mask, built from its prefab, on a human. Activating the head part
 * makes the human wear the nearby mask instead of holding it as a weapon; the case then follows
 * its placement, its drawing order and its effect on poison gas. A second mask is tried last,
 * because it can be refused only once the first is on.
 */
#include <gtest/gtest.h>

#include "framework/PrefabsMgr.h"
#include "humans/RespiratorMaskController.h"
#include "platform/assets/Instantiator.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/humans/HumanWeaponFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

class RespiratorMaskControllerTest : public Testing::HumanWeaponFixture {
protected:
    // Returns null when the prefab is missing, cannot be instantiated or lacks the controller, so
    // a caller should check before use.
    RespiratorMaskController* Mask(Vector2 at) {
        auto prefab = game->prefabMgr->GetPrefab(VexaFramework::PrefabKey(ObjectID::RespiratorMask));
        if (!prefab) return nullptr;
        GameObject* g = Instantiator::Instantiate(*prefab, Vector3{at.x, at.y, 0}, 0);
        return g ? g->GetComponent<RespiratorMaskController>() : nullptr;
    }
};

TEST_F(RespiratorMaskControllerTest, TheHeadsActivePutsItOnTheFaceAndItKeepsPoisonOut) {
    HumanController* h = MakeHuman();
    RespiratorMaskController* mask = Mask({0.3f, 1.2f});
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->IsHumanCanHold());
    EXPECT_EQ(mask->TargetBodyPartApply(), BodyType::Head);

    Part(h, {BodyType::Head, true})->Active();
    EXPECT_FALSE(h->IsHoldingWeapon());
    // The head is the human's own object, so a mask worn on it is a child of the human's
    // transform.
    ASSERT_EQ(mask->transform()->parent(), h->transform());
    EXPECT_TRUE(mask->isHumanHolding);
    EXPECT_EQ(mask->targetApply.Get(), h->gameObject());
    Vector3 local = mask->transform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, RespiratorMaskController::kOffset.x);
    EXPECT_FLOAT_EQ(local.y, RespiratorMaskController::kOffset.y);
    // The strap and the filters move with the cup onto the head's sorting layer, in their order.
    auto* cup = mask->gameObject()->GetComponent<SpriteRenderer>();
    auto* headSprite = h->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(cup->sortingOrder, headSprite->sortingOrder + 2);
    for (const char* child : {"strap", "filterBack", "filterFront"}) {
        SCOPED_TRACE(child);
        Transform* t = mask->transform()->Find(child);
        ASSERT_NE(t, nullptr);
        auto* r = t->gameObject()->GetComponent<SpriteRenderer>();
        EXPECT_EQ(r->sortingLayerName, cup->sortingLayerName);
        // Only the front filter draws above the cup; the strap and the back filter must not.
        EXPECT_EQ(r->sortingOrder > cup->sortingOrder, std::string(child) == "filterFront");
    }

    // The call would set the infected flag on an unprotected human; the worn mask keeps it false.
    h->InfectPoisonGas();
    EXPECT_FALSE(h->isInfectPoisonGas);
    Seconds(1);
    EXPECT_EQ(mask->transform()->parent(), h->transform());  // worn for good

    // One face: a second mask stays where it lies.
    RespiratorMaskController* second = Mask({0.3f, 1.0f});
    EXPECT_FALSE(h->PickAccessoryNearest(HumanController::kPickRadius));
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_FALSE(second->isHumanHolding);
}

}  // namespace
