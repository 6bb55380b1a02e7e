#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LifetimeToken.h"
#include "platform/sdk/ConsentService.h"

namespace VexaFramework {

class GameMgr;

/// Asks the consent service once per launch for the player's consent information and, when that
/// succeeds, loads the consent form and keeps it.
class GDPRMgr {
public:
    /// The debug settings of the request: honoured in debug builds only.
    struct DebugSettings {
        Platform::DebugGeography debugGeography = Platform::DebugGeography::EEA;
        std::vector<std::string> testDeviceHashedIds = {"40C3F572D91F3881E154406AFC0DD269"};
    };

    explicit GDPRMgr(GameMgr* gameMgr);
    ~GDPRMgr();
    GDPRMgr(const GDPRMgr&) = delete;
    GDPRMgr& operator=(const GDPRMgr&) = delete;

    /// Starts the information update (services task only).
    void RequestConsendForm();
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<Platform::ConsentForm> form, const std::optional<std::string>& error);

    /// The request as this build sends it: debug settings only when debugBuild.
    static Platform::ConsentRequest BuildRequest(const DebugSettings& debug, bool debugBuild);
    /// The debug settings of the "consent" section of the services settings file.
    static DebugSettings LoadDebugSettings();
    static constexpr bool kDebugBuild =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    GameMgr* gameMgr;
    std::shared_ptr<Platform::ConsentForm> consentFormCache;

private:
    /// Draws the desktop consent form while the app runs.
    std::unique_ptr<Platform::ConsentPresenter> consentView_;
    Platform::LifetimeToken lifetime_;
};

}  // namespace VexaFramework
