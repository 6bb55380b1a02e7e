/*
 * Checks synthesis as plain data first, then playback on a stepped engine, then loading from files
 * and component fields. A JSON description becomes a clip, a source plays it, and Step moves the
 * clock on which the source's position is measured by 0.02 s at a time, so the expected states
 * follow from counting steps. Pausing, group volumes and voices are reached through static calls
 * rather than through the engine object, which is why tests put such settings back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using nlohmann::json;

namespace {

TEST(SoundSynthTest, SynthesisedSoundsHaveTheExpectedSampleCount) {
    struct Case {
        const char* description;
        int64_t samples;
        int rate;
    };
    // Samples are seconds times rate: 0.25 * 44100 = 11025, and 0.5 * 22050 gives the same count
    // at half the rate. With layers the length comes from the layer that ends last, 0.1 + 0.2 =
    // 0.3 s or 13230 samples, unless the description sets its own duration: 0.05 s cuts the
    // one-second sweep to 2205.
    const Case cases[] = {
        {R"({"type":"tone","frequency":440,"duration":0.25})", 11025, 44100},
        {R"({"rate":22050,"duration":0.5,"type":"noise"})", 11025, 22050},
        {R"({"layers":[{"type":"noise","start":0.1,"duration":0.2},{"type":"click"}]})", 13230, 44100},
        {R"({"duration":0.05,"layers":[{"type":"sweep","wave":"saw","frequency":900,"to":100,"duration":1}]})", 2205,
         44100},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = AudioClip::Synthesise(json::parse(c.description), &error);
        ASSERT_TRUE(clip) << c.description << ": " << error;
        EXPECT_EQ(clip->samples(), c.samples) << c.description;
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(static_cast<int64_t>(clip->pcm().size()), c.samples);
    }
}

TEST(SoundSynthTest, EnvelopesShapeTheStartAndTheEnd) {
    // A square wave has just two levels, so the absolute sample values show the envelope directly.
    // Of the 4410 samples the attack takes the first 441 and the decay the last 882.
    auto clip = AudioClip::Synthesise(
        json::parse(R"({"type":"tone","wave":"square","frequency":100,"duration":0.1,"attack":0.01,"decay":0.02})"));
    ASSERT_TRUE(clip);
    const auto& pcm = clip->pcm();
    EXPECT_EQ(pcm.front(), 0);
    // The last sample lies one step before silence: a linear fall over 882 samples leaves 32767 /
    // 882, about 37, hence the bound of 40.
    EXPECT_LE(std::abs(pcm.back()), 40);
    EXPECT_EQ(std::abs(pcm[2205]), 32767);  // 0.05 s: full level between attack and decay
}

TEST(SoundSynthTest, BadDescriptionsAreRefusedWithAReason) {
    // These are all well-formed JSON, so the refusal has to come from Synthesise and not from the
    // parser. They cover unknown names, values out of range, wrong JSON types, a missing duration
    // and an empty layer list.
    const char* bad[] = {
        R"({"type":"bell","duration":1})",
        R"({"wave":"pulse","duration":1})",
        R"({"frequency":30000,"duration":1})",
        R"({"duration":11})",
        R"({"duration":"long"})",
        R"({"type":"tone"})",
        R"({"layers":{"type":"tone"}})",
        R"({"layers":[]})",
        R"({"duration":1,"attack":-1})",
        R"([1,2])",
    };
    for (const char* d : bad) {
        std::string error;
        EXPECT_FALSE(AudioClip::Synthesise(json::parse(d), &error)) << d;
        EXPECT_FALSE(error.empty()) << d;
    }
}

/// A stepped engine with one source on a half-second clip.
class AudioSourceTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A pause is not tied to the fixture's engine; one left over from elsewhere would hold the
        // clock still and fail the timing checks.
        AudioSystem::ResumeAll();
        go = GameObject::Create("speaker");
        source = go->AddComponent<AudioSource>();
        source->clip = AudioClip::Synthesise(json::parse(R"({"type":"noise","duration":0.5})"));
    }
    void TearDown() override {
        AudioSystem::ResumeAll();
        EngineFixture::TearDown();
    }
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthAndRestartsOnPlay) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->clipLength(), 0.5f);
    Step(20);  // 0.4 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    // Played again at 0.4 s, the clip starts over. Without the restart the next 20 steps would
    // reach 0.8 s, past the 0.5 s end; with it they reach 0.4 s, and 6 more make 0.52 s.
    source->Play();
    Step(20);
    EXPECT_TRUE(source->isPlaying());
    Step(6);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // 2 s is four times the clip length, so only looping can keep the source playing.
    Step(100);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SamplesAreMadeOnFirstPlayOnceForEachDescription) {
    auto a = AudioClip::Synthesise(json::parse(R"({"type":"tone","frequency":300,"duration":0.3})"));
    auto b = AudioClip::Synthesise(json::parse(R"({"type":"tone","frequency":300,"duration":0.3})"));
    auto c = AudioClip::Synthesise(json::parse(R"({"type":"tone","frequency":301,"duration":0.3})"));
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->synthesisPending());
    EXPECT_FLOAT_EQ(a->length(), 0.3f);  // known before the samples are
    ASSERT_TRUE(AudioSystem::IsOpen());
    source->clip = a;
    source->Play();
    EXPECT_FALSE(a->synthesisPending());
    // Both pending flags are read before the pcm() calls below, because pcm() delivers samples
    // without a Play too, as the synthesis tests above rely on. The clip b still counts as pending
    // although its equal has been rendered.
    EXPECT_TRUE(b->synthesisPending());
    EXPECT_EQ(&a->pcm(), &b->pcm());  // the copies of a pooled sound share one rendering
    EXPECT_NE(&a->pcm(), &c->pcm());
    EXPECT_EQ(a->pcm().size(), 13230u);
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeStartsOnEnable) {
    source->Play();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // A Play on an inactive object is dropped.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // The object has been awake since SetUp, so this shows that playOnAwake acts when the source
    // is enabled again, not just at its first Awake.
    source->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->playOnAwake = false;
    // The source is playing at this point; being disabled stops it, and enabling it does not
    // resume the sound once playOnAwake is off.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseAllHoldsTheClockWhileTheGameStandsStill) {
    source->Play();
    Step(10);
    AudioSystem::PauseAll();
    // These 2 s would end the clip four times over if paused time counted. A paused source still
    // reports that it plays, and its position stays at 0.2 s.
    Step(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    AudioSystem::ResumeAll();
    // 0.2 s before the pause and 0.32 s after it make 0.52 s, just past the end.
    Step(16);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimePausedOnAnEarlierEngineDoesNotHoldBackTheNextOne) {
    AudioSystem::PauseAll();
    Step(100);
    AudioSystem::ResumeAll();
    // The old engine is destroyed before the next one is built; a plain assignment would construct
    // the new one first and have two alive at once. The pointers from SetUp belong to the old
    // engine's objects, so source is set anew.
    engine.reset();
    engine = std::make_unique<Engine>();
    source = GameObject::Create("next")->AddComponent<AudioSource>();
    source->clip = AudioClip::Synthesise(json::parse(R"({"type":"noise","duration":0.5})"));
    source->Play();
    Step(10);
    // If the 2 s paused under the first engine were still subtracted, the position would not be
    // 0.2 s after 10 steps.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, SeveralVoicesPlayAtOnceWithGroupVolumes) {
    std::vector<AudioSource*> sources{source};
    for (int i = 0; i < 40; ++i) {  // more than the first channel allocation
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        s->clip = source->clip;
        s->SetGroup("Effects");
        sources.push_back(s);
    }
    source->loop = true;
    for (auto* s : sources) s->Play();
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
    AudioSystem::SetGroupVolume("Effects", 0.5f);
    EXPECT_FLOAT_EQ(AudioSystem::GroupVolume("Effects"), 0.5f);
    // Headless runs play into SDL's dummy driver, so the mixer is open and counts voices.
    ASSERT_TRUE(AudioSystem::IsOpen());
    // The fixture's source and the 40 made here, each with a voice of its own.
    EXPECT_EQ(AudioSystem::PlayingVoices(), 41);
    for (auto* s : sources) s->Stop();
    EXPECT_EQ(AudioSystem::PlayingVoices(), 0);
    // Put back to full volume, so that a later test does not start from the halved group.
    AudioSystem::SetGroupVolume("Effects", 1);
}

// Past the last channel a new sound takes the voice of the oldest sound that ends by itself; the
// loops the game keeps going are taken last, a higher priority keeps its voice, and a source
// whose voice was taken or refused reports that it does not play.
TEST_F(AudioSourceTest, PastTheLastVoiceTheOldestOneShotIsStolenAndStopsPlaying) {
    ASSERT_TRUE(AudioSystem::Open());
    // Long enough that no one-shot runs out while hundreds of sources are being set up; a voice
    // lost here is then lost to stealing.
    auto longClip = AudioClip::Synthesise(json::parse(R"({"type":"noise","duration":5})"));
    std::vector<AudioSource*> all;
    // Each source plays as soon as it is made, so the order of creation is also the order of age
    // that the stealing goes by.
    auto make = [&](bool loop, int priority = 0) {
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        s->clip = longClip;
        s->loop = loop;
        s->priority = priority;
        s->Play();
        all.push_back(s);
        return s;
    };
    auto stopAll = [&] {
        for (auto* s : all) s->Stop();
        // A failing ASSERT leaves just this lambda, and the test goes on after the call.
        ASSERT_EQ(AudioSystem::PlayingVoices(), 0);
    };

    std::vector<AudioSource*> loops, shots;
    // The loops are started first and are therefore older than every one-shot. That separates
    // "oldest one-shot" from plain "oldest": the 257th sound must pass over 128 older loops to
    // reach shots[0].
    for (int i = 0; i < 128; ++i) loops.push_back(make(true));  // saws, flames, lasers
    for (int i = 0; i < 128; ++i) shots.push_back(make(false));
    ASSERT_EQ(AudioSystem::PlayingVoices(), 256);
    auto* late = make(false);
    EXPECT_TRUE(late->isPlaying());
    EXPECT_FALSE(shots[0]->isPlaying()) << "the oldest one-shot gave up its voice";
    EXPECT_TRUE(shots[1]->isPlaying());
    for (auto* l : loops) EXPECT_TRUE(l->isPlaying());
    EXPECT_EQ(AudioSystem::PlayingVoices(), 256);
    // Replaying makes shots[0] the youngest voice, which leaves shots[1] as the oldest one-shot.
    shots[0]->Play();  // played again it takes the next oldest one-shot
    EXPECT_TRUE(shots[0]->isPlaying());
    EXPECT_FALSE(shots[1]->isPlaying());
    stopAll();

    loops.clear();
    for (int i = 0; i < 256; ++i) loops.push_back(make(true));
    make(false);
    EXPECT_FALSE(loops[0]->isPlaying()) << "only loops left: the oldest goes";
    EXPECT_TRUE(loops[1]->isPlaying());
    stopAll();

    for (int i = 0; i < 256; ++i) make(true, 10);  // music and ambience above the effects
    // Created after the 256 loops, so the single warning counted is the one for the refused sound.
    LogCounter log;
    auto* refused = make(false);
    EXPECT_FALSE(refused->isPlaying()) << "every voice outranks it";
    EXPECT_EQ(log.warnings(), 1u);
    auto* equal = make(false, 10);
    EXPECT_TRUE(equal->isPlaying());
    // The list is not cleared between the rounds. This round added 256 loops, the refused source
    // and the equal one, 258 in all, so this index is the first loop of the round.
    EXPECT_FALSE(all[all.size() - 258]->isPlaying()) << "the oldest of its rank gave way";
    stopAll();
}

TEST_F(AudioSourceTest, ClipsFromSoundFilesAndTemplateFields) {
    namespace fs = std::filesystem;
    const fs::path oldRoot = Resources::Root();
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("ragdoll-audio-" + std::to_string(::getpid()));
    fs::create_directories(root / "Sounds");
    {
        // 0.1 s of silence, mono 16-bit at 22050 Hz.
        std::vector<int16_t> pcm(2205, 0);
        // The stream closes at the end of this block, which flushes the file before anything loads
        // it. The numbers are written in the byte order of the host, and WAV expects
        // little-endian.
        std::ofstream wav(root / "Sounds" / "beep.wav", std::ios::binary);
        auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        // The RIFF size leaves out the first 8 bytes: 36 bytes of remaining header plus 2205
        // samples of 2 bytes.
        u32(36 + 4410);
        wav << "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        wav << "data";
        u32(4410);
        wav.write(reinterpret_cast<const char*>(pcm.data()), 4410);
        std::ofstream(root / "Sounds" / "zap.sfx.json")
            << R"({"type":"sweep","frequency":800,"to":200,"duration":0.2})";
        std::ofstream(root / "Sounds" / "broken.wav") << "not a sound";
    }
    Resources::SetRoot(root);
    // Clears what was cached under the old root, so the loads below read the new directory.
    Resources::ClearCache();

    auto beep = Resources::Load<AudioClip>("Sounds/beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length(), 0.1f, 1e-3f);
    auto zap = Resources::Load<AudioClip>("Sounds/zap");
    ASSERT_TRUE(zap);
    EXPECT_EQ(zap->samples(), 8820);
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/broken"));

    std::string error;
    EXPECT_TRUE(ComponentRegistry::ReadFields(
        *source, json::parse(R"({"clip":"Sounds/zap","volume":0.5,"loop":true,"playOnAwake":false})"), &error))
        << error;
    // The same clip object as loaded above, not a second copy made from the file.
    EXPECT_EQ(source->clip, zap);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(ComponentRegistry::WriteFields(*source)["clip"], "Sounds/zap");
    // The clip field takes either a resource path or an inline description; 0.01 s at 44100 Hz
    // makes 441 samples. A path that finds nothing fails the whole read.
    EXPECT_TRUE(
        ComponentRegistry::ReadFields(*source, json::parse(R"({"clip":{"type":"click","duration":0.01}})"), &error));
    EXPECT_EQ(source->clip->samples(), 441);
    EXPECT_FALSE(ComponentRegistry::ReadFields(*source, json::parse(R"({"clip":"Sounds/none"})"), &error));

    Resources::SetRoot(oldRoot);
    Resources::ClearCache();
    fs::remove_all(root);
}

}  // namespace
