/*
 * Checks that the play field's registry stays in step with the living list, the selection and the
 * list of free human layers. Each case places objects through the fixture, removes them by undo,
 * selection delete, single removal or a full clear, and compares the lists afterwards. The lists
 * can be read straight after a removal, but the objects themselves go with the next frame, so a
 * case takes a Ref first and runs a frame before testing that it is empty. Most layer counts start
 * from thirteen free layers, less one for each human placed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/GameEvents.h"
#include "framework/LayermaskConfig.h"
#include "platform/core/Layers.h"
#include "tests/playfield/PlayfieldFixture.h"
#include "tests/support/FakeBodyPart.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Layers;
using Testing::FakeHuman;
using VexaFramework::PrefabKey;

namespace {

class RegistryTest : public Testing::PlayfieldFixture {
protected:
    // Keeps the registry's own order, so comparing with the result checks sequence as well as
    // membership.
    std::vector<GameObject*> Registered() {
        std::vector<GameObject*> out;
        for (auto& e : field().allObjects) out.push_back(e.object.Get());
        return out;
    }
    // Thirteen layers, "Human" and then "Human1" to "Human12", in the order the free list holds
    // them after a clear. Tests compare whole vectors with this, so the order matters.
    std::vector<int> ConfiguredLayers() {
        std::vector<int> out{Layers::NameToLayer("Human")};
        for (int i = 1; i <= 12; ++i) out.push_back(Layers::NameToLayer("Human" + std::to_string(i)));
        return out;
    }
};

// Place A, B, C; delete B with the selection; place D; each undo removes the newest object that
// is still there: D, then C, then A. Undo on an empty registry does nothing.
TEST_F(RegistryTest, UndoRemovesTheNewestRemainingObjectEachTime) {
    GameObject* a = MakeObject(ObjectID::Wood)->gameObject();
    GameObject* b = MakeObject(ObjectID::Wood)->gameObject();
    GameObject* c = MakeObject(ObjectID::BrickCube)->gameObject();
    // All three go in under the Wood id, though c is a brick cube; this case depends on
    // registration order and not on ids.
    for (GameObject* g : {a, b, c}) Register(g, ObjectID::Wood);
    Platform::Ref<GameObject> refB = b;
    // Deleting the middle one leaves a gap between a and c that the later undos have to step
    // across.
    field().multilObjectSelected = {b};
    field().DestroyObjectSelected();
    EXPECT_TRUE(field().multilObjectSelected.empty());
    Frames(1);
    EXPECT_FALSE(refB);
    GameObject* d = MakeObject(ObjectID::Knife)->gameObject();
    Register(d, ObjectID::Knife);
    EXPECT_EQ(Registered(), (std::vector<GameObject*>{a, c, d}));

    // Same order as the registry, so the undos empty refs[2], refs[1] and refs[0] in turn.
    Platform::Ref<GameObject> refs[] = {a, c, d};
    field().Undo();
    Frames(1);
    EXPECT_FALSE(refs[2]);
    EXPECT_EQ(Registered(), (std::vector<GameObject*>{a, c}));
    field().Undo();
    Frames(1);
    EXPECT_FALSE(refs[1]);
    field().Undo();
    Frames(1);
    EXPECT_FALSE(refs[0]);
    EXPECT_TRUE(field().allObjects.empty());
    field().Undo();
    EXPECT_TRUE(field().allObjects.empty());
}

TEST_F(RegistryTest, UndoSkipsObjectsDestroyedElsewhereAndGivesBackTheHumansLayerAtTheEnd) {
    FakeHuman* human = PlaceHuman();
    // Read now, because the human no longer exists when the layer is compared after the undo.
    int taken = human->initLayer;
    GameObject* box = MakeObject(ObjectID::Wood)->gameObject();
    Register(box, ObjectID::Wood);
    // Destroyed through the engine and not the field, so its entry is still the newest when Undo
    // runs. One undo has to pass over it and reach the human.
    Platform::Engine::Get().Destroy(box);
    Frames(1);
    Platform::Ref<GameObject> humanRef = human->gameObject();
    field().Undo();
    Frames(1);
    EXPECT_FALSE(humanRef);
    EXPECT_TRUE(field().allObjects.empty());
    // The returned layer joins the end of the list, not its old place at the front: 13 free, 12
    // with the human placed, 13 again.
    EXPECT_EQ(field().layerHumanAvailables.back(), taken);
    EXPECT_EQ(field().layerHumanAvailables.size(), 13u);
    // The human stays in the living list as a destroyed entry.
    EXPECT_EQ(field().livingObjects.size(), 1u);
}

TEST_F(RegistryTest, ThirteenHumansTakeEveryLayerAndAFourteenthTakesNoneAndGivesNoneBack) {
    std::vector<FakeHuman*> humans;
    for (int i = 0; i < 13; ++i) humans.push_back(PlaceHuman({static_cast<float>(i), 0}));
    EXPECT_TRUE(field().layerHumanAvailables.empty());
    std::vector<int> layers;
    for (auto* h : humans) layers.push_back(h->initLayer);
    // Layers are handed out from the front, so the humans hold them in configured order.
    EXPECT_EQ(layers, ConfiguredLayers());

    // A group's extra human shares a layer it never took: an empty list refuses, nothing is undefined.
    Platform::LogCounter log;
    EXPECT_EQ(field().TakeHumanLayer(), std::nullopt);
    // Counted before the next placement, which asks for a layer again.
    EXPECT_EQ(log.warnings(), 1u);
    FakeHuman* extra = PlaceHuman({20, 0});
    // This layer belongs to the first human. If removal returned whatever layer the object is on,
    // "Human" would wrongly become free here.
    extra->gameObject()->SetLayer(Layers::NameToLayer("Human"));
    field().Undo();
    Frames(1);
    EXPECT_TRUE(field().layerHumanAvailables.empty());

    field().Undo();
    Frames(1);
    // The second undo removes the thirteenth human, so its layer is the only free one.
    EXPECT_EQ(field().layerHumanAvailables, std::vector<int>{layers.back()});
}

TEST_F(RegistryTest, AHumanOnATeamLayerGivesBackTheLayerItTookOnce) {
    FakeHuman* first = PlaceHuman();
    PlaceHuman();
    int took = first->initLayer;
    // Moves the human off its own layer, so the returned value has to be the layer it took and not
    // the one it is on now.
    first->gameObject()->SetLayerRecursively(Layers::NameToLayer("TeamRed"));
    field().RemoveObjectToList(first->gameObject());
    EXPECT_EQ(field().layerHumanAvailables.back(), took);
    // Two humans leave 11 of 13 free, and one return makes 12.
    EXPECT_EQ(field().layerHumanAvailables.size(), 12u);
    field().RemoveObjectToList(first->gameObject());  // no longer registered: nothing comes back
    EXPECT_EQ(field().layerHumanAvailables.size(), 12u);
}

TEST_F(RegistryTest, ACreatureSharesTheFirstFreeLayerAndGivesNothingBack) {
    auto* creature = MakeLiving<Testing::FakeCreature>({});
    // Looks at the first free layer without taking it, which is why the next human receives the
    // same one.
    creature->SetInitLayer(*field().FirstFreeHumanLayer());
    field().livingObjects.push_back(creature->gameObject());
    Register(creature->gameObject(), ObjectID::AlienBug);
    FakeHuman* next = PlaceHuman();
    EXPECT_EQ(next->initLayer, creature->initLayer);
    field().RemoveObjectToList(creature->gameObject());
    // Only the human took a layer, so 12 are free before and after the creature's removal.
    EXPECT_EQ(field().layerHumanAvailables.size(), 12u);
}

TEST_F(RegistryTest, ClearEverythingDestroysAllRefillsTheLayersInOrderAndRaisesReset) {
    for (int i = 0; i < 5; ++i) PlaceHuman();
    // Give layers back out of order.
    field().RemoveObjectToList(field().allObjects[3].object.Get());
    // Index 3 goes first so that index 0 still names the first human. The free list now ends with
    // "Human3", "Human", an order the clear must not keep.
    field().RemoveObjectToList(field().allObjects[0].object.Get());
    GameObject* box = MakeObject(ObjectID::Wood)->gameObject();
    Register(box, ObjectID::Wood);
    field().multilObjectSelected = {box};
    size_t registeredWhenRaised = 0;
    auto& events = *VexaFramework::GameMgr::instance->gameEvents;
    auto token = events.onResetGame.Add([&] { registeredWhenRaised = field().allObjects.size(); });
    Platform::Ref<GameObject> boxRef = box;
    field().ClearEverything();
    // The handler refers to a local of this test, so it is removed before that local goes out of
    // scope.
    events.onResetGame.Remove(token);
    // Five humans less two removed, plus the box, makes 4.
    EXPECT_EQ(registeredWhenRaised, 4u);  // the registry empties after the event
    EXPECT_TRUE(field().allObjects.empty());
    EXPECT_TRUE(field().livingObjects.empty());
    EXPECT_TRUE(field().multilObjectSelected.empty());
    EXPECT_EQ(field().layerHumanAvailables, ConfiguredLayers());
    Frames(1);
    EXPECT_FALSE(boxRef);
}

// Two selected parts of one human delete the human once and free its layer once; a clothes piece
// takes its whole set; anything else goes itself.
TEST_F(RegistryTest, DeletingTheSelectionRemovesWholesOnce) {
    FakeHuman* human = PlaceHuman();
    GameObject* root = human->gameObject();
    auto addPart = [&](const char* name) {
        auto* part = GameObject::Create(name, root)->AddComponent<Testing::FakeBodyPart>();
        // The links from a part to its root and human let a selected limb stand for the whole
        // human.
        part->root = root;
        part->human = human;
        return part->gameObject();
    };
    GameObject* arm = addPart("arm");
    GameObject* leg = addPart("leg");
    GameObject* set = GameObject::Create("vest");
    Register(set, ObjectID::MilitaryVest);
    auto* piece = GameObject::Create("piece", set)->AddComponent<Testing::FakeClothesPart>();
    piece->set = set;
    GameObject* box = MakeObject(ObjectID::Wood)->gameObject();
    Register(box, ObjectID::Wood);
    GameObject* keep = MakeObject(ObjectID::Wood)->gameObject();
    Register(keep, ObjectID::Wood);

    Platform::Ref<GameObject> rootRef = root, setRef = set, boxRef = box;
    // Four selected entries stand for three wholes: the human twice, the vest set and the box.
    field().multilObjectSelected = {arm, leg, piece->gameObject(), box};
    field().DestroyObjectSelected();
    // Freeing the layer once per selected limb would give 14.
    EXPECT_EQ(field().layerHumanAvailables.size(), 13u);
    EXPECT_EQ(std::count(field().layerHumanAvailables.begin(), field().layerHumanAvailables.end(), human->initLayer),
              1);
    // Unlike undo, deleting the selection also takes the human out of the living list.
    EXPECT_TRUE(field().livingObjects.empty());
    EXPECT_EQ(Registered(), std::vector<GameObject*>{keep});
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(setRef);
    EXPECT_FALSE(boxRef);
}

TEST_F(RegistryTest, RegisteringTwiceKeepsTheFirstIdAndCountsGoByItemAndCategory) {
    GameObject* wood = MakeObject(ObjectID::Wood)->gameObject();
    Register(wood, ObjectID::Wood);
    Register(wood, ObjectID::Knife);
    field().AddObjectToList(MakeObject(ObjectID::BrickCube)->gameObject(), std::nullopt);
    // Registered under a projectile's id while its own objectID is Knife, to show which of the two
    // the counts use.
    field().AddObjectToList(MakeObject(ObjectID::Knife)->gameObject(), PrefabKey(PrefabName::StoneProjectile));
    ASSERT_EQ(field().allObjects.size(), 3u);
    EXPECT_EQ(field().allObjects[0].id, PrefabKey(ObjectID::Wood));
    EXPECT_EQ(field().allObjects[1].id, std::nullopt);
    EXPECT_EQ(field().CountObjectInMap(ObjectID::Wood), 1);
    EXPECT_EQ(field().CountObjectInMap(ObjectID::Knife), 1);  // by what the object says it is
    // The wood and the brick cube; the cube counts although it was registered without an id.
    EXPECT_EQ(field().CountObjectInmapOfCategory(CategoryItemType::Material), 2);
}

TEST_F(RegistryTest, NamePathsFindRegisteredObjectsAndTheirDescendants) {
    GameObject* parentA = GameObject::Create("groupA");
    GameObject* first = GameObject::Create("10001");
    // Shares its name with the object above, so only the parent argument can pick it out.
    GameObject* inA = GameObject::Create("10001", parentA);
    GameObject* child = GameObject::Create("body", first);
    GameObject* grandchild = GameObject::Create("hand", child);
    Register(first, ObjectID::Wood);
    Register(inA, ObjectID::Wood);

    // Only the first segment needs a registered object; "body" and "hand" are found by walking
    // down its children.
    EXPECT_EQ(field().GetObjectInMap("10001/body/hand"), grandchild);
    EXPECT_EQ(field().GetObjectInMap("10001"), first);
    EXPECT_EQ(field().GetObjectInMap("10001", parentA->transform()), inA);
    // A path that breaks off partway gives null, not the last object it matched.
    EXPECT_EQ(field().GetObjectInMap("10001/nothing"), nullptr);
    EXPECT_EQ(field().GetObjectInMap("absent"), nullptr);
}

}  // namespace
