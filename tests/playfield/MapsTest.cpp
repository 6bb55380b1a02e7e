#include <gtest/gtest.h>

#include <filesystem>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/SceneMgr.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "tests/playfield/PlayfieldFixture.h"
#include "tests/support/OffscreenPicture.h"

using namespace Tumbleworks;
using Platform::Vector2;
using VexaFramework::GameConfig;
using VexaFramework::GameMgr;

namespace {

class MapsTest : public Testing::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        picture = std::make_unique<Testing::OffscreenPicture>(1100, 600);
        ASSERT_TRUE(picture->ok());
        GameMgr::instance->gameDataMgr->newItems = {ObjectID::Knife, ObjectID::Pistol, ObjectID::Wood};
        ASSERT_TRUE(StepUntil([] { return GameMgr::instance->popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
        Frames(15);
    }
    void TearDown() override {
        engine->Shutdown();
        picture.reset();
        PlayfieldFixture::TearDown();
    }
    void Save(const std::string& name) { EXPECT_TRUE(picture->Save("maps", name)) << name; }

    std::unique_ptr<Testing::OffscreenPicture> picture;
};

// Each map entered as a map tile enters it: its box holds the origin, its colliders are on the
// ground layer, and at every zoom the pan limits keep the whole view inside the box. The picture
// of each lands in the output folder; the four differ at first sight.
TEST_F(MapsTest, EachMapHoldsTheOriginAndKeepsEveryViewInside) {
    Save("home.png");  // the way in
    const int ground = Platform::Layers::NameToLayer("Ground");
    std::vector<Platform::Color32> meanColours;
    for (int map = 0; map < 4; ++map) {
        SCOPED_TRACE(map + 1);
        ASSERT_TRUE(EnterMap(map, 3));
        ASSERT_TRUE(field().goMap);
        EXPECT_EQ(field().goMap->name.rfind("map" + std::to_string(map + 1), 0), 0u);
        auto colliders = field().goMap->GetComponentsInChildren<Platform::Collider2D>();
        ASSERT_GE(colliders.size(), 4u);  // a ground, two walls and something to stand on
        for (auto* c : colliders) EXPECT_EQ(c->gameObject()->layer(), ground) << c->gameObject()->name;

        Vector2 lo = field().minBoundMap, hi = field().maxBoundMap;
        EXPECT_LE(lo.x, 0);
        EXPECT_LE(lo.y, 0);
        EXPECT_GE(hi.x, 0);
        EXPECT_GE(hi.y, 0);
        // The window's shape and the widest phone's (2400 x 1080, 44.4 units wide at size 10).
        const float windowRatio = field().screenRatio;
        for (float ratio : {windowRatio, 2400.0f / 1080.0f}) {
            field().screenRatio = ratio;
            for (float size : {GameConfig::MinZoomCamera, GameConfig::DEFAULT_ZOOM_CAM_GAMEPLAY, 3.0f, 5.0f,
                               GameConfig::MaxZoomCamera}) {
                for (float x = lo.x - 30; x <= hi.x + 30; x += 1.5f)
                    for (float y = lo.y - 20; y <= hi.y + 20; y += 1.5f) {
                        Vector2 c = field().ClampCameraPosition({x, y}, size);
                        ASSERT_GE(c.x - size * ratio, lo.x - 1e-3f) << size << " at " << ratio;
                        ASSERT_LE(c.x + size * ratio, hi.x + 1e-3f) << size << " at " << ratio;
                        ASSERT_GE(c.y - size, lo.y - 1e-3f) << size << " at " << ratio;
                        ASSERT_LE(c.y + size, hi.y + 1e-3f) << size << " at " << ratio;
                    }
            }
        }
        field().screenRatio = windowRatio;
        const float ratio = windowRatio;
        // Wider than the screen at the scene's zoom, so panning matters.
        EXPECT_GT(hi.x - lo.x, 2 * 5 * ratio);

        auto shot = picture->Shot();
        ASSERT_TRUE(shot);
        Save("map" + std::to_string(map + 1) + ".png");
        long sum[3] = {0, 0, 0};
        for (const auto& p : shot->GetPixels32()) {
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
        }
        long n = 1100 * 600;
        meanColours.push_back({static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                               static_cast<uint8_t>(sum[2] / n), 255});
        // The pictures a player sees first: up close as the in-game screen opens, and in weather.
        Platform::Camera& cam = *field().mainCam;
        float size = cam.orthographicSize;
        cam.orthographicSize = GameConfig::DEFAULT_ZOOM_CAM_GAMEPLAY;
        Frames(1);
        Save("map" + std::to_string(map + 1) + "-close.png");
        cam.orthographicSize = size;
        if (map == 0 || map == 2) {
            field().ChangeWheather(map == 0 ? WheatherType::Rain : WheatherType::Snow);
            Frames(map == 0 ? 90 : 150);
            Save("map" + std::to_string(map + 1) + (map == 0 ? "-rain.png" : "-snow.png"));
            field().ChangeWheather(WheatherType::None);
        }
        GameMgr::instance->sceneMgr->LoadSceneHome();
        Frames(2);
        EXPECT_FALSE(field().goMap);
    }
    for (size_t i = 0; i < meanColours.size(); ++i)
        for (size_t j = i + 1; j < meanColours.size(); ++j) {
            auto d = [](int a, int b) { return a > b ? a - b : b - a; };
            int diff = d(meanColours[i].r, meanColours[j].r) + d(meanColours[i].g, meanColours[j].g) +
                       d(meanColours[i].b, meanColours[j].b);
            EXPECT_GT(diff, 20) << "maps " << i + 1 << " and " << j + 1 << " look alike";
        }
}

}  // namespace
