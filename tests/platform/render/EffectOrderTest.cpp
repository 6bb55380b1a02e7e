#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

/// Stands in for the tweens: in their phase, last of all, it moves both objects every frame.
struct TweenPhase : FrameSystem {
    GameObject *animated = nullptr, *emitter = nullptr;
    int Priority() const override { return INT_MAX; }
    void OnTweens() override {
        animated->transform()->SetLocalPosition({100, 0, 0});
        emitter->transform()->SetPosition({5, 3, 0});
    }
};

/// What a LateUpdate sees of this frame's effects.
struct LateProbe : Behaviour {
    GameObject* animated = nullptr;
    ParticleSystem* particles = nullptr;
    float x = 0;
    int count = 0;
    void LateUpdate() override {
        x = animated->transform()->localPosition().x;
        count = particles->particleCount();
    }
};

using FrameOrderTest = Testing::EngineFixture;

// Animators and particles run after the tweens and before LateUpdate: a clip wins over a tween on
// the same property, and a particle is born where a tween moved its emitter this frame.
TEST_F(FrameOrderTest, AnimatorsAndParticlesRunAfterTheTweensAndBeforeLateUpdate) {
    auto* animated = GameObject::Create("Toast");
    auto* animator = animated->AddComponent<Animator>();
    std::string error;
    auto slide = AnimationClip::FromJson(
        nlohmann::json::parse(R"({"length": 1, "curves": [{"property": "position.x", "keys": [[0, 0], [1, 1]]}]})"),
        &error);
    ASSERT_TRUE(slide) << error;
    animator->AddState("Slide", slide);

    auto* emitter = GameObject::Create("Muzzle");
    emitter->SetActive(false);
    auto* particles = emitter->AddComponent<ParticleSystem>();
    ASSERT_TRUE(ComponentRegistry::ReadFields(*particles,
                                              {{"rateOverTime", 0},
                                               {"startSpeed", 0},
                                               {"radius", 0},
                                               {"simulationSpace", "World"},
                                               {"bursts", {{{"time", 0}, {"count", 1}}}}},
                                              &error))
        << error;
    emitter->SetActive(true);

    TweenPhase tweens;
    tweens.animated = animated;
    tweens.emitter = emitter;
    engine->AddSystem(&tweens);
    auto* late = GameObject::Create("Late")->AddComponent<LateProbe>();
    late->animated = animated;
    late->particles = particles;

    Step(1, 0.02f);
    EXPECT_NEAR(animated->transform()->localPosition().x, 0.02f, 1e-4f) << "the clip wrote after the tween";
    EXPECT_NEAR(late->x, 0.02f, 1e-4f);
    ASSERT_EQ(particles->particleCount(), 1);
    EXPECT_EQ(late->count, 1);
    EXPECT_NEAR(particles->particles()[0].position.x, 5.0f, 1e-4f) << "born where the tween put the emitter";
    EXPECT_NEAR(particles->particles()[0].position.y, 3.0f, 1e-4f);
    engine->RemoveSystem(&tweens);
}

}  // namespace
