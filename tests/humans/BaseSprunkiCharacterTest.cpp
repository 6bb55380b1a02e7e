#include <gtest/gtest.h>

#include <string>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "humans/BaseSprunkiCharacter.h"
#include "platform/assets/Instantiator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

class BaseSprunkiCharacterTest : public Testing::HumanFixture {
protected:
    BaseSprunkiCharacter* Drop(ObjectID id = ObjectID::Sprunki1) {
        const std::string path = game->gameDataMgr->GetDataItem(id).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{0, 1.62f, 0}, 0);
        if (!g) return nullptr;
        auto* s = g->GetComponent<BaseSprunkiCharacter>();
        s->SetInitLayer(10);
        s->EndDrag();
        return s;
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        HumanFixture::TearDown();
    }
};

// Every beat character is built with its clips, its mode and its notes; the clips of 1 to 15
// last one 4.818 s period and those of 16 to 20 one 6.856 s period.
TEST_F(BaseSprunkiCharacterTest, EveryBeatCharacterHasItsClipsModeAndNotes) {
    for (int i = 1; i <= 20; ++i) {
        const auto id = static_cast<ObjectID>(static_cast<int>(ObjectID::Sprunki1) + i - 1);
        SCOPED_TRACE(VexaFramework::EnumName(id));
        LogCounter log;
        BaseSprunkiCharacter* s = Drop(id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(log.errors() + log.warnings(), 0u);
        EXPECT_EQ(s->characterType, id);
        EXPECT_EQ(s->modeBeat, i <= 15 ? ModeBeat::Sprunki : ModeBeat::HorrorSprunki);
        ASSERT_GE(s->clipBeats.size(), 2u);
        for (auto& clip : s->clipBeats)
            EXPECT_NEAR(clip->length(), VexaFramework::GameConfig::TimeLoopModeBeats.at(s->modeBeat), 0.01f);
        EXPECT_TRUE(s->soundPlayBeat && s->musicParticle);
        EXPECT_FALSE(s->isPlayingBeat);
        EXPECT_FLOAT_EQ(s->scaleForceWalk, 1.6f);
        engine->Destroy(s->gameObject());
        Step(1);
    }
}

// A walk plays the clips in turn, one per period, from the first at every start; slow motion
// stretches the period. Stopping the walk, or death, stops the beat.
TEST_F(BaseSprunkiCharacterTest, AWalkPlaysTheClipsOnePerPeriodFromTheFirst) {
    BaseSprunkiCharacter* s = Drop();
    ASSERT_NE(s, nullptr);
    s->RunAnimWalk();
    EXPECT_TRUE(s->isPlayingBeat);
    EXPECT_EQ(s->currentIndexBeat, 0);
    EXPECT_TRUE(s->musicParticle->isPlaying());
    Seconds(4.7f);
    EXPECT_EQ(s->currentIndexBeat, 0);
    Seconds(0.2f);
    EXPECT_EQ(s->currentIndexBeat, 1);
    EXPECT_EQ(s->soundPlayBeat->clip, s->clipBeats[1]);
    s->RunAnimWalk();  // a new walk starts again from the first clip
    EXPECT_EQ(s->currentIndexBeat, 0);
    EXPECT_EQ(s->soundPlayBeat->clip, s->clipBeats[0]);
    Time::SetTimeScale(0.5f);
    Seconds(9.5f);
    EXPECT_EQ(s->currentIndexBeat, 0) << "slow motion stretches the period";
    Seconds(0.3f);
    EXPECT_EQ(s->currentIndexBeat, 1);
    Seconds(9.7f);
    EXPECT_EQ(s->currentIndexBeat, 0) << "back to the first after the last";
    Time::SetTimeScale(1);
    s->CleanAnim();
    EXPECT_FALSE(s->isPlayingBeat);
    Seconds(5);
    EXPECT_EQ(s->currentIndexBeat, 0) << "no clip changes after the stop";
    s->RunAnimWalk();
    s->Dead();
    EXPECT_FALSE(s->isPlayingBeat);
    s->HandHoldingHandle();
    EXPECT_FALSE(s->isPlayingBeat) << "a dead character never starts the beat";
}

// Held by the finger: a standing character plays only while held; a walking one keeps its
// running beat through the grab and the release.
TEST_F(BaseSprunkiCharacterTest, AGrabPlaysTheBeatOnlyWhileHeldUnlessItWalks) {
    BaseSprunkiCharacter* s = Drop();
    ASSERT_NE(s, nullptr);
    s->HandHoldingHandle();
    EXPECT_TRUE(s->isPlayingBeat);
    s->HandDropHandle();
    EXPECT_FALSE(s->isPlayingBeat);
    s->RunAnimWalk();
    Seconds(5);
    ASSERT_EQ(s->currentIndexBeat, 1);
    s->HandHoldingHandle();
    EXPECT_EQ(s->currentIndexBeat, 1) << "no restart";
    s->HandDropHandle();
    EXPECT_TRUE(s->isPlayingBeat);
    EXPECT_EQ(s->currentIndexBeat, 1);
}

}  // namespace
