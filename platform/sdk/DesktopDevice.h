#pragma once
#include <optional>

#include "platform/sdk/DeviceService.h"

namespace Platform {

/// Desktop device: reachability from the network interfaces (overridable), the id kept in
/// "device.json" in the data folder, addresses opened with xdg-open.
class DesktopDevice : public DeviceService {
public:
    bool IsReachable() const override;
    std::string DeviceId() override;
    std::string PackageId() const override { return packageId; }
    float Dpi() const override { return dpi; }
    bool OpenUrl(const std::string& url) override;
    std::string StoreAddress() const override;
    void RequestReview(std::function<void(bool)> done) override;

    /// Fixed reachability (tests); nothing = ask the interfaces.
    std::optional<bool> reachabilityOverride;
    std::string packageId = "com.ragdoll.sandbox";
    float dpi = 96;
    /// Starts the browser; replaceable so tests never open one.
    std::function<bool(const std::string& url)> opener;

    static bool IsWebAddress(const std::string& url);
    static std::string NewId();

private:
    std::string id_;
};

}  // namespace Platform
