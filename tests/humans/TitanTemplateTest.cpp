/*
 * Checks that the prefab of every titan in a fixed table is complete and can stand. Titans()
 * supplies the ids and child paths, Path() resolves each path against the instantiated object, and
 * the one test takes each row through validation, instantiation, a drop on layer 10 and 500 steps
 * of standing. The rows share one scene, so each titan is destroyed before the next is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameDataMgr.h"
#include "framework/TransformExtension.h"
#include "humans/BaseBodyPartController.h"
#include "humans/BodyPartTitanMan.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace {

/// An offered titan and the children its own code looks up.
struct TitanCase {
    ObjectID id;
    // Slash-separated names that Path() resolves; a single name may sit at any depth below the
    // root.
    std::vector<std::string> children;
};

const std::vector<TitanCase>& Titans() {
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    static const std::vector<TitanCase> titans = {
        {ObjectID::TitanCameraMan,
         {"MiddleBody/LaserFront/laser", "laser/contain", "laser/particleEnd", "laser/particleHead", "HandFront/Hammer",
          "Hammer/head"}},
        {ObjectID::TitanTiviMan, {"lightTV", "HandFront/violetSword", "HandBack/violetSword"}},
        {ObjectID::TitanChainsawRex, {"sawHead/saw", "HandFront/sawHandFront", "HandBack/sawHandBack"}},
        {ObjectID::TitanClockMan,
         {"gunHandFront/pointSpawnBullet", "gunHandBack/pointSpawnShells", "gunHandFront/MuzzleParticle"}},
        {ObjectID::TitanFanMan, {"gunFront/pointSpawnBullet", "gunFront/MuzzleParticle", "engine"}},
        {ObjectID::TitanSpeakerMan, {"ParticleEngine", "gunHandFront/pointSpawnBullet", "gunHandBack/MuzzleParticle"}},
        {ObjectID::TitanGunMan,
         {"gunnose/pointSpawnBullet", "gunnose/MuzzleParticle", "glow1", "glow4", "glowParent1", "glowParent4"}},
    };
    return titans;
}

class TitanTemplateTest : public Testing::HumanFixture {};

/// The child at a path of names, the first searched anywhere below the root.
Transform* Path(Transform* root, const std::string& path) {
    Transform* at = root;
    size_t start = 0;
    bool first = true;
    // A name that isn't found leaves a null here, which ends the walk and is returned as the
    // failure.
    while (at && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // For "laser/contain", "laser" is looked up recursively from the root, then "contain"
        // through Find on that result.
        at = first ? TransformExtension::FindTransformRecursive(at, name) : at->Find(name);
        first = false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at;
}

// Each offered titan: a sound template, dropped without a complaint, its parts of the titan
// metal at 1.6 times the human's size, the children its weapons need, and it stands for ten
// seconds.
TEST_F(TitanTemplateTest, EveryOfferedTitanIsCompleteAndStands) {
    for (const TitanCase& c : Titans()) {
        SCOPED_TRACE(EnumName(c.id));
        const GameDataMgr::DataItem& row = game->gameDataMgr->GetDataItem(c.id);
        // A row that is hidden doesn't count as offered.
        EXPECT_FALSE(row.isHideItem);
        auto problems = Template::Validate(row.prefabPath);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].ToString());
        LogCounter log;
        GameObject* g = Instantiator::Instantiate(row.prefabPath, Vector3{0, 0, 0}, 0);
        ASSERT_NE(g, nullptr);
        EXPECT_NEAR(g->transform()->localScale().x, 1.6f, 1e-4f);
        // The height follows the prefab's own scale: at 1.6 the root starts at 1.62 * 1.6 = 2.592.
        g->transform()->SetPosition({0, 1.62f * g->transform()->localScale().y, 0});
        auto* h = g->GetComponent<HumanController>();
        ASSERT_NE(h, nullptr);
        h->SetInitLayer(10);
        h->EndDrag();
        Step(1);
        // The drop must log neither errors nor warnings; the check after the ten seconds looks at
        // errors alone.
        EXPECT_EQ(log.errors() + log.warnings(), 0u);
        EXPECT_EQ(h->characterType, c.id);
        EXPECT_EQ(h->bodyMaterial, MaterialType::Metal);
        EXPECT_EQ(h->bodyParts.size(), 14u);
        // The cast gives null for a part of another class, which fails the check.
        for (auto& part : h->bodyParts) EXPECT_TRUE(dynamic_cast<BodyPartTitanMan*>(part.Get()));
        for (const std::string& path : c.children) EXPECT_TRUE(Path(g->transform(), path)) << path;
        BaseBodyPartController* hips = h->trLowerBody.Get();
        // 500 steps of 0.02 s make the ten seconds.
        for (int i = 0; i < 500; ++i) {
            Step(1);
            // Standing means the root stays above the lower body after every step. The assert
            // leaves the whole test at the first fall, so later rows aren't run.
            ASSERT_GT(h->transform()->position().y, hips->transform()->position().y) << "after " << i * 0.02f << " s";
        }
        EXPECT_TRUE(h->IsOnGround());
        EXPECT_FALSE(h->isDied);
        EXPECT_EQ(log.errors(), 0u);
        engine->Destroy(g);
        // Runs a step after the destroy, before the next titan is dropped at the same spot.
        Step(1);
    }
}

}  // namespace
