#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/sdk/SdkService.h"

namespace Platform {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
/// "BANNER", "INTER", "REWARDED", "APPOPEN".
const char* AdFormatName(AdFormat f);

/// The ad-information record every event carries.
struct AdInfo {
    std::string unitId;
    AdFormat format = AdFormat::Banner;
    std::string network;
    std::string placement;
    double revenue = 0;  // US dollars
};

enum class AdEventType {
    Initialized,
    Loaded,
    LoadFailed,
    DisplayFailed,
    Displayed,
    Hidden,
    RewardReceived,
    Clicked,
    RevenuePaid
};

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    AdInfo info;
    int errorCode = 0;
    std::string errorMessage;
};

struct AdStartSettings {
    std::string appKey;
    std::string userId;
    std::vector<std::pair<std::string, std::string>> userProperties;
};

struct BannerOptions {
    float widthDp = 320;
    /// Top-left of the banner in dp from the top-left of the screen; (-1, 0) = top centre.
    float xDp = -1, yDp = 0;
    std::vector<std::pair<std::string, std::string>> extraParameters;
    Color background{0, 0, 0, 0};
};

/// An ad network (mediation service or plain): banners, interstitial, rewarded and app-open ads by
/// unit or placement id. Every event and callback arrives on the main loop.
class AdNetwork : public SdkService {
public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual std::string networkName() const = 0;
    /// done(success, error text) on the main loop; an Initialized event follows success.
    virtual void Initialize(const AdStartSettings& settings, std::function<void(bool, std::string)> done) = 0;

    virtual void CreateBanner(const std::string& unitId, const BannerOptions& options) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void SetBannerPosition(const std::string& unitId, float xDp, float yDp) = 0;
    virtual bool IsBannerShown(const std::string& unitId) const = 0;

    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    /// closed(rewarded) runs once the ad is gone (at once with false when it cannot show).
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement,
                      std::function<void(bool rewarded)> closed) = 0;

    /// Listener for every event of this network; dropped with its owner when one is given.
    int AddListener(Object* owner, Listener listener);
    void RemoveListener(int id);

protected:
    /// Queues the event for the listeners on the main loop.
    void Emit(AdEvent event);

private:
    struct Entry {
        int id;
        Ref<Object> owner;
        bool hasOwner;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    LifetimeToken lifetime_;
};

}  // namespace Platform
