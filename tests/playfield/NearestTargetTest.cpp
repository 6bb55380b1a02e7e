/*
 * Checks how the playfield picks the nearest living object or human for an asker. Each test adds
 * fakes to the field's livingObjects list, then runs searches that differ in radius, exclusion,
 * team, facing or whether the dead count. The asker stays at the origin, so a fake's coordinates
 * give its distance directly. The order of the Living calls matters as well, because it is the
 * list order that settles ties.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "tests/playfield/PlayfieldFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Transform;
using Testing::FakeCreature;
using Testing::FakeHuman;

namespace {

class NearestTargetTest : public Testing::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        asker = GameObject::Create("asker")->transform();
    }
    template <class T = FakeHuman>
    T* Living(float x, float y = 0, TeamLivingType team = TeamLivingType::None, bool died = false) {
        T* t = MakeLiving<T>({x, y});
        t->team = team;
        t->died = died;
        // The searches read this list. The asker is not added to it, so it cannot turn up as its
        // own target.
        field().livingObjects.push_back(t->gameObject());
        return t;
    }
    Transform* asker = nullptr;
};

TEST_F(NearestTargetTest, RadiusIsInclusiveAndTheLaterOfEqualDistancesWins) {
    FakeHuman* left = Living(-2);
    FakeHuman* right = Living(2);
    Living(2.01f);
    // Both fakes at distance 2 qualify and the one added last wins; the third, at 2.01, is just
    // out of range.
    EXPECT_EQ(field().FindNearestLiveObject(asker, 2, nullptr, true, false), right->transform());
    EXPECT_EQ(field().FindNearestLiveObject(asker, 1.99f, nullptr, true, false), nullptr);
    EXPECT_EQ(field().FindNearestLiveObject(asker, 2, right->gameObject(), true, false), left->transform());
    // The excluded-layer form skips what sits on that layer.
    right->gameObject()->SetLayer(Platform::Layers::NameToLayer("Human3"));
    EXPECT_EQ(field().FindNearestLiveObject(asker, 2, Platform::Layers::NameToLayer("Human3"), true, false),
              left->transform());
}

TEST_F(NearestTargetTest, TeamsSpareTheirOwnSideAndNoTeamAttacksEveryone) {
    FakeHuman* none = Living(3, 0, TeamLivingType::None);
    FakeHuman* green = Living(2, 0, TeamLivingType::Green);
    FakeHuman* red = Living(1, 0, TeamLivingType::Red);
    struct Case {
        TeamLivingType asker;
        Transform* expected;
    };
    // Red passes over its own side at 1 and takes green at 2. Yellow has no ally here, so like
    // None it gets the closest fake, red at 1.
    for (Case c : {Case{TeamLivingType::Red, green->transform()}, Case{TeamLivingType::Green, red->transform()},
                   Case{TeamLivingType::None, red->transform()}, Case{TeamLivingType::Yellow, red->transform()}}) {
        EXPECT_EQ(field().FindNearestLiveObject(asker, 10, nullptr, c.asker, true), c.expected)
            << VexaFramework::EnumName(c.asker);
    }
    // A red asker finds the side-less one once the green one is gone from range.
    EXPECT_EQ(field().FindNearestLiveObject(asker, 10, green->gameObject(), TeamLivingType::Red, true),
              none->transform());
}

TEST_F(NearestTargetTest, FacingIsStrictlyInFrontAndFollowsTheAskersMirroring) {
    FakeHuman* behind = Living(-1);
    // At distance 1 it is closer than the one ahead at 1.5 and ties with the one behind, so
    // counting it as in front would change the results below.
    Living(0, 1);  // level with the asker: never in front
    FakeHuman* ahead = Living(1.5f);
    EXPECT_EQ(field().FindNearestLiveObject(asker, 5, nullptr, true, true), ahead->transform());
    asker->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(field().FindNearestLiveObject(asker, 5, nullptr, true, true), behind->transform());
    behind->died = true;
    EXPECT_EQ(field().FindNearestLiveObject(asker, 5, nullptr, true, true), nullptr);
    // With the flag off the dead count again, so the same fake is found.
    EXPECT_EQ(field().FindNearestLiveObject(asker, 5, nullptr, false, true), behind->transform());
}

TEST_F(NearestTargetTest, HumanSearchesSkipCreaturesAndPreferTheLiving) {
    FakeHuman* deadNear = Living(1, 0, TeamLivingType::None, true);
    Living<FakeCreature>(0.5f);
    EXPECT_EQ(field().FindNearestHuman(asker, 3), deadNear->transform());
    FakeHuman* aliveFar = Living(2);
    // A living human at 2 beats the dead one at 1, which was returned only while no living one was
    // in range.
    EXPECT_EQ(field().FindNearestHuman(asker, 3), aliveFar->transform());
    EXPECT_EQ(field().FindNearestHumanLive(asker, 3, nullptr, TeamLivingType::None), aliveFar->transform());
    EXPECT_EQ(field().FindNearestHumanLive(asker, 1.5f, nullptr, TeamLivingType::None), nullptr);
    EXPECT_EQ(field().FindNearestHuman(asker, 0.4f), nullptr);
}

TEST_F(NearestTargetTest, DestroyedEntriesAreNeverReturned) {
    FakeHuman* near = Living(1);
    FakeHuman* far = Living(2);
    Platform::Engine::Get().Destroy(near->gameObject());
    // Asked to go, it no longer counts, even before the end of the frame.
    EXPECT_EQ(field().FindNearestLiveObject(asker, 5, nullptr, true, false), far->transform());
    Frames(1);
    EXPECT_EQ(field().FindNearestHuman(asker, 5), far->transform());
    // The destroyed object's entry stays in the list, so searches have to skip stale entries
    // themselves.
    EXPECT_EQ(field().livingObjects.size(), 2u);
}

}  // namespace
