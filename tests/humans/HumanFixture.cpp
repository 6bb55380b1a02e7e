/*
 * Builds the world and the humans that the tests use, entirely in code. SetUp creates the
 * managers, publishes them through GameMgr::instance and lays the ground, and it has to finish
 * before MakeHuman is called. MakeHuman walks kLayout to create the parts, joins them with hinges
 * and activates the finished tree; the lookup helpers later find parts by the names in that same
 * table. The data setters change the loaded tables, so they only shape humans that are built
 * afterwards. TearDown takes everything down with the managers going after the engine.
 */
#include "tests/humans/HumanFixture.h"

#include <algorithm>

#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/SpriteMgr.h"
#include "humans/BaseBodyPartController.h"
#include "humans/BodyPartTomato.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeSprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace Testing {

namespace {
enum class Shape { Circle, Box, Capsule };
/// A part as it stands: centre, size, the part it hangs from, the joint point, the limits.
struct PartLayout {
    const char* name;
    BodyPartKey key;
    Shape shape;
    Vector2 centre, size;
    // A parent has to stand earlier in the table than its children, because MakeHuman looks up its
    // body among the objects already built.
    int parent;  // index in kLayout, -1 for the root
    Vector2 joint;
    float lower, upper;
};
// Feet at y = 0, facing right (+x); laid out as the human template is, each part's object at its
// joint and the head's and the chest's at their centres, with the limits the cases use.
const PartLayout kLayout[] = {
    {"Head", {BodyType::Head, true}, Shape::Circle, {0, 1.62f}, {0.36f, 0.36f}, -1, {}, 0, 0},
    {"UpperBody", {BodyType::UpperBody, true}, Shape::Box, {0, 1.31f}, {0.34f, 0.28f}, 0, {0, 1.45f}, -30, 30},
    {"MiddleBody", {BodyType::MiddleBody, true}, Shape::Box, {0, 1.08f}, {0.30f, 0.22f}, 1, {0, 1.18f}, -15, 15},
    {"LowerBody", {BodyType::LowerBody, true}, Shape::Box, {0, 0.88f}, {0.32f, 0.20f}, 2, {0, 0.97f}, -15, 15},
    {"ArmBack", {BodyType::Arm, false}, Shape::Capsule, {0, 1.26f}, {0.13f, 0.36f}, 1, {0, 1.42f}, -90, 160},
    {"HandBack", {BodyType::Hand, false}, Shape::Capsule, {0, 0.93f}, {0.12f, 0.36f}, 4, {0, 1.09f}, 0, 140},
    {"ArmFront", {BodyType::Arm, true}, Shape::Capsule, {0, 1.26f}, {0.13f, 0.36f}, 1, {0, 1.42f}, -90, 160},
    {"HandFront", {BodyType::Hand, true}, Shape::Capsule, {0, 0.93f}, {0.12f, 0.36f}, 6, {0, 1.09f}, 0, 140},
    {"UpperLegBack", {BodyType::UpperLeg, false}, Shape::Capsule, {0, 0.62f}, {0.17f, 0.42f}, 3, {0, 0.80f}, -30, 90},
    {"LowerLegBack", {BodyType::LowerLeg, false}, Shape::Capsule, {0, 0.25f}, {0.15f, 0.40f}, 8, {0, 0.43f}, -130, 0},
    {"FootBack", {BodyType::Foot, false}, Shape::Box, {0.06f, 0.055f}, {0.30f, 0.11f}, 9, {0, 0.08f}, -20, 30},
    {"UpperLegFront", {BodyType::UpperLeg, true}, Shape::Capsule, {0, 0.62f}, {0.17f, 0.42f}, 3, {0, 0.80f}, -30, 90},
    {"LowerLegFront", {BodyType::LowerLeg, true}, Shape::Capsule, {0, 0.25f}, {0.15f, 0.40f}, 11, {0, 0.43f}, -130, 0},
    {"FootFront", {BodyType::Foot, true}, Shape::Box, {0.06f, 0.055f}, {0.30f, 0.11f}, 12, {0, 0.08f}, -20, 30},
};

// Gives the point where a part's object is placed. Head and upper body sit at their centre; the
// others sit at their joint, which makes their hinge anchor zero.
Vector2 OriginOf(const PartLayout& p) {
    return p.key.bodyType == BodyType::Head || p.key.bodyType == BodyType::UpperBody ? p.centre : p.joint;
}

// Gives a part its collider and a plain sprite. A circle takes its radius from the width alone, so
// its height is not read.
void AddShape(GameObject* g, const PartLayout& p) {
    switch (p.shape) {
        case Shape::Circle:
            g->AddComponent<CircleCollider2D>()->SetRadius(p.size.x / 2);
            break;
        case Shape::Box:
            g->AddComponent<BoxCollider2D>()->SetSize(p.size);
            break;
        case Shape::Capsule:
            g->AddComponent<CapsuleCollider2D>()->SetSize(p.size);
            break;
    }
    auto* r = g->AddComponent<SpriteRenderer>();
    // Capsules are drawn as boxes, and the size is passed in whole hundredths of a unit, any finer
    // fraction being cut off.
    nlohmann::json shape = {
        {"shape", p.shape == Shape::Circle ? "circle" : "box"},
        {"size", {{"x", static_cast<int>(p.size.x * 100)}, {"y", static_cast<int>(p.size.y * 100)}}},
        {"fill", "#e8b48a"}};
    r->sprite = ShapeSprite::Create(shape);
}
}  // namespace

// The order matters: layer names are registered before the ground asks for its layer by name, and
// the data is loaded before any test edits it. The instance pointer is set once the managers
// exist, so whoever reads it finds them ready.
void HumanFixture::SetUp() {
    EngineFixture::SetUp();
    LayermaskConfig::RegisterLayerNames();
    game = std::make_unique<GameMgr>();  // never placed: only its managers serve the humans
    game->generalVariables = std::make_unique<GeneralVariables>(game.get());
    game->gameEvents = std::make_unique<GameEvents>(game.get());
    game->gameDataMgr = std::make_unique<GameDataMgr>(game.get());
    game->gameDataMgr->LoadData();
    game->spriteMgr = std::make_unique<SpriteMgr>(game.get());
    game->prefabMgr = std::make_unique<PrefabsMgr>(game.get());
    game->prefabMgr->Init();
    GameMgr::instance = game.get();
    // Turns off collisions within each of these layers. The parts of one human share a layer and
    // overlap at the joints, so without this they would push each other apart; humans on different
    // layers are not affected by it.
    for (int layer = 9; layer <= 22; ++layer) Physics2D::IgnoreLayerCollision(layer, layer);
    ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::NameToLayer(LayermaskConfig::Layer_Ground));
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0, where the layout has its feet.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({60, 1});
}

// The engine shuts down first, while the managers still exist for any object that reaches for them
// as it goes. The instance pointer is cleared before the game is freed, so it never points at a
// dead object.
void HumanFixture::TearDown() {
    engine->Shutdown();
    SimplePool::Clear();
    GameMgr::instance = nullptr;
    game.reset();
    EngineFixture::TearDown();
}

// Every part is a direct child of the root, which is the head; the body's chain exists only in the
// hinges. The controller is returned after activation and, if asked for, after placement.
HumanController* HumanFixture::MakeHuman(const Options& options) {
    const Vector2 head = kLayout[0].centre;
    GameObject* root = GameObject::Create(EnumName(options.characterType));
    root->SetActive(false);  // the tree is built first, then activated as a template is
    root->transform()->SetPosition({options.feet.x + head.x, options.feet.y + head.y, 0});
    std::vector<GameObject*> objects;
    for (const PartLayout& p : kLayout) {
        GameObject* g = objects.empty() ? root : GameObject::Create(p.name, root);
        Vector2 at = OriginOf(p);
        // Positions are relative to the head, so the thigh joint at 0.80 becomes 0.80 - 1.62 =
        // -0.82.
        if (g != root) g->transform()->SetLocalPosition({at.x - head.x, at.y - head.y, 0});
        g->SetLayer(options.layer);
        g->AddComponent<Rigidbody2D>();
        AddShape(g, p);
        bool force =
            std::find(options.withoutForce.begin(), options.withoutForce.end(), p.key) == options.withoutForce.end();
        if (force) g->AddComponent<ConstantForce2D>();
        if (p.parent >= 0) {
            auto* hinge = g->AddComponent<HingeJoint2D>();
            hinge->SetConnectedBody(objects[static_cast<size_t>(p.parent)]->GetComponent<Rigidbody2D>());
            // The anchor is in the part's own space. For the upper body it is 1.45 - 1.31 = 0.14
            // above its centre; for the parts placed at their joint it is zero.
            hinge->SetAnchor(p.joint - at);
            hinge->SetUseLimits(true);
            hinge->SetLimits({p.lower, p.upper});
        }
        if (g == root) {
            auto* human = root->AddComponent<HumanController>();
            human->characterType = options.characterType;
        }
        if (options.flesh) GameObject::Create("fireParticle", g)->SetActive(false);
        // The first match wins: the custom factory for its one key, then the factory for every
        // part, then flesh, then the plain component. A factory must return a component, as the
        // result is used at once without a check.
        BaseBodyPartController* part = options.makePart && p.key == options.customPart ? options.makePart(g)
                                       : options.makeEvery                             ? options.makeEvery(g)
                                       : options.flesh ? g->AddComponent<BodyPartTomato>()
                                                       : g->AddComponent<BaseBodyPartController>();
        part->bodyType = p.key.bodyType;
        if (p.key.bodyType == BodyType::Hand)
            GameObject::Create("pointHoldWeapon", g)->transform()->SetLocalPosition({0, -0.29f, 0});
        objects.push_back(g);
    }
    // These children are added before activation, so the tree is complete when its components
    // wake.
    GameObject::Create("teamFlag", root)->AddComponent<SpriteRenderer>();
    GameObject::Create("goRangeAttack", root);
    root->SetActive(true);
    auto* human = root->GetComponent<HumanController>();
    // The initial layer is set before EndDrag, since ending a drag puts the parts back on that
    // layer.
    if (human && options.place) {
        human->SetInitLayer(options.layer);
        human->EndDrag();
    }
    return human;
}

// Writes nine rows, one per body type, so the front and back limbs share a row. Because each row
// counts once, the masses total 7.8 although the ragdoll has 14 parts.
void HumanFixture::UseTestTable(ObjectID id) {
    const float masses[] = {1, 1.6f, 1.4f, 1.2f, 0.5f, 0.35f, 0.8f, 0.6f, 0.35f};
    const float health[] = {100, 150, 150, 150, 80, 60, 100, 90, 60};
    for (int i = 0; i < 9; ++i) {
        auto type = static_cast<BodyType>(i);
        SetPartMass(id, type, masses[i]);
        game->gameDataMgr->dictDataCharacters[id][type].health = health[i];
        // The data is held twice, by key and as lists of rows, and both copies are changed so that
        // they agree whichever one is read.
        for (auto& [character, rows] : game->gameDataMgr->dictCsvDataChar)
            if (character == id)
                for (auto& row : rows)
                    if (row.bodyType == type) row.health = health[i];
    }
}

// The material is kept as text in the character's entry of the weapon table, so it has to be set
// before the human is built.
void HumanFixture::SetMaterial(ObjectID id, const std::string& para4) {
    game->gameDataMgr->dictDataWeapons[id].para4 = para4;
}

// Changes the mass in both copies of the table and leaves the health as it was.
void HumanFixture::SetPartMass(ObjectID id, BodyType type, float mass) {
    game->gameDataMgr->dictDataCharacters[id][type].mass = mass;
    for (auto& [character, rows] : game->gameDataMgr->dictCsvDataChar)
        if (character == id)
            for (auto& row : rows)
                if (row.bodyType == type) row.mass = mass;
}

// The head is the root itself and has no child to find, so it is answered first, whichever side
// the key names. Other keys are turned into a child name through kLayout; the result is null if
// the key is not in the table or the child is gone.
BaseBodyPartController* HumanFixture::Part(HumanController* human, BodyPartKey key) {
    if (key.bodyType == BodyType::Head) return human->gameObject()->GetComponent<BaseBodyPartController>();
    for (const PartLayout& p : kLayout)
        if (p.key == key)
            if (Transform* t = human->transform()->Find(p.name))
                return t->gameObject()->GetComponent<BaseBodyPartController>();
    return nullptr;
}

// Null if the part is missing, and also for a part without a hinge, such as the head.
HingeJoint2D* HumanFixture::Hinge(HumanController* human, BodyPartKey key) {
    BaseBodyPartController* part = Part(human, key);
    return part ? part->hingeJoint2d.Get() : nullptr;
}

}  // namespace Testing
