/*
 * Stands in for living things with plain fields: a test sets what the getters report and
 * afterwards reads what the calls left behind. Nothing is simulated, so death and layers change
 * only through the setters or the test itself.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "playfield/IHumanController.h"
#include "playfield/ILiveObject.h"

namespace Testing {

/// A ragdoll root as the play field sees it: a living thing with a human controller.
class FakeHuman : public Platform::Behaviour, public Tumbleworks::IHumanController, public Tumbleworks::ILiveObject {
public:
    bool died = false;
    TeamLivingType team = TeamLivingType::None;
    int initLayer = 0;
    // Counted apart, so a test can check that each drag begun was also ended.
    int beginDrags = 0, endDrags = 0;
    bool holdingWeapon = false;

    int GetInitLayer() const override { return initLayer; }
    void BeginDrag() override { ++beginDrags; }
    bool IsHoldingWeapon() const override { return holdingWeapon; }

    bool IsDied() override { return died; }
    TeamLivingType GetTeamType() override { return team; }
    void EndDrag() override { ++endDrags; }
    void SetInitLayer(int layer) override { initLayer = layer; }
    // Returns the transform's own position, not a random one, which keeps expected positions
    // exact.
    Platform::Vector3 GetRandomPosBody() override { return transform()->position(); }
    void LostControll(float) override {}
    // Only raises the flag that IsDied reports; the object stays in place.
    void Dead() override { died = true; }
};

/// A living thing without a human controller (a creature).
class FakeCreature : public Platform::Behaviour, public Tumbleworks::ILiveObject {
public:
    bool died = false;
    TeamLivingType team = TeamLivingType::None;
    int initLayer = 0;

    bool IsDied() override { return died; }
    TeamLivingType GetTeamType() override { return team; }
    void EndDrag() override {}
    // No getter exists here, so tests read initLayer directly.
    void SetInitLayer(int layer) override { initLayer = layer; }
    Platform::Vector3 GetRandomPosBody() override { return transform()->position(); }
    void LostControll(float) override {}
    void Dead() override { died = true; }
};

}  // namespace Testing
