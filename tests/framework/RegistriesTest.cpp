/*
 * Boots as far as GameMgr and checks its registries of templates, sprites and sounds. Start-up
 * records template paths, and a template is looked for only when it is requested. Lookups keep two
 * failures apart: a key that was never registered throws std::invalid_argument, while a registered
 * key whose asset is missing gives null.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/AudioMgr.h"
#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/SpriteMgr.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/GameFixture.h"

using namespace VexaFramework;

namespace {

class RegistriesTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in SetUp skips the test body, so game() is not dereferenced without an
        // instance.
        ASSERT_TRUE(BootToGameMgr());
    }
    GameMgr& game() { return *GameMgr::instance; }
};

TEST_F(RegistriesTest, TemplatesByKeyWithTheirEnumerationAndMissingOnesReportedOnce) {
    PrefabsMgr& prefabs = *game().prefabMgr;
    // PrefabKey lets several enumerations share one dictionary; mod templates have their own,
    // keyed by ObjectID directly.
    EXPECT_EQ(prefabs.dictPrefabs.at(PrefabKey(MapName::Map1)).resoucePath, "Maps/map1");
    EXPECT_EQ(prefabs.dictPrefabs.at(PrefabKey(PrefabName::BaseCube)).resoucePath, "Other/BaseCube");
    EXPECT_EQ(prefabs.dictModPrefabs.at(ObjectID::Shotgun).resoucePath, "ModTemplate/templateModShotgun");
    EXPECT_EQ(errors(), 0u);  // nothing is read at start-up
    EXPECT_THROW(prefabs.GetPrefab(PrefabName::BulletSmallGun), std::invalid_argument);
    EXPECT_THROW(prefabs.GetModTemplatePrefab(ObjectID::Knife), std::invalid_argument);
    // Counts from here on: two failed requests for the same key log one error.
    Platform::LogCounter log;
    EXPECT_EQ(prefabs.GetPrefab(PrefabName::BaseCube), nullptr);  // not built yet
    EXPECT_EQ(prefabs.GetPrefab(PrefabName::BaseCube), nullptr);
    EXPECT_EQ(log.errors(), 1u);
}

TEST_F(RegistriesTest, EveryItemRowIsRegisteredAndTwiceIsAnError) {
    PrefabsMgr& prefabs = *game().prefabMgr;
    for (auto& row : game().gameDataMgr->dataWeapons) EXPECT_EQ(prefabs.dictPrefabs.count(PrefabKey(row.id)), 1u);
    // Booting has already filled the dictionaries, so a second Init meets keys that exist and
    // throws instead of replacing them.
    EXPECT_THROW(prefabs.Init(), std::invalid_argument);
}

TEST_F(RegistriesTest, SpritesAreCachedEvenWhenMissing) {
    SpriteMgr& sprites = *game().spriteMgr;
    EXPECT_EQ(sprites.GetSprite(TeamLivingType::Green), nullptr);
    // The null result is stored too, so a missing sprite still gets its entry.
    EXPECT_EQ(sprites.dictSprites.count(SpriteKey(TeamLivingType::Green)), 1u);
    EXPECT_THROW(sprites.GetSprite(TeamLivingType::None), std::invalid_argument);
}

TEST_F(RegistriesTest, SoundsRestartOnTheSharedSourceOrOverlapOnPooledCopies) {
    AudioMgr& audio = *game().audioMgr;
    ASSERT_EQ(audio.dictAudiosource.size(), 12u);
    for (auto& [id, source] : audio.dictAudiosource) {
        ASSERT_TRUE(source) << EnumName(id);
        EXPECT_GT(source->clipLength(), 0) << EnumName(id);
        EXPECT_FALSE(source->gameObject()->activeSelf());
    }
    Platform::AudioSource* wall = audio.dictAudiosource[SoundID::WallBreak].Get();
    // With true, both calls use the one shared source, which PlaySound has to activate since
    // sources start inactive.
    audio.PlaySound(SoundID::WallBreak, true);
    audio.PlaySound(SoundID::WallBreak, true);
    EXPECT_TRUE(wall->gameObject()->activeSelf());
    EXPECT_TRUE(wall->isPlaying());
    Platform::GameObject* shared = audio.dictAudiosource[SoundID::BombExplosion]->gameObject();
    // With false, each call spawns a pooled copy, and the shared object serves as the key of that
    // pool. The copy must be read before the next call, which replaces it as the last active one.
    audio.PlaySound(SoundID::BombExplosion, false);
    Platform::GameObject* first = SimplePool::GetLastActiveobj(shared);
    audio.PlaySound(SoundID::BombExplosion, false);
    Platform::GameObject* second = SimplePool::GetLastActiveobj(shared);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->GetComponent<Platform::AudioSource>()->isPlaying());
    float length = audio.dictAudiosource[SoundID::BombExplosion]->clipLength();
    // The cast drops a part frame; three extra frames make sure that both clips have ended and
    // their copies are switched off.
    Frames(static_cast<int>(length / kFrame) + 3);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
