#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/FixedJoint2D.h"
#include "tests/weapons/BladeProbe.h"
#include "weapons/AquilaController.h"
#include "weapons/AxeController.h"
#include "weapons/BaseballBatController.h"
#include "weapons/ThorHammerController.h"

using namespace Tumbleworks;
using Platform::Vector2;
using Testing::BladeProbe;

namespace {

class MeleeWeaponsTest : public Testing::BladesFixture {
protected:
    template <class T>
    T* Weapon(ObjectID id, Vector2 at = {0, 40}) {
        T* w = Make<T>(id, at);
        if (w) w->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        return w;
    }
};

// At the threshold nothing is dealt; just above it the hit wounds. The axe and the Aquila stick
// into something pierceable whatever the speed.
TEST_F(MeleeWeaponsTest, ThresholdsAreStrict) {
    struct Case {
        ObjectID id;
        float at;
    };
    for (const Case& c : {Case{ObjectID::Axe, 3.5f}, Case{ObjectID::BaseballBat, 5}, Case{ObjectID::Aquila, 1}}) {
        SCOPED_TRACE(VexaFramework::EnumName(c.id));
        for (float v : {c.at, std::nextafter(c.at, 100.0f)}) {
            auto* target = Target({3, 40});
            if (auto* axe = c.id == ObjectID::Axe ? Weapon<AxeController>(c.id) : nullptr) {
                axe->BladeHit(target->gameObject(), {3, 40}, v);
                EXPECT_TRUE(axe->isPierce);
                EXPECT_TRUE(axe->fixedJoint);
            } else if (auto* bat = c.id == ObjectID::BaseballBat ? Weapon<BaseballBatController>(c.id) : nullptr) {
                bat->BladeHit(target->gameObject(), {3, 40}, v);
            } else if (auto* aquila = Weapon<AquilaController>(c.id)) {
                aquila->Hit(target->gameObject(), {3, 40}, v);
                EXPECT_TRUE(aquila->IsStuck());
            }
            EXPECT_EQ(target->damages.size(), v > c.at ? 1u : 0u);
            EXPECT_EQ(target->bleedings, v > c.at ? 1 : 0);
        }
    }
}

// A stuck axe is freed by a human pickup and sticks again at its next pierceable contact.
TEST_F(MeleeWeaponsTest, AxeFreedByPickupSticksAgain) {
    auto* axe = Weapon<AxeController>(ObjectID::Axe);
    ASSERT_NE(axe, nullptr);
    auto* target = Target({3, 40});
    axe->BladeHit(target->gameObject(), {3, 40}, 10);
    ASSERT_TRUE(axe->isPierce);
    axe->HumanPickup(axe->gameObject()->layer(), nullptr);
    EXPECT_FALSE(axe->isPierce);
    Frames(1);
    EXPECT_TRUE(axe->gameObject()->GetComponents<Platform::FixedJoint2D>().empty());
    axe->HumanDrop();
    axe->BladeHit(target->gameObject(), {3, 40}, 1);
    EXPECT_TRUE(axe->isPierce);
}

// The hammer blasts once within its cool-down: damage x s at the centre, nothing at the radius
// or beyond, the same when it faces left; everything in reach is set burning.
TEST_F(MeleeWeaponsTest, HammerBlast) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        auto* hammer = Weapon<ThorHammerController>(ObjectID::PowerHammer, {-5, 40});
        ASSERT_NE(hammer, nullptr);
        hammer->Resize(2);
        if (facing < 0) hammer->Flip();
        const float r = hammer->radiusEffect * 2;
        ASSERT_GT(r, 0);
        auto* centre = Target({0, 40}, {0.2f, 0.2f});
        auto* edge = Target({r, 40}, {0.2f, 0.2f});
        centre->mRigidbody2D->SetGravityScale(0);
        edge->mRigidbody2D->SetGravityScale(0);
        EXPECT_FALSE(hammer->BladeHit({0, 40}, 9));
        EXPECT_TRUE(centre->damages.empty());
        EXPECT_TRUE(hammer->BladeHit({0, 40}, 9.5f));
        EXPECT_FALSE(hammer->BladeHit({0, 40}, 20));  // still cooling down
        ASSERT_EQ(centre->damages.size(), 1u);
        EXPECT_FLOAT_EQ(centre->damages[0], hammer->damage * 2);
        EXPECT_EQ(centre->sources[0], SourceTakeDamage::Explosion);
        EXPECT_GE(centre->burns, 1);
        for (float d : edge->damages) EXPECT_FLOAT_EQ(d, 0);
        Seconds(hammer->delayExplosion + 0.1f);
        EXPECT_TRUE(hammer->BladeHit({0, 40}, 9.5f));
        for (auto* g : {centre->gameObject(), edge->gameObject(), hammer->gameObject()})
            Platform::Engine::Get().Destroy(g);
        Frames(1);
    }
}

// Thrown by a human facing left it flies at (-forceThrow, 0.2 forceThrow), spinning.
TEST_F(MeleeWeaponsTest, AquilaThrow) {
    auto* aquila = Make<AquilaController>(ObjectID::Aquila, {0, 40});
    ASSERT_NE(aquila, nullptr);
    ASSERT_GT(aquila->forceThrow, 0);
    aquila->mRigidbody2D->SetGravityScale(0);
    static_cast<IThrowWeapon*>(aquila)->Throw(-1);
    Vector2 v = aquila->mRigidbody2D->velocity();
    EXPECT_FLOAT_EQ(v.x, -aquila->forceThrow);
    EXPECT_FLOAT_EQ(v.y, 0.2f * aquila->forceThrow);
    EXPECT_GT(aquila->mRigidbody2D->angularVelocity(), 0);
}

}  // namespace
