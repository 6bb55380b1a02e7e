#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace Platform {
class Preferences;
}

namespace VexaFramework {

/// Asks the makers' client-info endpoint once per launch for the device's country and stores
/// whether it is "CN". One lives for the whole app; a second one destroys itself.
class CheckIpLocation : public Platform::Behaviour {
public:
    struct FormLocationData {
        std::string country;
    };

    static inline std::string URL_CHECK_LOCATION;
    static inline CheckIpLocation* instance = nullptr;
    /// Game seconds before a failed lookup is tried again.
    static constexpr float kRetrySeconds = 120.f;

    /// Where the answer is kept (the app's shared store unless a test gives another).
    static inline Platform::Preferences* store = nullptr;
    /// The stored preference "ipcountrycn" equals 1.
    static bool IsChinaCountry();
    static void IsChinaCountry(bool value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Waits for the network, then asks; a failure asks again kRetrySeconds later.
    void GetCurrrentIpLocation();
    /// Lookups started so far (tests).
    int lookups() const { return lookups_; }

private:
    Platform::Routine ieLookup();
    Platform::Routine ieRetry();
    int lookups_ = 0;
};

}  // namespace VexaFramework
