#pragma once
#include <functional>
#include <string>

#include "platform/sdk/SdkService.h"

namespace Platform {

/// The device and the app: reachability, ids, web addresses and the rate prompt.
class DeviceService : public SdkService {
public:
    /// Whether a network other than loopback is up (cheap; polled every frame).
    virtual bool IsReachable() const = 0;
    /// A persistent id of this installation: 32 lower-case hex digits.
    virtual std::string DeviceId() = 0;
    virtual std::string PackageId() const = 0;
    virtual float Dpi() const = 0;
    /// Opens an http or https address in the browser; false when refused or not possible.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// The store's page for this app.
    virtual std::string StoreAddress() const = 0;
    /// Asks the player to rate the app; done(shown) on the main loop.
    virtual void RequestReview(std::function<void(bool shown)> done) = 0;
};

}  // namespace Platform
