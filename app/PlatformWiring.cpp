/*
 * Cleans up leftover temporary files, then installs the callbacks that link particles to physics
 * and downloads to image decoding, and sets the icon folder. It runs once the engine exists,
 * during application start-up.
 */
#include "app/PlatformWiring.h"

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/sdk/DesktopNotifications.h"
#include "platform/sdk/SdkFiles.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"

using namespace Platform;

void WirePlatform() {
    // Saves cut short by a kill leave their temporary files behind; those of gone processes go.
    size_t stale = FileStore::RemoveStaleTemporaries(DataFolder::Path());
    // The SDK files may share the data folder, and then a second sweep would be pointless.
    if (std::filesystem::path(SdkFiles::DataFolder()) != DataFolder::Path())
        stale += FileStore::RemoveStaleTemporaries(SdkFiles::DataFolder());
    if (stale > 0) Log::Info("Removed " + std::to_string(stale) + " temporary files of interrupted saves");
    ParticleSystem::SetCollisionQuery(
        [](Vector2 from, Vector2 to, uint32_t mask, Vector2& hitPoint, Vector2& normal, GameObject*& hitObject) {
            Vector2 d = to - from;
            float length = d.Magnitude();
            // A step this short has no usable direction, and dividing by its length could divide
            // by zero.
            if (length <= 1e-6f) return false;
            // The ray takes a unit direction and a distance: a step from (0, 0) to (3, 4) has
            // length 5 and direction (0.6, 0.8).
            RaycastHit2D hit = Physics2D::Raycast(from, d / length, length, mask);
            if (!hit) return false;
            hitPoint = hit.point;
            normal = hit.normal;
            // A hit may come without a transform, so the particle system can receive a null object
            // along with true.
            hitObject = hit.transform ? hit.transform->gameObject() : nullptr;
            return true;
        });
    HttpClient::SetImageDecoder([](const std::vector<std::uint8_t>& bytes) -> std::shared_ptr<void> {
        auto tex = ImageCodec::Decode(bytes.data(), bytes.size());
        // Point filtering keeps the pixels of downloaded pictures sharp when scaled. A failed
        // decode skips this and returns null.
        if (tex) tex->filterMode = FilterMode::Point;
        return tex;
    });
    // Notification icons are named by the notification table and live with the content.
    DesktopNotifications::SetIconFolder((Resources::Root() / "Icons").string());
}
