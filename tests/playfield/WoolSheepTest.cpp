/*
 * Lands wool sheep on fixed blocks and checks what the contact leaves behind. Each test builds a
 * target, decides whether the field's registry knows it, spawns a sheep just above it and lets the
 * physics run. The outcome is then read from the registry, the sheep's active state and its
 * isTransformationTarget flag. The target has to be in its final place before the drop, since the
 * sheep's start is computed from its position.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "playfield/WoolSheepController.h"
#include "tests/playfield/MaterialFixture.h"
#include "tests/support/FakeBodyPart.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;
using VexaFramework::PrefabKey;

namespace {

/// Wool sheep dropped from just above something that a kinematic body holds in place, so that
/// the first contact is a real one from the physics step.
class WoolSheepTest : public Testing::MaterialFixture {
protected:
    /// A plain placed object: a kinematic box that answers the object interfaces.
    GameObject* Block(Vector2 at, bool withBody = true) {
        auto* g = GameObject::Create("block");
        // Kept inactive while it is put together, so that activation finds the position, body
        // type, box size and objectID already set.
        g->SetActive(false);
        g->transform()->SetPosition({at.x, at.y, 0});
        if (withBody) g->AddComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({1, 0.3f});
        g->AddComponent<BaseObjectController>()->objectID = ObjectID::Steel;
        g->SetActive(true);
        return g;
    }
    /// A limb of a placed ragdoll, its child.
    GameObject* Arm(Testing::FakeHuman* human, Vector2 at, bool brokenOff = false) {
        GameObject* arm = Block(at);
        arm->name = "arm";
        arm->SetParent(human->gameObject(), true);
        auto* part = arm->AddComponent<Testing::FakeBodyPart>();
        // These links tie the limb to its ragdoll, while breaked decides the outcome: false gives
        // up the whole ragdoll, true the limb alone.
        part->root = human->gameObject();
        part->human = human;
        part->breaked = brokenOff;
        return arm;
    }
    GameObject* DropSheepOnto(const GameObject* target) {
        Platform::Vector3 p = target->transform()->position();
        auto prefab = game().prefabMgr->GetPrefab(PrefabName::WoolSheep);
        // Starts 0.45 above the target's position, more than the block's full height of 0.3, so a
        // target at y 40 gets its sheep at 40.45.
        GameObject* sheep = VexaFramework::SimplePool::Spawn(prefab, {p.x, p.y + 0.45f, 0}, 0);
        if (sheep) field().AddObjectToList(sheep, PrefabKey(PrefabName::WoolSheep));
        return sheep;
    }
    /// Registered sheep bombs (placed without an id, found by their item).
    int Bombs() {
        // Entries that are empty or already being destroyed don't count, so an object on its way
        // out can't inflate the result. Counting also checks that each bomb found has no id.
        int n = 0;
        for (const auto& e : field().allObjects)
            if (e.object && !e.object->IsDestroying())
                if (auto* g = e.object->GetComponent<IGeneralObject>(); g && g->GetObjectId() == ObjectID::SheepBomb) {
                    EXPECT_FALSE(e.id) << "a sheep bomb is registered without an id";
                    ++n;
                }
        return n;
    }
    // Null counts as not registered, which lets a test pass the content of a Ref whose object is
    // gone.
    bool Registered(const GameObject* g) { return g && field().FindEntry(g); }
    void Fall() { Frames(40); }
};

TEST_F(WoolSheepTest, AnArmTurnsTheWholeRagdollIntoOneSheepBomb) {
    Testing::FakeHuman* human = PlaceHuman({0, 40});
    GameObject* arm = Arm(human, {0, 40});
    // Taken before the fall because the ragdoll may be destroyed during it; the check below
    // accepts both an emptied Ref and an object still marked as being destroyed.
    Platform::Ref<GameObject> humanRef = human->gameObject();
    GameObject* sheep = DropSheepOnto(arm);
    ASSERT_NE(sheep, nullptr);
    Fall();
    EXPECT_FALSE(humanRef && !humanRef->IsDestroying()) << "the ragdoll is gone";
    EXPECT_FALSE(Registered(humanRef.Get()));
    EXPECT_EQ(Bombs(), 1);
    EXPECT_FALSE(sheep->activeSelf()) << "the sheep went back to its pool";
    EXPECT_FALSE(Registered(sheep));
    // The sheep is pooled, so its pointer and components can still be read after it was used up.
    EXPECT_TRUE(sheep->GetComponent<WoolSheepController>()->isTransformationTarget);
}

TEST_F(WoolSheepTest, ABrokenOffLimbIsReplacedAlone) {
    Testing::FakeHuman* human = PlaceHuman({0, 40});
    // No Register call is made for the limb, yet it is replaced, unlike the unregistered block in
    // the next test.
    GameObject* limb = Arm(human, {0, 40}, true);
    Platform::Ref<GameObject> limbRef = limb;
    GameObject* sheep = DropSheepOnto(limb);
    Fall();
    EXPECT_FALSE(limbRef && !limbRef->IsDestroying()) << "the limb is gone";
    EXPECT_TRUE(Registered(human->gameObject())) << "its ragdoll stays";
    EXPECT_EQ(Bombs(), 1);
    EXPECT_FALSE(sheep->activeSelf());
}

TEST_F(WoolSheepTest, ARegisteredObjectBecomesABombAndAnUnregisteredOneStays) {
    GameObject* placed = Block({0, 40});
    Register(placed, ObjectID::Steel);
    Platform::Ref<GameObject> placedRef = placed;
    GameObject* first = DropSheepOnto(placed);
    // Ten units to the side, so both drops run in the same 40 frames without touching each other.
    GameObject* stray = Block({10, 40});
    GameObject* second = DropSheepOnto(stray);
    Fall();
    EXPECT_FALSE(placedRef && !placedRef->IsDestroying());
    // Two sheep land but one line is logged, as the stray's sheep disappears without a
    // transformation.
    EXPECT_EQ(LogCount("transform sheep"), 1u);
    EXPECT_EQ(Bombs(), 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(stray->activeInHierarchy() && !stray->IsDestroying()) << "an object outside the registry stays";
    EXPECT_FALSE(second->activeSelf()) << "the sheep vanishes all the same";
    EXPECT_FALSE(Registered(second));
}

TEST_F(WoolSheepTest, ASheepTaggedObjectOrABodilessColliderLeavesTheSheepAsItIs) {
    GameObject* tagged = Block({0, 40});
    tagged->tag = "Sheep";
    // Both targets are registered, so the tag here and the absent body below are what set them
    // apart from a block that turns into a bomb.
    Register(tagged, ObjectID::Steel);
    GameObject* bodiless = Block({10, 40}, false);
    Register(bodiless, ObjectID::Steel);
    GameObject* a = DropSheepOnto(tagged);
    GameObject* b = DropSheepOnto(bodiless);
    Fall();
    EXPECT_EQ(Bombs(), 0);
    for (GameObject* sheep : {a, b}) {
        EXPECT_TRUE(sheep->activeSelf());
        EXPECT_FALSE(sheep->GetComponent<WoolSheepController>()->isTransformationTarget);
        EXPECT_TRUE(Registered(sheep));
    }
    EXPECT_TRUE(Registered(tagged));
    EXPECT_TRUE(Registered(bodiless));
}

}  // namespace
