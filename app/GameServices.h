#pragma once
#include <functional>

#include "framework/IGameServices.h"

/// The app's managers of the later folders for the game manager: ads, consent, remote values,
/// notifications, the makers' server and saved groups, and the services task, which first waits until
/// isInternetReachable answers true (an empty one never does).
class GameServices : public VexaFramework::IGameServices {
public:
    explicit GameServices(std::function<bool()> isInternetReachable);

    VexaFramework::OwnedMgr<VexaFramework::AdsMgr> CreateAdsMgr(VexaFramework::GameMgr* owner) override;
    VexaFramework::OwnedMgr<VexaFramework::ServerMgr> CreateServerMgr(VexaFramework::GameMgr* owner) override;
    VexaFramework::OwnedMgr<VexaFramework::RemoteConfigMgr> CreateRemoteConfigMgr(
        VexaFramework::GameMgr* owner) override;
    VexaFramework::OwnedMgr<Tumbleworks::SaveLoadMapMgr> CreateSaveLoadMapMgr(VexaFramework::GameMgr* owner) override;
    VexaFramework::OwnedMgr<VexaFramework::GDPRMgr> CreateGDPRMgr(VexaFramework::GameMgr* owner) override;
    VexaFramework::OwnedMgr<VexaFramework::NotificationMgr> CreateNotificationMgr(
        VexaFramework::GameMgr* owner) override;

    Platform::Routine ieCheckInitAdsRemote(VexaFramework::GameMgr& game) override;
    bool IsOpenAppAdLoaded(VexaFramework::GameMgr& game) override;
    void ShowOpenAppAd(VexaFramework::GameMgr& game) override;
    void HideBannerWithConfig(VexaFramework::GameMgr& game) override;
    bool ReadSaveGroup(std::string_view text, std::string& name, std::vector<uint8_t>& icon) override;

private:
    std::function<bool()> isInternetReachable_;
};
