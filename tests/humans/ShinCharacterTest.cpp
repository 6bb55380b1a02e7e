#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/LayermaskConfig.h"
#include "humans/BaseBodyPartController.h"
#include "humans/ShinShadowController.h"
#include "humans/ShinSonicController.h"
#include "humans/ShinTailsController.h"
#include "humans/ShinamyController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "playfield/IAttractHole.h"
#include "playfield/IBullet.h"
#include "tests/humans/HumanFixture.h"
#include "tests/support/FakeWeapons.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

/// A taper bullet that stays where it was launched and records the launch.
class FakeTaper : public Behaviour, public IBullet {
public:
    static inline int launches = 0;
    float damage = 0;
    int excludeLayer = -2;
    void StartMove(float d, float, int layer, std::vector<Ref<GameObject>>) override {
        ++launches;
        damage = d;
        excludeLayer = layer;
    }
};

/// A hole that records what it was told.
class FakeHole : public Behaviour, public IAttractHole {
public:
    static inline int moves = 0;
    size_t ignored = 0;
    void SetIgnoreAttractObjects(const std::vector<Rigidbody2D*>& bodies) override { ignored = bodies.size(); }
    void StartMove() override { ++moves; }
};

/// Something a blast can hurt.
class BlastProbe : public Testing::FakeHeldObject, public IDamage {
public:
    int hits = 0;
    void TakeDamage(float, Vector2, SourceTakeDamage) override { ++hits; }
};

class ShinCharacterTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        RegisterComponentType<FakeTaper>("FakeTaper");
        RegisterComponentType<FakeHole>("FakeHole");
        FakeTaper::launches = 0;
        FakeHole::moves = 0;
        Resources::Put<Template>(
            "Bullets/bulletShinamy",
            Template::FromText("Bullets/bulletShinamy", R"({"name": "Taper", "components": [{"type": "FakeTaper"}]})"));
        Resources::Put<Template>("Other/BlackHoleShinshadow",
                                 Template::FromText("Other/BlackHoleShinshadow",
                                                    R"({"name": "ShadowHole", "components": [{"type": "FakeHole"}]})"));
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        HumanFixture::TearDown();
        Resources::ClearCache();
    }

    template <class T>
    T* Drop(ObjectID id, float x = 0) {
        const std::string path = game->gameDataMgr->GetDataItem(id).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{x, 1.62f, 0}, 0);
        if (!g) return nullptr;
        auto* h = g->GetComponent<T>();
        h->SetInitLayer(10);
        h->EndDrag();
        return h;
    }

    static std::vector<GameObject*> Roots(const std::string& name) {
        std::vector<GameObject*> out;
        for (auto& root : Engine::Get().activeScene().roots())
            if (root->name.rfind(name, 0) == 0 && root->activeInHierarchy() && !root->IsDestroying())
                out.push_back(root.get());
        return out;
    }
};

// The four fighters are built from their templates with their own walk and head strength.
TEST_F(ShinCharacterTest, TheFourFightersAreBuiltWithTheirForces) {
    struct Case {
        ObjectID id;
        float walk, head;
    };
    for (const Case& c : {Case{ObjectID::ShinSonic, 2, 1.2f}, Case{ObjectID::ShinShadow, 1.7f, 1.1f},
                          Case{ObjectID::ShinNamy, 2, 1.2f}, Case{ObjectID::ShinTails, 1.8f, 1.2f}}) {
        SCOPED_TRACE(VexaFramework::EnumName(c.id));
        LogCounter log;
        auto* h = Drop<BaseShinCharacterController>(c.id);
        ASSERT_NE(h, nullptr);
        Step(1);
        EXPECT_EQ(log.errors() + log.warnings(), 0u);
        EXPECT_FLOAT_EQ(h->scaleForceWalk, c.walk);
        EXPECT_FLOAT_EQ(h->scaleForceHead, c.head);
        EXPECT_EQ(h->bodyParts.size(), 14u);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

// A burst is 100 taper bullets at any time scale, each launched from a point between two
// neighbouring points of the chain with 15 damage, past the fighter's own layer. Auto attack
// switched on twice keeps one loop; off stops the bursts.
TEST_F(ShinCharacterTest, ABurstIsAHundredBulletsFromTheChainAtAnyTimeScale) {
    auto* h = Drop<ShinamyController>(ObjectID::ShinNamy);
    ASSERT_NE(h, nullptr);
    Step(1);
    for (float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        FakeTaper::launches = 0;
        Time::SetTimeScale(scale);
        h->SpawnBullet();
        Step(static_cast<int>(2.1f / (0.02f * scale)));
        EXPECT_EQ(FakeTaper::launches, 100);
    }
    Time::SetTimeScale(1);
    // Every bullet on a segment of the chain (a point of the chain may have moved a little with
    // the body since: a small tolerance).
    Transform* chain = h->trContainPoints.Get();
    for (GameObject* b : Roots("Taper")) {
        const Vector3 p = b->transform()->position();
        float best = 1e9f;
        for (int i = 0; i + 1 < chain->childCount(); ++i) {
            const Vector3 a = chain->GetChild(i)->position(), c = chain->GetChild(i + 1)->position();
            const Vector2 ab{c.x - a.x, c.y - a.y}, ap{p.x - a.x, p.y - a.y};
            const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
            best = std::min(best, Vector2{ap.x - ab.x * t, ap.y - ab.y * t}.Magnitude());
        }
        EXPECT_LT(best, 0.25f);
        EXPECT_FLOAT_EQ(b->GetComponent<FakeTaper>()->damage, 15);
        EXPECT_EQ(b->GetComponent<FakeTaper>()->excludeLayer, 10);
    }
    FakeTaper::launches = 0;
    h->AutoAttack(true);
    h->AutoAttack(true);
    Step(static_cast<int>(10.5f / 0.02f));
    EXPECT_EQ(FakeTaper::launches, 200) << "one burst at the start and one 8 s later, not twice each";
    h->AutoAttack(false);
    FakeTaper::launches = 0;
    Step(static_cast<int>(9 / 0.02f));
    EXPECT_EQ(FakeTaper::launches, 0);
}

// The shadow casts at once, after a 1 s warning, turned ahead and half its size, sparing its
// own bodies; a restart within 5 s does not cast at once, the loop still casts every 5 s.
TEST_F(ShinCharacterTest, TheShadowHoleIsCastAtOnceThenEveryFiveSeconds) {
    auto* h = Drop<ShinShadowController>(ObjectID::ShinShadow);
    ASSERT_NE(h, nullptr);
    Step(300);  // game time passes the first 5 s
    h->AutoAttack(true);
    EXPECT_TRUE(h->effectPreSpawn->activeSelf()) << "the warning";
    Step(55);
    ASSERT_EQ(FakeHole::moves, 1);
    EXPECT_FALSE(h->effectPreSpawn->activeSelf());
    std::vector<GameObject*> holes = Roots("ShadowHole");
    ASSERT_EQ(holes.size(), 1u);
    const float z = holes[0]->transform()->eulerAngles().z;
    EXPECT_TRUE(z >= 0 && z <= 14) << z;
    EXPECT_NEAR(holes[0]->transform()->localScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(holes[0]->GetComponent<FakeHole>()->ignored,
              h->gameObject()->GetComponentsInChildren<Rigidbody2D>(true).size());
    h->AutoAttack(false);
    h->AutoAttack(true);
    Step(55);
    EXPECT_EQ(FakeHole::moves, 1) << "cast less than 5 s ago";
    Step(250);
    EXPECT_EQ(FakeHole::moves, 2) << "the loop casts 5 s after the restart";
}

// A dash whose twenty ways all meet the ground still jumps, along the last one; the fighter is
// hidden and untouchable during the jump and shown again after it.
TEST_F(ShinCharacterTest, ADashBoxedInByGroundStillJumpsAndHidesDuringTheJump) {
    auto* h = Drop<ShinSonicController>(ObjectID::ShinSonic);
    ASSERT_NE(h, nullptr);
    Step(30);
    const Vector3 flash = h->goEffectFlash->transform()->position();
    for (Vector2 at : {Vector2{-2, 0}, Vector2{2, 0}, Vector2{0, 2}, Vector2{0, -2}}) {
        auto* wall = GameObject::Create("Wall");
        wall->SetLayer(Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Ground));
        wall->transform()->SetPosition({flash.x + at.x, flash.y + at.y, 0});
        wall->AddComponent<BoxCollider2D>()->SetSize(at.x != 0 ? Vector2{0.4f, 8} : Vector2{8, 0.4f});
    }
    Step(1);
    const Vector3 before = h->transform()->position();
    h->MoveFlash(1);
    EXPECT_TRUE(h->goEffectFlash->activeSelf());
    Step(8);  // 0.1 s of wait, then the jump is under way
    EXPECT_TRUE(h->IsHidden());
    for (auto& part : h->bodyParts) EXPECT_FALSE(part->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    Step(12);
    EXPECT_FALSE(h->IsHidden());
    EXPECT_FALSE(h->goEffectFlash->activeSelf());
    for (auto& part : h->bodyParts) EXPECT_TRUE(part->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    const Vector3 d = h->transform()->position() - before;
    EXPECT_GT(Vector2(d.x, d.y).Magnitude(), 2.0f) << "it jumped";
}

// The fox's foot blasts: at most one per 0.3 s however many contacts, only while its auto
// attack runs, hurting what is near but never its own parts.
TEST_F(ShinCharacterTest, FootBlastsAreSpacedAndSpareTheFighter) {
    auto* h = Drop<ShinTailsController>(ObjectID::ShinTails);
    ASSERT_NE(h, nullptr);
    Step(30);
    auto* probe = Testing::MakeFakeObject<BlastProbe>(
        ObjectID::Wood, {0.4f, 0.1f}, Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Weapon));
    BaseBodyPartController* foot = h->trFootFront.Get();
    h->FootTriggerHandle(foot);
    EXPECT_EQ(h->explosions(), 0) << "auto attack off";
    h->isAutoAttacking = true;
    std::vector<float> health;
    for (auto& p : h->bodyParts) health.push_back(p->Health());
    Step(20);  // past the first 0.3 s
    const int before = h->explosions();
    for (int i = 0; i < 50; ++i) {  // a contact every frame for a second
        h->FootTriggerHandle(foot);
        Step(1);
    }
    EXPECT_GE(h->explosions() - before, 3);
    EXPECT_LE(h->explosions() - before, 4);
    EXPECT_GE(probe->hits, 1) << "what is near is hurt";
    for (size_t i = 0; i < health.size(); ++i) EXPECT_FLOAT_EQ(h->bodyParts[i]->Health(), health[i]);
}

}  // namespace
