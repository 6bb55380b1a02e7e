/*
 * Sticks syringes into boxes, flesh and metal and reads the outcome from the syringe's own state:
 * its list of slider joints, its friction joint and the isPierce flag. Most cases call Pierce
 * directly with a point the test chooses; the last one throws a syringe and lets physics make the
 * hit. Serum is observed through a flesh part that notes the injection point instead of reacting
 * to it. The joint list is what tells whether a needle is in, because isPierce stays true after
 * the syringe has been pulled out.
 */
#include <gtest/gtest.h>

#include <optional>

#include "humans/BaseSyringe.h"
#include "humans/BodyPartTomato.h"
#include "humans/BodypartMetal.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "playfield/WoodBoxController.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

constexpr BodyPartKey kChest{BodyType::UpperBody, true};

/// Flesh that remembers where serums went in.
class SpyFlesh : public BodyPartTomato {
public:
    // Empty means that serum never arrived, so one field answers both whether and where it went
    // in.
    std::optional<Vector2> revivedAt, acidAt;
    // Neither override calls the base class, so an injection leaves its point here and starts none
    // of the flesh's own reactions.
    void InjectRevive(Vector2 p) override { revivedAt = p; }
    void InjectAcid(Vector2 p) override { acidAt = p; }
};

class BaseSyringeTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        Platform::RegisterComponentType<SpyFlesh>("SpyFlesh");
    }
    // The prefab path is built from the enum's name, SyringeAcid giving Items/SyringeAcid, so the
    // two must stay in step. Returns null when the prefab cannot be instantiated.
    BaseSyringe* Syringe(ObjectID id, Vector2 at, float rotation = 0) {
        GameObject* g =
            Instantiator::Instantiate("Items/" + VexaFramework::EnumName(id), Vector3{at.x, at.y, 0}, rotation);
        return g ? g->GetComponent<BaseSyringe>() : nullptr;
    }
    /// A wooden box that blades may pierce, held still.
    GameObject* Box(Vector2 at) {
        GameObject* g = GameObject::Create("box");
        // Kept inactive until body type, size and objectID are set, so the box goes live fully
        // configured.
        g->SetActive(false);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        g->AddComponent<WoodBoxController>()->objectID = ObjectID::Wood;
        g->SetActive(true);
        return g;
    }
    static Vector2 Tip(BaseSyringe* s) {
        // Going through the transform makes the point follow rotation, scale and flipping: a
        // syringe at y 3 has its tip at 3.34 upright and at 2.66 once flipped.
        Vector3 p = s->transform()->TransformPoint({0, 0.34f, 0});
        return {p.x, p.y};
    }
    // Needs a syringe that is stuck in something, since it reads the first entry of the joint
    // list.
    static JointTranslationLimits2D Limits(BaseSyringe* s) { return s->dictSliderJoints.at(0).second->limits(); }
};

// Only what can be pierced takes the needle; only body parts take the serum, at the point.
TEST_F(BaseSyringeTest, PiercesWhatItMayAndInjectsBodyParts) {
    HumanController* flesh = MakeHuman(Options().Flesh().Custom(kChest, [](GameObject* g) {
        // The child is made before the component, so it is already in place when the part is
        // added.
        GameObject::Create("fireParticle", g)->SetActive(false);
        return g->AddComponent<SpyFlesh>();
    }));
    auto* chest = dynamic_cast<SpyFlesh*>(Part(flesh, kChest));
    BaseSyringe* revive = Syringe(ObjectID::SyringeRevive, {-3, 3});
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->GetMaterialObject(), MaterialType::Metal);
    EXPECT_TRUE(revive->IsVerticleObject());
    EXPECT_TRUE(revive->IsHumanCanHold());
    const Vector2 at{0.05f, 1.3f};
    // The syringe is still at (-3, 3): Pierce works from the object and point it is given and
    // needs no contact.
    revive->Pierce(chest->gameObject(), at);
    ASSERT_TRUE(chest->revivedAt);
    EXPECT_FLOAT_EQ(chest->revivedAt->x, at.x);
    EXPECT_FLOAT_EQ(chest->revivedAt->y, at.y);
    EXPECT_FALSE(chest->acidAt);
    EXPECT_TRUE(revive->isPierce);
    ASSERT_EQ(revive->dictSliderJoints.size(), 1u);
    // The single reference and the first list entry must name the same joint.
    EXPECT_EQ(revive->sliderJoint2D.Get(), revive->dictSliderJoints[0].second.Get());
    EXPECT_TRUE(revive->frictionJoint2D);
    EXPECT_FALSE(revive->IsHumanCanHold()) << "not while it pierces";

    // A second body: no joint, no serum, still one friction joint.
    HumanController* other = MakeHuman(Options().Flesh().At({2, 0}).Custom(kChest, [](GameObject* g) {
        GameObject::Create("fireParticle", g)->SetActive(false);
        return g->AddComponent<SpyFlesh>();
    }));
    auto* second = dynamic_cast<SpyFlesh*>(Part(other, kChest));
    // The syringe is still stuck in the first chest here, which is why this second call must
    // change nothing.
    revive->Pierce(second->gameObject(), {2, 1.3f});
    EXPECT_FALSE(second->revivedAt);
    EXPECT_EQ(revive->dictSliderJoints.size(), 1u);
    // Components are counted because the frictionJoint2D reference alone could not reveal a second
    // joint.
    EXPECT_EQ(revive->gameObject()->GetComponents<FrictionJoint2D>().size(), 1u);

    // A wooden box is pierced and takes nothing; a metal part is not pierced at all.
    BaseSyringe* intoBox = Syringe(ObjectID::SyringeAcid, {-6, 3});
    GameObject* box = Box({-6, 3.6f});
    intoBox->Pierce(box, {-6, 3.3f});
    EXPECT_EQ(intoBox->dictSliderJoints.size(), 1u);
    HumanController* metal = MakeHuman(Options().Character(ObjectID::MetalMan).At({5, 0}).Every([](GameObject* g) {
        return g->AddComponent<BodypartMetal>();
    }));
    BaseSyringe* intoMetal = Syringe(ObjectID::SyringeAcid, {5, 3});
    intoMetal->Pierce(Part(metal, kChest)->gameObject(), {5, 1.3f});
    EXPECT_TRUE(intoMetal->dictSliderJoints.empty());
    EXPECT_FALSE(intoMetal->frictionJoint2D);
    EXPECT_FALSE(intoMetal->isPierce);
}

// The limits follow the syringe's scale: mirrored upside down, doubled by a resize; picking it
// up or disabling it pulls it out.
TEST_F(BaseSyringeTest, LimitsFollowTheScaleAndPickupPullsOut) {
    BaseSyringe* up = Syringe(ObjectID::SyringeAcid, {0, 3});
    // The box spans y 3.3 to 4.1, so the tip at 3.34 lies just inside it.
    up->Pierce(Box({0, 3.7f}), Tip(up));
    EXPECT_FLOAT_EQ(up->minLimitSlider, 0.2f);
    const JointTranslationLimits2D normal = Limits(up);
    // Resized while stuck, so the limits of the existing joint have to be rewritten.
    up->Resize(2);
    const JointTranslationLimits2D doubled = Limits(up);
    EXPECT_FLOAT_EQ(doubled.min, 2 * normal.min);
    EXPECT_FLOAT_EQ(doubled.max, 2 * normal.max);

    BaseSyringe* down = Syringe(ObjectID::SyringeAcid, {3, 3});
    down->FlipVerticle();
    EXPECT_FLOAT_EQ(down->transform()->localScale().y, -1);
    down->Pierce(Box({3, 2.3f}), Tip(down));
    const JointTranslationLimits2D mirrored = Limits(down);
    // Only magnitudes are compared, as mirroring may change the sign of the limits.
    EXPECT_FLOAT_EQ(std::abs(mirrored.min), std::abs(normal.min));
    EXPECT_FLOAT_EQ(std::abs(mirrored.max), std::abs(normal.max));

    up->HumanPickup(10, nullptr);
    EXPECT_TRUE(up->dictSliderJoints.empty());
    EXPECT_FALSE(up->frictionJoint2D);
    // Code that needs to know whether the needle is in now must look at the joint list, not at
    // this flag.
    EXPECT_TRUE(up->isPierce) << "stays set";
    down->SetEnabled(false);
    EXPECT_TRUE(down->dictSliderJoints.empty());
}

// Pulled along its axis a stuck syringe slides out and falls free, upright or upside down;
// left alone it stays; when its target goes it falls out at the next check.
TEST_F(BaseSyringeTest, SlidingOutOrLosingTheTargetFreesIt) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        // Objects of the first round stay in the scene, so the second uses fresh columns: x 0 and
        // 1.5, then 4 and 5.5.
        const float x = flipped ? 4.0f : 0.0f, dir = flipped ? -1.0f : 1.0f;
        BaseSyringe* pulled = Syringe(ObjectID::SyringeAcid, {x, 3});
        BaseSyringe* resting = Syringe(ObjectID::SyringeAcid, {x + 1.5f, 3});
        for (BaseSyringe* s : {pulled, resting}) {
            if (flipped) s->FlipVerticle();
            // Without gravity, nothing but the velocity set below pulls on a syringe.
            s->mRigidbody2D->SetGravityScale(0);
            Vector3 p = s->transform()->position();
            // The box's near face is 0.6 - 0.4 = 0.2 from the syringe's origin and the tip is at
            // 0.34, so the needle sits 0.14 deep.
            s->Pierce(Box({p.x, p.y + dir * 0.6f}), Tip(s));
        }
        // A few undisturbed steps first: a freshly stuck syringe must hold before it is pulled.
        Step(3);
        ASSERT_EQ(pulled->dictSliderJoints.size(), 1u);
        for (int i = 0; i < 30; ++i) {
            // Set again before every step, since the joints work against the motion.
            pulled->mRigidbody2D->SetVelocity({0, -dir * 3});
            Step();
        }
        EXPECT_TRUE(pulled->dictSliderJoints.empty());
        EXPECT_FALSE(pulled->frictionJoint2D);
        EXPECT_EQ(resting->dictSliderJoints.size(), 1u);
    }
    BaseSyringe* s = Syringe(ObjectID::SyringeAcid, {8, 3});
    s->mRigidbody2D->SetGravityScale(0);
    GameObject* box = Box({8, 3.6f});
    s->Pierce(box, Tip(s));
    Step(3);
    // Switching the box off is enough to lose the target; it need not be destroyed.
    box->SetActive(false);
    Step(2);
    EXPECT_TRUE(s->dictSliderJoints.empty());
}

// Thrown needle first into a standing human, a syringe stays in; dragged away, it slides out.
TEST_F(BaseSyringeTest, ThrownInItStaysDraggedOffItSlidesOut) {
    HumanController* h = MakeHuman(Options().Flesh());
    Seconds(0.5f);
    BaseSyringe* s = Syringe(ObjectID::SyringeZombie, {-1.0f, 1.3f}, -90);  // needle toward +x
    s->mRigidbody2D->SetVelocity({6, 0});
    Seconds(1);
    ASSERT_EQ(s->dictSliderJoints.size(), 1u);
    // Which part is hit is left open; it only has to belong to this human.
    EXPECT_NE(s->dictSliderJoints[0].first->GetComponent<BaseBodyPartController>(), nullptr);
    EXPECT_EQ(s->dictSliderJoints[0].first->GetComponent<BaseBodyPartController>()->GetHumanControll(), h);
    Seconds(1);
    EXPECT_EQ(s->dictSliderJoints.size(), 1u) << "still in";
    // Pulls back along the needle and stops as soon as the joint is gone, after 25 steps at the
    // latest.
    for (int i = 0; i < 25 && !s->dictSliderJoints.empty(); ++i) {
        s->mRigidbody2D->SetVelocity({-4, 0});
        Step();
    }
    EXPECT_TRUE(s->dictSliderJoints.empty());
}

}  // namespace
