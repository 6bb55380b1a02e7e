#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "framework/LayermaskConfig.h"
#include "framework/PrefabConfig.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "playfield/ModelObjectData.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BeowulfController.h"
#include "weapons/CameraBlastController.h"
#include "weapons/OpticBlastController.h"
#include "weapons/SpeakerBlastController.h"
#include "weapons/TVBlastController.h"
#include "weapons/TVOctopusController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Time;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;

namespace {

class WornBlastersTest : public Testing::WeaponsFixture {
protected:
    /// A human of the item high in the sky at x, with a human layer of its own.
    HumanController* Human(ObjectID id, float x) {
        auto prefab = game().prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        if (!prefab) return nullptr;
        GameObject* g = Platform::Instantiator::Instantiate(*prefab, Vector3{x, 40, 0}, 0, field().goMap.Get());
        auto* human = g->GetComponent<HumanController>();
        std::optional<int> layer = field().TakeHumanLayer();
        human->SetInitLayer(layer.value_or(0));
        field().livingObjects.push_back(g);
        field().AddObjectToList(g, VexaFramework::PrefabKey(id), layer.value_or(-1));
        return human;
    }
    /// A static box on a layer the blasters' rays see.
    Testing::HitProbe* Target(float x, float y, float height = 4, bool dynamic = false) {
        Testing::HitProbe* probe = Probe(x, y, 0.2f, height, dynamic);
        probe->gameObject()->SetLayer(Platform::Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_Weapon));
        return probe;
    }
    static GameObject* PartOf(HumanController* h, BodyType type) { return h->GetPart({type, true}); }
    static float Health(HumanController* h) {
        float total = 0;
        for (auto& p : h->bodyParts)
            if (p) total += p->currentHealth;
        return total;
    }
};

// Put on by contact only while dragged, only on the blaster's own part of a living human; worn
// at its offset; a second one on a taken head stays free and remembers the head.
TEST_F(WornBlastersTest, WearingTable) {
    HumanController* alive = Human(ObjectID::TomatoMan, -2);
    HumanController* dead = Human(ObjectID::TomatoMan, 2);
    ASSERT_TRUE(alive && dead);
    Frames(10);
    dead->Dead();
    struct Case {
        ObjectID id;
        Vector2 offset;
    };
    const Case cases[] = {
        {ObjectID::CameraBlast, {-0.009f, 0}}, {ObjectID::OpticBlast, {0.0107f, 0}}, {ObjectID::SpeakerBlast, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.id));
        HumanController* h = Human(ObjectID::TomatoMan, 0);
        ASSERT_NE(h, nullptr);
        auto* blaster = Make<BaseWornBlaster>(c.id, {5, 40});
        ASSERT_NE(blaster, nullptr);
        EXPECT_FALSE(blaster->CanWearOn(PartOf(h, BodyType::Head))) << "not dragged";
        blaster->isHolding = true;
        EXPECT_FALSE(blaster->CanWearOn(PartOf(h, BodyType::UpperBody)));
        EXPECT_FALSE(blaster->CanWearOn(PartOf(dead, BodyType::Head)));
        ASSERT_TRUE(blaster->CanWearOn(PartOf(h, BodyType::Head)));
        blaster->ApplyAccessoryToHuman(blaster->gameObject(), PartOf(h, BodyType::Head), false);
        EXPECT_TRUE(blaster->isHumanHolding);
        EXPECT_EQ(blaster->transform()->parent(), PartOf(h, BodyType::Head)->transform());
        Vector3 at = blaster->transform()->localPosition();
        EXPECT_NEAR(at.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(at.y, c.offset.y, 1e-5f);
        EXPECT_EQ(blaster->gameObject()->layer(), h->gameObject()->layer());

        auto* second = Make<BaseWornBlaster>(c.id, {5, 40});
        second->isHolding = true;
        second->ApplyAccessoryToHuman(second->gameObject(), PartOf(h, BodyType::Head), false);
        EXPECT_FALSE(second->isHumanHolding);
        EXPECT_EQ(second->targetApply.Get(), PartOf(h, BodyType::Head));
        EXPECT_FALSE(second->CanWearOn(PartOf(alive, BodyType::Hand))) << "a head blaster";
    }
    auto* glove = Make<BeowulfController>(ObjectID::Beowulf, {5, 40});
    glove->isHolding = true;
    EXPECT_FALSE(glove->CanWearOn(PartOf(alive, BodyType::Head)));
    EXPECT_TRUE(glove->CanWearOn(PartOf(alive, BodyType::Hand)));
    EXPECT_EQ(errors(), 0u);
}

// Every Active fires: a miss draws the full reach, a hit the distance; the thickness follows
// within its bounds; the probe takes the item's damage. The hold loop waits out the delay
// left since creation.
TEST_F(WornBlastersTest, CameraBeam) {
    auto* cam = Gun<CameraBlastController>(ObjectID::CameraBlast, {0, 40});
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(cam->lightningAnim);
    Transform* beam = cam->lightningAnim.Get();
    cam->HoldActive();
    Seconds(0.5f);
    EXPECT_EQ(cam->beamsFired(), 0) << "the delay left since creation";
    Seconds(0.6f);
    EXPECT_EQ(cam->beamsFired(), 1);
    cam->StopHoldActive();

    cam->Active();
    cam->Active();
    EXPECT_EQ(cam->beamsFired(), 3) << "no cooldown";
    EXPECT_NEAR(beam->localScale().x, cam->radiusAttack / 5.18f, 1e-4f) << "a miss";
    EXPECT_NEAR(beam->localScale().y, 0.65f, 1e-4f) << "thick at full reach";

    Testing::HitProbe* probe = Target(2.5f, 40);
    cam->Active();
    float d = 2.5f - beam->position().x;
    EXPECT_NEAR(beam->localScale().x, d / 5.18f, 1e-3f);
    EXPECT_GE(beam->localScale().y, 0.39f - 1e-4f);
    EXPECT_LE(beam->localScale().y, 0.65f + 1e-4f);
    ASSERT_EQ(probe->damages.size(), 1u);
    EXPECT_FLOAT_EQ(probe->damages[0], cam->damage);
    EXPECT_EQ(probe->sources[0], SourceTakeDamage::Bullet);
    EXPECT_EQ(probe->bleedings, 1);
    EXPECT_EQ(errors(), 0u);
}

// Two Actives within the delay: one burst of three waves, the first one at once.
TEST_F(WornBlastersTest, SpeakerBurst) {
    auto* speaker = Gun<SpeakerBlastController>(ObjectID::SpeakerBlast, {0, 40});
    ASSERT_NE(speaker, nullptr);
    speaker->Active();
    EXPECT_EQ(speaker->burstsFired(), 0) << "the cooldown runs from creation";
    Seconds(speaker->delaySpawnBullet + 0.1f);
    speaker->Active();
    speaker->Active();
    EXPECT_EQ(speaker->burstsFired(), 1);
    Seconds(0.25f);
    EXPECT_EQ(CountLive("BulletSonicGun"), 3);
    EXPECT_EQ(errors(), 0u);
}

// Armed only 0.05 s after it is put on; then every contact explodes, hurting things near but
// never its wearer. A worn glove ignores Flip; saved and loaded it is worn on the same hand, and
// a name that finds no human leaves it free.
TEST_F(WornBlastersTest, GloveArmingBlastAndSave) {
    HumanController* h = Human(ObjectID::TomatoMan, 0);
    ASSERT_NE(h, nullptr);
    Frames(30);
    GameObject* hand = PartOf(h, BodyType::Hand);
    auto* glove = Make<BeowulfController>(ObjectID::Beowulf, {5, 40});
    ASSERT_NE(glove, nullptr);
    glove->isHolding = true;
    glove->ApplyAccessoryToHuman(glove->gameObject(), hand, false);
    ASSERT_TRUE(glove->isHumanHolding);
    Platform::Collision2D contact;
    Frames(2);  // 0.033 s
    glove->OnCollisionEnter2D(contact);
    EXPECT_EQ(glove->explosions(), 0);
    Frames(2);
    EXPECT_TRUE(glove->isActived);
    Vector3 p = glove->transform()->position();
    Testing::HitProbe* probe = Target(p.x + 0.2f, p.y, 0.4f, true);
    float health = Health(h);
    glove->OnCollisionEnter2D(contact);
    EXPECT_EQ(glove->explosions(), 1);
    EXPECT_FALSE(probe->damages.empty());
    EXPECT_FLOAT_EQ(Health(h), health) << "the wearer is spared";

    Vector3 scale = glove->transform()->localScale();
    glove->Flip();
    EXPECT_EQ(glove->transform()->localScale().x, scale.x);

    auto saved = glove->GetParasObject();
    ASSERT_EQ(saved.size(), 2u);
    std::vector<std::string> texts{std::get<std::string>(saved[0]), std::get<std::string>(saved[1])};
    EXPECT_EQ(texts[0], h->gameObject()->name);
    EXPECT_EQ(texts[1], hand->name);
    Platform::Engine::Get().Destroy(glove->gameObject());
    Frames(1);
    auto* restored = Make<BeowulfController>(ObjectID::Beowulf, {5, 40});
    restored->SetParasObject(texts, {});
    EXPECT_TRUE(restored->isHumanHolding);
    EXPECT_EQ(restored->transform()->parent(), hand->transform());

    auto* unworn = Make<BeowulfController>(ObjectID::Beowulf, {6, 40});
    ASSERT_EQ(unworn->GetParasObject().size(), 1u);
    EXPECT_EQ(std::get<std::string>(unworn->GetParasObject()[0]), "");
    unworn->SetParasObject({"../no such man", "Hand"}, {});
    EXPECT_FALSE(unworn->isHumanHolding);
    unworn->SetParasObject({probe->gameObject()->name, ""}, {});
    EXPECT_FALSE(unworn->isHumanHolding) << "not a body part";
    unworn->SetParasObject({""}, {});
    EXPECT_FALSE(unworn->isHumanHolding);
}

// Switched on while paused only the sound and the mark change; the resume shows the laser and
// starts its ticks, which hurt by the item's damage. Switched off while paused it stays shown
// until the resume.
TEST_F(WornBlastersTest, OpticLaserAndPause) {
    auto* laser = Gun<OpticBlastController>(ObjectID::OpticBlast, {0, 40});
    ASSERT_NE(laser, nullptr);
    Testing::HitProbe* probe = Target(2, 40);
    GameObject* beam = laser->trLaser->gameObject();
    Pause();
    laser->Active();
    EXPECT_TRUE(laser->GetStateAction(ActionObjectType::Active));
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_TRUE(laser->soundLaserLoop->isPlaying());
    Seconds(1);
    EXPECT_TRUE(probe->damages.empty());
    Resume();
    EXPECT_TRUE(beam->activeSelf());
    Seconds(laser->delayTakeDamage + 0.05f);
    ASSERT_FALSE(probe->damages.empty());
    EXPECT_FLOAT_EQ(probe->damages[0], laser->damage);
    EXPECT_TRUE(laser->particleEnd->gameObject()->activeSelf());
    EXPECT_NEAR(laser->trLaser->localScale().x, 2 - laser->trLaser->position().x, 1e-3f);

    Pause();
    laser->Deactive();
    EXPECT_TRUE(beam->activeSelf()) << "until the resume";
    Resume();
    EXPECT_FALSE(beam->activeSelf());
    size_t hits = probe->damages.size();
    Seconds(1);
    EXPECT_EQ(probe->damages.size(), hits);
    EXPECT_EQ(errors(), 0u);
}

// A template without its beam child logs once and stays inert.
TEST_F(WornBlastersTest, MissingChildIsInert) {
    auto* cam = Gun<CameraBlastController>(ObjectID::CameraBlast, {0, 40});
    ASSERT_NE(cam, nullptr);
    auto* g = GameObject::Create("BrokenCamera");
    g->SetActive(false);
    g->AddComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    auto* broken = g->AddComponent<CameraBlastController>();
    broken->objectID = ObjectID::CameraBlast;
    g->SetActive(true);
    EXPECT_EQ(errors(), 1u);
    broken->Active();
    broken->HoldActive();
    Seconds(2);
    EXPECT_EQ(broken->beamsFired(), 0);
    EXPECT_EQ(errors(), 1u);
}

}  // namespace

namespace {

// A human whose head is in a worn TV's light loses control at the flash and dies the row's
// delay later; the wearer, inside its own light too, is spared; a second Active within the
// delay does not flash; the light's collider goes off 0.1 s after the flash. A human whose head
// stays out of the light is not affected.
TEST_F(WornBlastersTest, TVLight) {
    HumanController* wearer = Human(ObjectID::TomatoMan, 0);
    HumanController* victim = Human(ObjectID::TomatoMan, 1.2f);
    HumanController* below = Human(ObjectID::TomatoMan, 1.2f);
    ASSERT_TRUE(wearer && victim && below);
    below->transform()->SetPosition(victim->transform()->position() + Vector3{0, -1.2f, 0});
    for (HumanController* h : {wearer, victim, below})
        for (auto& p : h->bodyParts) p->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    auto* tv = Make<TVBlastController>(ObjectID::TVBlast, {5, 40});
    ASSERT_NE(tv, nullptr);
    tv->isHolding = true;
    tv->ApplyAccessoryToHuman(tv->gameObject(), PartOf(wearer, BodyType::Head), false);
    ASSERT_TRUE(tv->isHumanHolding);
    EXPECT_EQ(tv->humanOwer.Get(), wearer->gameObject());
    Frames(2);
    tv->Active();
    EXPECT_EQ(tv->flashes(), 0) << "the delay runs from creation";
    Seconds(tv->delaySpawnBullet + 0.05f);
    tv->Active();
    tv->Active();
    EXPECT_EQ(tv->flashes(), 1);
    EXPECT_TRUE(tv->colliderLight->enabled());
    EXPECT_TRUE(victim->isLostControll);
    EXPECT_FALSE(wearer->isLostControll);
    EXPECT_FALSE(below->isLostControll) << "its head is out of the light";
    Seconds(0.15f);
    EXPECT_FALSE(tv->colliderLight->enabled());
    Seconds(tv->timeEffectOpponent);
    EXPECT_TRUE(victim->isDied);
    EXPECT_FALSE(wearer->isDied);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace

namespace {

// The octopus's four lights flash at once and go off together 0.1 s later; selecting it shows
// every TV's overlay and deselecting hides them.
TEST_F(WornBlastersTest, TVOctopus) {
    auto* octopus = Gun<TVOctopusController>(ObjectID::TVOctopus, {0, 40});
    ASSERT_NE(octopus, nullptr);
    ASSERT_EQ(octopus->colliderLightTVs.size(), 4u);
    ASSERT_EQ(octopus->listHightLights.size(), 4u);
    EXPECT_EQ(octopus->TargetBodyPartApply(), BodyType::UpperBody);
    Seconds(octopus->delaySpawnBullet + 0.05f);
    octopus->Active();
    EXPECT_EQ(octopus->flashes(), 1);
    for (auto& c : octopus->colliderLightTVs) EXPECT_TRUE(c->enabled());
    Seconds(0.15f);
    for (auto& c : octopus->colliderLightTVs) EXPECT_FALSE(c->enabled());
    octopus->ShowHighLight(Platform::Color{1, 0, 0, 1});
    for (auto& h : octopus->listHightLights) EXPECT_TRUE(h->activeSelf());
    octopus->HideHighLight();
    for (auto& h : octopus->listHightLights) EXPECT_FALSE(h->activeSelf());
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
