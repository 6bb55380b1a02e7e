#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/sdk/DesktopConsent.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/sdk/DesktopNotifications.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/MainThreadDispatcher.h"
#include "platform/sdk/SdkFiles.h"

// The services' small files in the data folder. The first byte picks the file, the rest is its
// text; each service loads it as at start-up and is then used a little.
int Fuzz::ServiceFiles(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    if (size == 0) return 0;
    Platform::SdkFiles::SetDataFolder(FuzzSupport::Scratch().string());
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            FuzzSupport::WriteScratch("notifications.json", text);
            Platform::DesktopNotifications n;
            n.SetNotifier([](const Platform::LocalNotification&, const Platform::NotificationChannel&) {});
            n.Initialize();
            n.Tick();
            (void)n.Status(1);
            break;
        }
        case 1: {
            FuzzSupport::WriteScratch("device.json", text);
            Platform::DesktopDevice d;
            FuzzSupport::Check(!d.DeviceId().empty(), "a device always has an id");
            break;
        }
        case 2: {
            FuzzSupport::WriteScratch("consent.json", text);
            Platform::DesktopConsent c;
            (void)c.status();
            break;
        }
        case 3: {
            FuzzSupport::WriteScratch(Platform::LocalRemoteConfig::kFileName, text);
            Platform::LocalRemoteConfig r;
            r.Fetch(0);
            r.Activate();
            // Every name the file gives, read the ways the game reads values.
            if (auto j = Platform::SdkFiles::ReadJson(Platform::SdkFiles::PathOf(r.kFileName)); j && j->is_object())
                for (auto& [name, value] : j->items()) {
                    (void)r.GetInt64(name);
                    (void)r.GetDouble(name);
                    (void)r.GetBool(name);
                }
            break;
        }
    }
    Platform::MainThreadDispatcher::Drain();
    return 0;
}
