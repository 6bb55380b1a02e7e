#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/PlatformWiring.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "humans/BaseBodyPartController.h"
#include "humans/BodyPartTomato.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "playfield/GameplayMgr.h"
#include "tests/support/GameFixture.h"
#include "tests/support/OffscreenPicture.h"

using namespace Platform;
using namespace Tumbleworks;
using VexaFramework::GameMgr;

namespace {

/// The whole game booted headless onto map 1, drawing into an off-screen surface.
class HumanOnMapTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WirePlatform();  // as the app does: drips land on the ground
        picture = std::make_unique<Testing::OffscreenPicture>(1100, 600);
        ASSERT_TRUE(picture->ok());
        ASSERT_TRUE(BootToHome());
        ASSERT_TRUE(EnterMap(0, 3));
        ASSERT_TRUE(field().goMap);
    }
    void TearDown() override {
        engine->Shutdown();
        ParticleSystem::SetCollisionQuery(nullptr);
        picture.reset();
        GameFixture::TearDown();
    }
    GameplayMgr& field() { return *GameplayMgr::Current(); }

    /// The item's template dropped with its soles on the ground below x, as a tap drop places a
    /// human: a free human layer of its own, registered as living, then EndDrag.
    HumanController* Drop(ObjectID id, float x) {
        RaycastHit2D hit = Physics2D::Raycast({x, 20}, {0, -1}, 40, VexaFramework::LayermaskConfig::maskGround);
        EXPECT_TRUE(hit) << "no ground below x = " << x;
        auto prefab = GameMgr::instance->prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        if (!prefab) return nullptr;
        GameObject* g = Instantiator::Instantiate(*prefab, Vector3{x, 0, 0}, 0, field().goMap.Get());
        g->transform()->SetPosition({x, hit.point.y + 1.63f * g->transform()->localScale().y, 0});
        auto* human = g->GetComponent<HumanController>();
        std::optional<int> layer = field().TakeHumanLayer();
        EXPECT_TRUE(layer);
        human->SetInitLayer(layer.value_or(0));
        field().livingObjects.push_back(g);
        field().AddObjectToList(g, VexaFramework::PrefabKey(id), layer.value_or(-1));
        human->EndDrag();
        return human;
    }

    /// An item as a tap drops it: from its pool at the point, registered.
    GameObject* Place(ObjectID id, Vector2 at) {
        auto prefab = GameMgr::instance->prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        GameObject* g = prefab ? VexaFramework::SimplePool::Spawn(prefab, {at.x, at.y, 0}, 0) : nullptr;
        if (g) field().AddObjectToList(g, VexaFramework::PrefabKey(id));
        return g;
    }
    static int ActiveRoots(const std::string& prefix) {
        int n = 0;
        for (auto& root : Engine::Get().activeScene().roots())
            if (root->name.rfind(prefix, 0) == 0 && root->activeInHierarchy() && !root->IsDestroying()) ++n;
        return n;
    }
    /// Pixels of a part pulled toward red (green falls, red does not): the marks of hard hits,
    /// not the yellow of wounds. Their middle, in pixels, goes to centre when asked for.
    static int RedMarks(const BaseBodyPartController& part, Vector2* centre = nullptr) {
        if (!part.textureSprite || !part.textureOrigin) return 0;
        std::vector<Color32> now = part.textureSprite->GetPixels32(), was = part.textureOrigin->GetPixels32();
        int n = 0;
        Vector2 sum{0, 0};
        for (size_t i = 0; i < now.size() && i < was.size(); ++i)
            if (now[i].a > 0 && now[i].g + 8 < was[i].g && now[i].r + 10 > was[i].r) {
                ++n;
                sum += Vector2{static_cast<float>(i % part.texWidth), static_cast<float>(i / part.texWidth)};
            }
        if (centre && n) *centre = sum * (1.0f / n);
        return n;
    }

    void Save(const std::string& name) { EXPECT_TRUE(picture->Save("humans", name)) << name; }

    std::unique_ptr<Testing::OffscreenPicture> picture;
};

// Dropped on map 1, every character stands for ten seconds with its head above its hips; the
// picture of the line-up lands in the output folder.
TEST_F(HumanOnMapTest, CharactersDroppedOnMapOneStandForTenSeconds) {
    const ObjectID ids[] = {ObjectID::TomatoMan, ObjectID::Yellow, ObjectID::Red, ObjectID::ZombieMan,
                            ObjectID::Yellow2};
    std::vector<HumanController*> humans;
    float x = -2;
    for (ObjectID id : ids) {
        humans.push_back(Drop(id, x));
        ASSERT_NE(humans.back(), nullptr);
        x += id == ObjectID::ZombieMan ? 1.3f : 0.9f;
    }
    // The view a player gets when zoomed in on the line-up.
    Camera& cam = *field().mainCam;
    Vector3 feet = humans[0]->transform()->position() - Vector3{0, 1.63f, 0};
    cam.transform()->SetPosition({0.3f, feet.y + 1.3f, cam.transform()->position().z});
    cam.orthographicSize = 1.6f;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        for (HumanController* h : humans)
            ASSERT_GT(h->transform()->position().y, h->trLowerBody->transform()->position().y)
                << VexaFramework::EnumName(h->characterType) << " after " << frame << " frames";
    }
    for (HumanController* h : humans) {
        EXPECT_TRUE(h->IsOnGround());
        EXPECT_FALSE(h->isDied);
    }
    Save("standing.png");
}

// A standing human jumps whole: his parts leave the ground together and he lands alive with
// every part on (the jump used to push the head alone and tear it off).
TEST_F(HumanOnMapTest, AJumpLiftsTheWholeHumanAndTearsNothing) {
    for (ObjectID id : {ObjectID::TomatoMan, ObjectID::Yellow}) {
        SCOPED_TRACE(VexaFramework::EnumName(id));
        HumanController* h = Drop(id, id == ObjectID::TomatoMan ? -1.5f : 1.5f);
        ASSERT_NE(h, nullptr);
        Frames(90);
        ASSERT_TRUE(h->IsOnGround());
        float hips = h->trLowerBody->transform()->position().y, highest = hips;
        h->Jump();
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            highest = std::max(highest, h->trLowerBody->transform()->position().y);
        }
        EXPECT_GT(highest, hips + 0.2f) << "the hips leave the ground";
        EXPECT_FALSE(h->isDied);
        for (auto& part : h->bodyParts) EXPECT_FALSE(part->IsBreakedPart()) << part->gameObject()->name;
    }
}

// The heavy iron block dropped on a TomatoMan's head on map 1: the blow is above 80, so the
// human dies, and the head shows the red mark where the block struck. The picture of the scene
// and a close-up of the mark land in the output folder.
TEST_F(HumanOnMapTest, IronBlockDroppedOnATomatoMansHead) {
    HumanController* h = Drop(ObjectID::TomatoMan, -1);
    ASSERT_NE(h, nullptr);
    Frames(60);  // it lands and stands
    ASSERT_FALSE(h->isDied);
    Vector3 head = h->transform()->position();
    // From a little above, already falling.
    GameObject* block = Place(ObjectID::Iron1ton, {head.x + 0.15f, head.y + 2.5f});
    ASSERT_NE(block, nullptr);
    block->GetComponent<Rigidbody2D>()->SetVelocity({0, -6});
    ASSERT_TRUE(StepUntil([&] { return h->isDied; }, 120)) << "the blow kills";
    Vector2 pixel;
    BaseBodyPartController* struck = h->bodyParts.front().Get();
    ASSERT_EQ(struck->bodyType, BodyType::Head);
    ASSERT_GT(RedMarks(*struck, &pixel), 0) << "the red mark of a blow above 80 on the head";
    Frames(60);
    Camera& cam = *field().mainCam;
    Vector3 body = h->trLowerBody->transform()->position();
    cam.transform()->SetPosition({body.x + 0.3f, body.y + 0.4f, cam.transform()->position().z});
    cam.orthographicSize = 1.1f;
    Frames(1);
    Save("iron_on_head.png");
    Vector2 mark = struck->GetWorldPosFromMatrix({static_cast<int>(pixel.x), static_cast<int>(pixel.y)});
    cam.transform()->SetPosition({mark.x, mark.y, cam.transform()->position().z});
    cam.orthographicSize = 0.3f;
    Frames(1);
    Save("iron_on_head_mark.png");
}

// The iron block thrown hard at a TomatoMan's shoulders tears parts off: the human dies, every
// torn part carries blood drips and the wounds leave blood splashes. The picture lands in the
// output folder.
TEST_F(HumanOnMapTest, IronBlockThrownTearsATomatoMansLimbsOff) {
    HumanController* h = Drop(ObjectID::TomatoMan, 0);
    ASSERT_NE(h, nullptr);
    Frames(60);
    Vector3 head = h->transform()->position();
    GameObject* block = Place(ObjectID::Iron1ton, {head.x + 2.2f, head.y - 0.3f});
    ASSERT_NE(block, nullptr);
    block->GetComponent<Rigidbody2D>()->SetVelocity({-26, 3});
    auto tornParts = [&] {
        std::vector<BodyPartTomato*> out;
        for (auto& ref : h->bodyParts)
            if (auto* part = dynamic_cast<BodyPartTomato*>(ref.Get()); part && part->isBreaked) out.push_back(part);
        return out;
    };
    ASSERT_TRUE(StepUntil([&] { return !tornParts().empty(); }, 120)) << "the blow tears a part off";
    EXPECT_TRUE(h->isDied);
    Frames(90);  // the body falls, the drips run
    for (BodyPartTomato* part : tornParts()) {
        EXPECT_FALSE(part->poolBloods.empty()) << part->gameObject()->name << " drips";
        EXPECT_GT(part->cntPosBleeding, 0) << part->gameObject()->name;
    }
    EXPECT_GT(ActiveRoots("BloodSplash"), 0);
    Camera& cam = *field().mainCam;
    Vector3 body = h->trLowerBody->transform()->position();
    cam.transform()->SetPosition({body.x + 0.3f, body.y + 0.4f, cam.transform()->position().z});
    cam.orthographicSize = 1.1f;
    Frames(1);
    Save("iron_tears_limbs.png");
}

// A red tomato man picks up the pistol lying at his feet and, on auto attack, turns it on the
// green yellow man 2.5 units away: the shots hurt him. The picture of the fight lands in the
// output folder.
TEST_F(HumanOnMapTest, TwoTeamsFightWithAPistol) {
    HumanController* shooter = Drop(ObjectID::TomatoMan, -1.25f);
    HumanController* target = Drop(ObjectID::Yellow, 1.25f);
    ASSERT_TRUE(shooter && target);
    Frames(60);
    shooter->ChangeTeam(TeamLivingType::Red);
    target->ChangeTeam(TeamLivingType::Green);
    Vector3 hips = shooter->trLowerBody->transform()->position();
    GameObject* pistol = Place(ObjectID::Pistol, {hips.x + 0.25f, hips.y - 0.55f});
    ASSERT_NE(pistol, nullptr);
    Frames(1);
    shooter->bodyParts.front()->Active();  // the head's Active: the nearest weapon
    ASSERT_EQ(shooter->holdingWeapon.Get(), pistol);
    EXPECT_EQ(pistol->layer(), shooter->gameObject()->layer());
    shooter->AutoAttack(true);
    const float full = target->Health();
    ASSERT_TRUE(StepUntil([&] { return target->Health() < full; }, 60)) << "the shots hit";
    EXPECT_GT(shooter->transform()->localScale().x, 0) << "facing the target";
    EXPECT_EQ(shooter->holdingWeapon.Get(), pistol);
    Camera& cam = *field().mainCam;
    cam.transform()->SetPosition({-0.3f, hips.y + 0.5f, cam.transform()->position().z});
    cam.orthographicSize = 2;
    Frames(1);
    Save("pistol_fight.png");
}

// A respirator mask falling past a tomato man's chest goes onto his face at his head's Active,
// and poison gas then does nothing to him. The picture lands in the output folder.
TEST_F(HumanOnMapTest, TheRespiratorMaskGoesOnTheFace) {
    HumanController* h = Drop(ObjectID::TomatoMan, 0);
    ASSERT_NE(h, nullptr);
    Frames(60);
    Vector3 hips = h->trLowerBody->transform()->position();
    GameObject* mask = Place(ObjectID::RespiratorMask, {hips.x + 0.3f, hips.y + 0.2f});
    ASSERT_NE(mask, nullptr);
    Frames(1);
    h->bodyParts.front()->Active();
    ASSERT_EQ(mask->transform()->parent(), h->transform());
    h->InfectPoisonGas();
    EXPECT_FALSE(h->isInfectPoisonGas);
    Frames(30);
    Camera& cam = *field().mainCam;
    Vector3 head = h->transform()->position();
    cam.transform()->SetPosition({head.x, head.y - 0.1f, cam.transform()->position().z});
    cam.orthographicSize = 0.5f;
    Frames(1);
    Save("respirator_mask.png");
}

}  // namespace
