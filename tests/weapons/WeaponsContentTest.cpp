/*
 * Checks the shipped weapon content against what the weapon code needs, by building templates
 * rather than by playing with them. The first test takes each offered firearm or stabbing row of
 * the item data through CheckWeaponRow, which instantiates the row's template and looks up its
 * class in the kNeeds table for the numbers and child names to demand. The second spawns a fixed
 * list of projectiles, casings and effects through the pool. The third reads the template JSON as
 * text and looks for built-in guns whose owner has no item row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/TransformExtension.h"
#include "platform/assets/Resources.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Invariant.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "playfield/IGeneralObject.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BaseGunController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using VexaFramework::GameDataMgr;
using VexaFramework::TransformExtension;

namespace {

/// What each weapon class reads of its item row as numbers and finds by name on its template.
struct ClassNeeds {
    // Compared for exact equality with the registered name of the root's component, so a derived
    // class needs a row of its own and gets nothing from its base's row.
    const char* type;
    // Numbers from 1 to 4 that pick para1 to para4 of the item row. The lookup takes whatever is
    // not 1, 2 or 3 as para4, so keep to that range.
    std::vector<int> paras;
    // Looked up by name through the whole tree below the root, so the depth of a child does not
    // matter. An empty list demands no child.
    std::vector<const char*> children;
};
// These shared lists must stay above kNeeds: objects in one source file are initialised in order
// of definition, and the table copies them while it is being built.
const std::vector<const char*> kGun = {"pointSpawnBullet", "pointHandHold", "MuzzleParticle"};
const std::vector<const char*> kTwoHands = {"pointSpawnBullet", "pointHandHold", "pointHandHold2", "MuzzleParticle"};
const std::vector<const char*> kTurret = {"containGun", "pointSpawnBullet", "MuzzleParticle", "breakEffect"};
// A weapon class that an offered row uses must have an entry here, otherwise its row fails as an
// unknown class. When a controller starts to read another para or find another child, extend its
// entry, for nothing here is derived from the controllers.
const ClassNeeds kNeeds[] = {
    {"PistolGunController", {1, 2}, kGun},
    {"Ak47Controller", {1, 2}, kTwoHands},
    {"Ar15Controller", {1, 2}, kTwoHands},
    {"MinigunController", {1, 2}, kTwoHands},
    {"PKMController", {1, 2}, kTwoHands},
    {"CyberpunkGunController", {1, 2}, kTwoHands},
    {"CandyGunController", {1, 2}, kTwoHands},
    {"PlasmaGunController", {1, 2}, kTwoHands},
    {"RocketLauncherController", {1, 2}, kTwoHands},
    {"SineBlasterGunController", {1, 2}, kTwoHands},
    {"SniperController", {1, 2}, kTwoHands},
    {"ShotgunController", {1, 2, 3}, kTwoHands},
    {"SonicGunController", {1, 2, 3}, kTwoHands},
    {"TeslaGunController", {1, 2, 3}, {"pointSpawnBullet", "pointHandHold", "pointHandHold2", "Lightning"}},
    {"JavelinController",
     {1, 2, 3},
     {"pointSpawnBullet", "pointHandHold", "pointHandHold2", "MuzzleParticle", "laser"}},
    {"CeilingTurretController", {1, 2, 3, 4}, kTurret},
    {"GatlingTurretController",
     {1, 2, 3, 4},
     {"containGun", "pointSpawnBullet", "MuzzleParticle", "breakEffect", "pointSpawnShells"}},
    {"NavalTurretController", {1, 2, 3, 4}, kTurret},
    {"PaperCanonController", {1}, {"particle", "pointHandHold", "pointHandHold2"}},
    {"SwordController", {}, {"pointHandHold"}},
    {"NeedleController", {1}, {"pointHandHold", "tail"}},
    {"IceSwordController", {}, {"pointHandHold"}},
    {"TridentController", {}, {"pointHandHold", "pointHandHold2"}},
    {"LightSaberController", {}, {"pointHandHold", "light_blade"}},
    {"ExcaliburController", {}, {"pointHandHold", "fireParticle", "Sparkles"}},
    {"ChainSawController", {1}, {"pointHandHold", "saw"}},
    {"SpikeSawController", {1}, {"pointHandHold", "saw"}},
    {"AxeController", {}, {"pointHandHold"}},
    {"BaseballBatController", {}, {"pointHandHold"}},
    {"ThorHammerController", {1, 2}, {"pointHandHold"}},
    {"AquilaController", {1}, {"pointHandHold"}},
    {"BeowulfController", {1, 2, 3}, {}},
    {"CameraBlastController", {1, 3}, {"LightningAnim"}},
    {"OpticBlastController", {1, 2}, {"laser", "particleEnd", "particleHead"}},
    {"SpeakerBlastController", {1, 3}, {"pointSpawnBullet"}},
    {"TVBlastController", {1, 3}, {"lightTV"}},
    {"TVOctopusController", {1, 3}, {"lightTV"}},
};

/// The blade's stabbing collider sits on a child tagged "Blade", apart from the handle's.
bool HasBladeChild(const GameObject& g) {
    // The root is left out on purpose: a "Blade" tag on the root itself would not keep the
    // stabbing collider apart from the handle's.
    for (auto* c : g.GetComponentsInChildren<Platform::Collider2D>(true))
        if (c->gameObject() != &g && c->gameObject()->CompareTag("Blade")) return true;
    return false;
}

class WeaponsContentTest : public Testing::WeaponsFixture {
protected:
    /// Everything wrong with a weapon row and its template; empty when the row is sound.
    std::vector<std::string> CheckWeaponRow(const GameDataMgr::DataItem& row) {
        // Problems are gathered instead of asserted, so one run shows all that is wrong with a
        // row, each line led by the item's name.
        std::vector<std::string> problems;
        auto fail = [&](const std::string& why) { problems.push_back(VexaFramework::EnumName(row.id) + ": " + why); };
        for (const auto& p : Platform::Template::Validate(row.prefabPath)) fail(p.ToString());
        if (!Platform::Sprite::Load(row.spriteUIPath)) fail("no icon " + row.spriteUIPath);
        auto prefab = Platform::Resources::Load<Platform::Template>(row.prefabPath);
        // A template that is missing or not valid is not instantiated and leaves g null, which
        // ends the check below, since everything after it reads from g.
        GameObject* g =
            prefab && prefab->valid() ? Platform::Instantiator::Instantiate(*prefab, {0, 40, 0}, 0) : nullptr;
        if (!g) {
            fail("no template " + row.prefabPath);
            return problems;
        }
        if (!g->GetComponent<Platform::Rigidbody2D>()) fail("no body on the root");
        if (g->GetComponents<Platform::Collider2D>().empty()) fail("no collider on the root");
        auto* general = g->GetComponent<IGeneralObject>();
        if (!general || general->GetObjectId() != row.id) fail("the root's object is not its item");
        // The object is reached through its interface, so a cast across to Component is needed to
        // ask for its name. Without such an object the name is empty, matches no entry, and the
        // row is also reported as an unknown class.
        std::string type =
            general ? Platform::ComponentRegistry::NameOf(*dynamic_cast<Platform::Component*>(general)) : "";
        bool known = false;
        for (const ClassNeeds& needs : kNeeds) {
            if (type != needs.type) continue;
            known = true;
            for (int i : needs.paras) {
                const std::string& text = i == 1 ? row.para1 : i == 2 ? row.para2 : i == 3 ? row.para3 : row.para4;
                if (!Platform::Invariant::ParseFloat(text)) fail(type + " reads a number in para" + std::to_string(i));
            }
            for (const char* child : needs.children)
                if (!TransformExtension::FindTransformRecursive(g->transform(), child))
                    fail(type + " finds the child \"" + child + "\"");
        }
        if (!known) fail("an unknown weapon class " + type);
        // Only the classes named here must have the tagged child; the saws, for instance, are left
        // out. A new blade or striking weapon has to be added by hand.
        const bool struck = type == "SwordController" || type == "NeedleController" || type == "IceSwordController" ||
                            type == "TridentController" || type == "LightSaberController" ||
                            type == "ExcaliburController" || type == "AxeController" ||
                            type == "BaseballBatController" || type == "ThorHammerController";
        if (struck && !HasBladeChild(*g)) fail("no collider tagged \"Blade\" on a child");
        // A saw's tick is a positive number of seconds.
        if (type.find("SawController") != std::string::npos) {
            auto tick = Platform::Invariant::ParseFloat(row.para1);
            // Written as a negated comparison so that NaN fails together with zero and negative
            // values. A para1 of "0" passes the number check above and is caught only here.
            if (!tick || !(*tick > 0)) fail(type + " ticks every para1 seconds, a positive number");
        }
        // A ray from the spawn point must not start inside the gun.
        if (auto* gun = g->GetComponent<BaseGunController>()) {
            // The Tesla gun is let off because its bolt hurts what it hits directly, without a
            // projectile.
            if (!gun->bulletPrefab && type != "TeslaGunController") fail("no projectile template");
            // A gun without a spawn point is passed over here; the child list reports it where its
            // class asks for "pointSpawnBullet". Only colliders on the root are tried, not those
            // on children.
            if (Platform::Transform* p = gun->trPointSpawnBullet.Get()) {
                Platform::Vector3 at = p->position();
                for (auto* c : g->GetComponents<Platform::Collider2D>())
                    if (c->OverlapPoint({at.x, at.y})) fail("the spawn point lies inside a collider");
            }
        }
        // Every row is built at the same place, so the object is removed before the next one
        // arrives.
        Platform::Engine::Get().Destroy(g);
        return problems;
    }
};

// Every offered weapon row passes the check, and every built gun is offered.
TEST_F(WeaponsContentTest, EveryOfferedWeaponRowIsSound) {
    int rows = 0;
    for (const auto& row : game().gameDataMgr->dataWeapons) {
        // Other categories and hidden items are not held to these rules and do not count towards
        // the minimum below.
        const bool weapon = row.groupType == CategoryItemType::FireArm || row.groupType == CategoryItemType::Stabbing;
        if (!weapon || row.isHideItem) continue;
        ++rows;
        for (const auto& p : CheckWeaponRow(row)) ADD_FAILURE() << p;
    }
    // Keeps the test from passing on an empty or badly filtered table, where the loop would find
    // nothing to complain about.
    EXPECT_GE(rows, 27);
    EXPECT_EQ(errors(), 0u);
}

// The projectiles, casings and effects the guns spawn instantiate from their registered paths.
TEST_F(WeaponsContentTest, ProjectilesCasingsAndEffectsInstantiate) {
    // The list is kept by hand: a newly spawned prefab is covered only once its name is added.
    for (PrefabName name :
         {PrefabName::BulletPistol,       PrefabName::BulletAk47,          PrefabName::BulletAr15,
          PrefabName::BulletMinigun,      PrefabName::BulletPKM,           PrefabName::BulletPlasma,
          PrefabName::BulletSine,         PrefabName::BulletSniper,        PrefabName::BulletCeilingTurret,
          PrefabName::ShellsCasingPistol, PrefabName::ShellsCasingAK47,    PrefabName::ShellsCasingAR15,
          PrefabName::ShellsCasingPKM,    PrefabName::ShellsCasingShotgun, PrefabName::BloodSpark,
          PrefabName::PlasticSpark,       PrefabName::WoodSpark,           PrefabName::MetalSpark,
          PrefabName::BrickSpark,         PrefabName::SnowSpark,           PrefabName::WaterSplash,
          PrefabName::AcidSplash,         PrefabName::LavaSplash,          PrefabName::Rocket,
          PrefabName::BulletNavalTurret,  PrefabName::BulletJavelin,       PrefabName::RubberBullet,
          PrefabName::BulletSonicGun,     PrefabName::RocketExplosion,     PrefabName::TimeBombExplosion,
          PrefabName::BombExplosion,      PrefabName::BloodSplash,         PrefabName::PlasticSparkLoop,
          PrefabName::WoodSparkLoop,      PrefabName::MetalSparkLoop,      PrefabName::BrickSparkLoop,
          PrefabName::SnowSparkLoop,      PrefabName::LightningExplosion,  PrefabName::Arrow,
          PrefabName::CrossbowArrow,      PrefabName::HwachaArrow,         PrefabName::BulletCandy}) {
        auto prefab = game().prefabMgr->GetPrefab(name);
        // Stops the test at the first missing prefab, because the next line reads its path. The
        // two checks after it let the loop go on.
        ASSERT_TRUE(prefab) << VexaFramework::EnumName(name);
        EXPECT_TRUE(Platform::Template::Validate(prefab->path()).empty()) << VexaFramework::EnumName(name);
        EXPECT_NE(VexaFramework::SimplePool::Spawn(prefab, {0, 40, 0}, 0), nullptr) << VexaFramework::EnumName(name);
    }
    EXPECT_EQ(errors(), 0u);
}

// A gun built into a character shoots with the damage of its owner's row, read at every shot
// without a fallback: every template that carries one names an owner that has a row.
TEST_F(WeaponsContentTest, EveryBuiltInGunNamesAnOwnerWithARow) {
    int guns = 0;
    // A std::function rather than a plain lambda, since the walk calls itself by name.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& path) {
        if (j.is_object()) {
            if (j.value("type", "") == "BaseGunSeparateController") {
                ++guns;
                // An ownerId that is absent, not a string or not a known ObjectID gives an empty
                // id, which fails the expectation below before it is dereferenced.
                auto id = j.contains("ownerId") && j["ownerId"].is_string()
                              ? VexaFramework::ParseEnumIgnoreCase<ObjectID>(j["ownerId"].get<std::string>())
                              : std::nullopt;
                EXPECT_TRUE(id && game().gameDataMgr->FindDataItem(*id))
                    << path << ": ownerId " << j.value("ownerId", "");
            }
            // Goes on into the values of a gun's own object too, so components nested at any depth
            // are reached.
            for (const auto& [k, v] : j.items()) walk(v, path);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, path);
        }
    };
    for (const auto& path : Platform::Resources::List("", {".json"})) {
        // A position of 0 means the path starts with "Animations/"; those files are not searched
        // for guns.
        if (path.rfind("Animations/", 0) == 0) continue;
        std::string text;
        ASSERT_TRUE(Platform::Resources::ReadFile(Platform::Resources::FindFile(path, {".json"}), text)) << path;
        // Parsed with exceptions off and comments allowed. Text that does not parse becomes a
        // discarded value, neither object nor array, and the walk does nothing with it.
        walk(nlohmann::json::parse(text, nullptr, false, true), path);
    }
    EXPECT_GE(guns, 1) << "the test template at least";
}

}  // namespace
