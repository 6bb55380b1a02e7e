#include "app/PlatformWiring.h"

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/sdk/DesktopNotifications.h"

using namespace Platform;

void WirePlatform() {
    ParticleSystem::SetCollisionQuery(
        [](Vector2 from, Vector2 to, uint32_t mask, Vector2& hitPoint, Vector2& normal, GameObject*& hitObject) {
            Vector2 d = to - from;
            float length = d.Magnitude();
            if (length <= 1e-6f) return false;
            RaycastHit2D hit = Physics2D::Raycast(from, d / length, length, mask);
            if (!hit) return false;
            hitPoint = hit.point;
            normal = hit.normal;
            hitObject = hit.transform ? hit.transform->gameObject() : nullptr;
            return true;
        });
    HttpClient::SetImageDecoder([](const std::vector<std::uint8_t>& bytes) -> std::shared_ptr<void> {
        auto tex = ImageCodec::Decode(bytes.data(), bytes.size());
        if (tex) tex->filterMode = FilterMode::Point;
        return tex;
    });
    // Notification icons are named by the notification table and live with the content.
    DesktopNotifications::SetIconFolder((Resources::Root() / "Icons").string());
}
