#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/DataMobFile.h"
#include "framework/DataModPart.h"
#include "humans/BaseBodyPartController.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using Vector2Int = BaseBodyPartController::Vector2Int;

namespace {

constexpr Color kSkin{0.5f, 0.5f, 0.5f, 1};

/// Body parts on their own (no human), each with an opaque picture of a given size.
class BodyPartTextureTest : public Testing::HumanFixture {
protected:
    template <class T = BaseBodyPartController>
    T* MakePart(const std::string& name, int w, int h, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        auto tex = std::make_shared<Texture>(w, h);
        tex->Fill(kSkin);
        g->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(tex, {}, pivot);
        T* part = g->AddComponent<T>();
        g->SetActive(true);
        return part;
    }
    static int CountAlphaBelow(const Texture& t, float alpha) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.GetPixel(x, y).a < alpha) ++n;
        return n;
    }
};

/// Records what its own spot painting hands the worn piece.
class RecordingArmor : public ClothesPartController {
public:
    std::vector<float> hardness;
    void ApplyEffectToTexture(Vector2, Color, int, float h) override { hardness.push_back(h); }
};

/// Records every health change a fill makes.
class HealthRecordingPart : public BaseBodyPartController {
public:
    using BaseBodyPartController::Health;
    std::vector<float> changes;
    void Health(float value) override {
        float before = currentHealth;
        BaseBodyPartController::Health(value);
        changes.push_back(currentHealth - before);
    }
};

// Local points map to pixels at 100 per unit around the pivot with halves to even, and a world
// point on a flipped, turned and scaled part maps through the part's whole transform.
TEST_F(BodyPartTextureTest, MappingRoundsHalvesToEvenThroughTheWholeTransform) {
    BaseBodyPartController* part = MakePart("part", 20, 30, {0.5f, 0.5f});
    ASSERT_EQ(part->pivotMatrixTexture, (Vector2Int{10, 15}));
    // 2.5 and 3.5 pixels from the pivot: to the even neighbour.
    EXPECT_EQ(part->GetLocalPosInMatrix({0.025f, 0.035f}), (Vector2Int{12, 19}));
    EXPECT_EQ(part->GetLocalPosInMatrix({-0.025f, -0.035f}), (Vector2Int{8, 11}));
    // Clamped into the texture.
    EXPECT_EQ(part->GetLocalPosInMatrix({5, -5}), (Vector2Int{19, 0}));

    Transform* t = part->transform();
    t->SetPosition({1.5f, -0.75f, 0});
    t->SetLocalRotationZ(90);
    t->SetLocalScale({-2, 2, 1});
    struct Case {
        Vector2 local;
        Vector2Int pixel;
    };
    const Case cases[] = {{{0.0262f, -0.0371f}, {13, 11}}, {{-0.0749f, 0.1012f}, {3, 25}}, {{0, 0}, {10, 15}}};
    for (const Case& c : cases) {
        Vector3 w = t->TransformPoint({c.local.x, c.local.y, 0});
        EXPECT_EQ(part->GetWorldPosInMatrix({w.x, w.y}), c.pixel);
        Vector2 back = part->GetWorldPosFromMatrix(c.pixel);
        Vector3 expected = t->TransformPoint({(c.pixel.x - 10) / 100.0f, (c.pixel.y - 15) / 100.0f, 0});
        EXPECT_NEAR(back.x, expected.x, 1e-5);
        EXPECT_NEAR(back.y, expected.y, 1e-5);
    }
    // Off the picture: clamped.
    Vector3 far = t->TransformPoint({3, 3, 0});
    EXPECT_EQ(part->GetWorldPosInMatrix({far.x, far.y}), (Vector2Int{19, 29}));
}

// The spot table: soft spots punch a centre of N((h - 0.4) r) and tint the ring; hard spots
// punch the centre and fray half the ring; holes stay holes; worn armour gets half the hardness.
TEST_F(BodyPartTextureTest, SpotsPunchAndTintByHardness) {
    struct Case {
        float hardness;
        int radius;
        int inner;  // every pixel closer than this is punched
        bool frayed;
    };
    const Case cases[] = {{0.9f, 4, 2, false}, {0.2f, 4, 0, false}, {1.0f, 6, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardness);
        Random::Seed(3);
        BaseBodyPartController* part = MakePart("part", 21, 21);
        Texture& tex = *part->textureSprite;
        part->ApplyEffectToTexture({0, 0}, Color{1, 0, 0, 1}, c.radius, c.hardness);
        int punchedInside = 0, insideCount = 0, ringPunched = 0, ringCount = 0, tinted = 0, nearCount = 0;
        for (int i = -10; i <= 10; ++i)
            for (int j = -10; j <= 10; ++j) {
                Color px = tex.GetPixel(10 + i, 10 + j);
                float d = std::sqrt(static_cast<float>(i * i + j * j));
                if (d > c.radius) {
                    EXPECT_EQ(px, tex.GetPixel(0, 0)) << "outside the radius at " << i << "," << j;
                    continue;
                }
                if (d < c.inner) {
                    ++insideCount;
                    punchedInside += px.a == 0;
                } else {
                    ++ringCount;
                    ringPunched += px.a == 0;
                    // Near the rim the tint fades to a random trace.
                    if (d <= 0.75f * c.radius) {
                        ++nearCount;
                        tinted += px.a > 0 && px.r > kSkin.r + 0.01f;
                    }
                }
            }
        EXPECT_EQ(punchedInside, insideCount);
        if (c.frayed) {
            EXPECT_EQ(tinted, 0);
            EXPECT_GT(ringPunched, ringCount / 4);
            EXPECT_LT(ringPunched, ringCount * 3 / 4);
        } else {
            EXPECT_EQ(ringPunched, 0);
            EXPECT_EQ(tinted, nearCount) << "the ring takes the colour";
        }
        Engine::Get().Destroy(part->gameObject());
    }
    // A soft spot of hardness 0.2 punches nothing: N(-0.8) is negative.
    EXPECT_EQ(static_cast<int>(Invariant::RoundHalfEven((0.2f - 0.4f) * 4)), -1);
}

TEST_F(BodyPartTextureTest, HolesStayHolesAndArmourTakesHalfTheHardness) {
    BaseBodyPartController* part = MakePart("part", 5, 5);
    // Float pixels, so that exactly 0.1 is what the test says.
    auto tex = std::make_shared<Texture>(5, 5, TextureFormat::RGBAFloat);
    tex->Fill({0.5f, 0.5f, 0.5f, 0.1f});
    tex->SetPixel(3, 2, {0.5f, 0.5f, 0.5f, 0.11f});
    part->textureSprite = tex;
    auto* armor = part->gameObject()->AddComponent<RecordingArmor>();
    part->armor = armor;
    part->ApplyEffectToTexture({0, 0}, Color{0, 0, 0, 1}, 2, 0.2f);  // the centre pixel (2, 2)
    EXPECT_EQ(tex->GetPixel(2, 2), (Color{0.5f, 0.5f, 0.5f, 0.1f})) << "alpha 0.1 is a hole";
    EXPECT_NE(tex->GetPixel(3, 2), (Color{0.5f, 0.5f, 0.5f, 0.11f})) << "alpha 0.11 is painted";
    ASSERT_EQ(armor->hardness.size(), 1u);
    EXPECT_FLOAT_EQ(armor->hardness[0], 0.1f);
}

TEST_F(BodyPartTextureTest, ClearedMeansNoPixelAboveTheThreshold) {
    BaseBodyPartController* part = MakePart("part", 4, 3);
    auto tex = std::make_shared<Texture>(4, 3, TextureFormat::RGBAFloat);
    tex->Fill({1, 1, 1, 0.05f});
    part->textureSprite = tex;
    EXPECT_TRUE(part->IsTextureCleared());
    tex->SetPixel(3, 2, {1, 1, 1, 0.06f});
    EXPECT_FALSE(part->IsTextureCleared());
    // A part without pixels counts as cleared and divides nothing.
    part->texWidth = 0;
    EXPECT_TRUE(part->IsTextureCleared());
    part->ApplyEffectToTexture({0, 0}, Color::Black(), 3, 0.9f);
    part->StartReviveInfection({0, 0}, 1);
    Step(3);
    EXPECT_TRUE(std::isfinite(part->Health()));
}

// Many spots in one frame mark the texture once; the renderer uploads it once that frame and not
// again while nothing changes.
TEST_F(BodyPartTextureTest, SpotsOfAFrameUploadOnce) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        auto renderer = std::make_unique<Renderer>(sdl);
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 1;
        BaseBodyPartController* part = MakePart("part", 40, 40);
        Step();
        const Texture& tex = *part->textureSprite;
        const int uploads = tex.uploadCount();
        for (int i = 0; i < 25; ++i) part->ApplyEffectToTexture({-0.15f + 0.012f * i, 0.1f}, Color::Red(), 4, 0.9f);
        Step();
        EXPECT_EQ(tex.uploadCount(), uploads + 1);
        Step(3);
        EXPECT_EQ(tex.uploadCount(), uploads + 1);
        engine->Shutdown();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// Two parts joined by a hinge: an acid fill started on the parent eats both pictures, entering
// the child once at its joint pixel and never coming back into the parent.
TEST_F(BodyPartTextureTest, AnErodeCrossesAJointOnce) {
    BaseBodyPartController* upper = MakePart("upper", 6, 6);
    BaseBodyPartController* lower = MakePart("lower", 6, 8);
    lower->transform()->SetPosition({0, -0.06f, 0});
    for (BaseBodyPartController* p : {upper, lower}) {
        p->mRigidbody2D = p->gameObject()->AddComponent<Rigidbody2D>();
        p->mRigidbody2D->SetBodyType(RigidbodyType2D::Kinematic);
    }
    auto* hinge = lower->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(upper->gameObject()->GetComponent<Rigidbody2D>());
    hinge->SetAnchor({0, 0.03f});
    lower->hingeJoint2d = hinge;
    upper->partsConnected = {lower};
    lower->partsConnected = {upper};
    for (BaseBodyPartController* p : {upper, lower}) p->SetStartHealth(1000);
    Step();  // the first frame collects the joint points
    ASSERT_EQ(upper->pointsConnectedOtherPart.size(), 1u);
    ASSERT_EQ(lower->pointsConnectedOtherPart.size(), 1u);
    EXPECT_EQ(upper->pointsConnectedOtherPart[0], (Vector2Int{3, 0}));  // the anchor, clamped into the picture
    EXPECT_EQ(upper->mappingPointsConnected[0].second, lower->pointsConnectedOtherPart[0]);
    EXPECT_EQ(lower->pointsConnectedOtherPart[0], (Vector2Int{3, 7}));

    upper->StartErodeInfection({0, 5}, 42);
    ASSERT_EQ(upper->corouErodes.size(), 1u);
    bool entered = false;
    for (int frame = 0; frame < 3000 && !(upper->IsTextureCleared() && lower->IsTextureCleared()); ++frame) {
        Step();
        entered = entered || !lower->corouErodes.empty();
    }
    EXPECT_TRUE(entered);
    EXPECT_TRUE(upper->IsTextureCleared());
    EXPECT_TRUE(lower->IsTextureCleared());
    Step(200);
    EXPECT_EQ(upper->corouErodes.size(), 1u) << "the fill never came back over the joint";
    EXPECT_EQ(lower->corouErodes.size(), 1u);
    EXPECT_EQ(lower->sourceInjectAcids, std::vector<int>{42});
    EXPECT_FALSE(Routines::IsRunning(upper->corouErodes[0]));
    EXPECT_FALSE(Routines::IsRunning(lower->corouErodes[0]));
    EXPECT_LT(upper->Health(), 1000) << "the acid costs health as it goes";
    EXPECT_EQ(LogCount("break erode"), 2u);
    // Stopping empties the lists, so the same id may enter again later.
    upper->StopAllCorouErode();
    EXPECT_TRUE(upper->corouErodes.empty());
    EXPECT_TRUE(upper->sourceInjectAcids.empty());
}

// A 10 x 20 part with maxHealth 100 gets 0.5 back at every visit of the revive fill, up to its
// maximum, and its undamaged pixels back.
TEST_F(BodyPartTextureTest, AReviveGivesBackAShareOfHealthEachVisit) {
    auto* part = MakePart<HealthRecordingPart>("part", 10, 20);
    part->textureOrigin = part->textureSprite;
    part->textureSprite = std::make_shared<Texture>(10, 20);  // all transparent
    part->SetStartHealth(100);
    part->currentHealth = -1;
    part->StartReviveInfection({4, 9}, 7);
    for (int frame = 0; frame < 3000 && Routines::IsRunning(part->corouRevives.at(0)); ++frame) Step();
    ASSERT_FALSE(part->changes.empty());
    // Until the cap every visit adds exactly 0.5.
    int uncapped = 0;
    for (float c : part->changes) {
        if (c < 0.49f) break;
        EXPECT_FLOAT_EQ(c, 0.5f);
        ++uncapped;
    }
    EXPECT_EQ(uncapped, 202) << "from -1 to 100 in halves";
    // Every pixel has one visit per neighbour inside the picture: 1424 in all.
    EXPECT_EQ(part->changes.size(), 1424u);
    EXPECT_FLOAT_EQ(part->Health(), 100);
    EXPECT_EQ(part->textureSprite->GetPixels32(), part->textureOrigin->GetPixels32());
    EXPECT_EQ(LogCount("break revive"), 1u);
}

// A painted part of a user-made human: its PNG replaces texture, sprite, overlay and colliders;
// a part that breaks the mod-file limits is refused whole.
TEST_F(BodyPartTextureTest, PaintedPartsAreCheckedThenReplacePictureAndColliders) {
    auto png = [](int w, int h) {
        Texture t(w, h);
        t.Fill(Color{0.2f, 0.6f, 0.2f, 1});
        return PngCodec::Encode(t);
    };
    auto valid = [&] {
        DataModPart p;
        p.scaleTexture = 0.5f;
        p.textureData = png(16, 24);
        p.colliders = {{ColliderType::Box, {}, 0.01f, 0.02f, 0.1f, 0.2f, 0},
                       {ColliderType::Circle, {}, 0, 0, 0.05f, 0, 0},
                       {ColliderType::Capsule, {}, 0, 0, 0.3f, 0.1f, 0}};
        return p;
    };
    struct Refusal {
        const char* why;
        std::function<void(DataModPart&)> spoil;
    };
    const Refusal refusals[] = {
        {"no image", [](DataModPart& p) { p.textureData.clear(); }},
        {"not a PNG", [](DataModPart& p) { p.textureData = {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F'}; }},
        {"too large", [&](DataModPart& p) { p.textureData = png(65, 10); }},
        {"scale 0", [](DataModPart& p) { p.scaleTexture = 0; }},
        {"scale NaN", [](DataModPart& p) { p.scaleTexture = std::nanf(""); }},
        {"collider NaN", [](DataModPart& p) { p.colliders[0].para3 = std::nanf(""); }},
        {"collider negative", [](DataModPart& p) { p.colliders[1].para3 = -0.1f; }},
        {"too many colliders",
         [](DataModPart& p) { p.colliders.assign(DataMobFile::kMaxColliders + 1, p.colliders[0]); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.why);
        BaseBodyPartController* part = MakePart("part", 8, 8);
        part->gameObject()->AddComponent<BoxCollider2D>();
        auto before = part->textureSprite;
        DataModPart p = valid();
        r.spoil(p);
        size_t warned = warnings();
        part->ApplyModData(p);
        EXPECT_EQ(warnings(), warned + 1);
        EXPECT_EQ(part->textureSprite, before);
        EXPECT_EQ(part->texWidth, 8);
        EXPECT_EQ(part->gameObject()->GetComponents<Collider2D>().size(), 1u);
    }

    BaseBodyPartController* part = MakePart("part", 8, 8);
    part->gameObject()->AddComponent<BoxCollider2D>();
    GameObject* oldOverlay = part->goHighlight.Get();
    part->ApplyModData(valid());
    EXPECT_EQ(part->texWidth, 16);
    EXPECT_EQ(part->texHeight, 24);
    EXPECT_EQ(part->pivotMatrixTexture, (Vector2Int{8, 12}));
    auto* renderer = part->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, part->mSprite);
    EXPECT_FLOAT_EQ(part->mSprite->pixelsPerUnit, 200);
    ASSERT_TRUE(part->textureOrigin);
    EXPECT_EQ(part->textureOrigin->GetPixels32(), part->textureSprite->GetPixels32());
    EXPECT_TRUE(oldOverlay->IsDestroying());
    ASSERT_TRUE(part->goHighlight);
    EXPECT_FALSE(part->goHighlight->activeSelf());
    Step();
    std::vector<Collider2D*> colliders = part->gameObject()->GetComponents<Collider2D>();
    ASSERT_EQ(colliders.size(), 3u);
    auto* box = dynamic_cast<BoxCollider2D*>(colliders[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->offset().x, 0.01f);
    EXPECT_FLOAT_EQ(box->offset().y, 0.02f);
    ASSERT_NE(dynamic_cast<CircleCollider2D*>(colliders[1]), nullptr);
    auto* capsule = dynamic_cast<CapsuleCollider2D*>(colliders[2]);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_EQ(part->defCollider2D.Get(), colliders[0]);
}

}  // namespace
