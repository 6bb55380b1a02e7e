#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OwnedMgr.h"
#include "platform/routine/Routine.h"

namespace Tumbleworks {
class SaveLoadMapMgr;
}

namespace VexaFramework {

class GameMgr;
class AdsMgr;
class ServerMgr;
class RemoteConfigMgr;
class GDPRMgr;
class NotificationMgr;

/// What the game manager asks of the managers that live in later folders (ads, consent, remote
/// values, notifications, the makers' server, saved groups), whose classes the framework knows by
/// name only.
/// The app hands one to GameMgr::services before the game manager is created.
class IGameServices {
public:
    virtual ~IGameServices() = default;

    // Each is called at the manager's place in the game manager's creation order.
    virtual OwnedMgr<AdsMgr> CreateAdsMgr(GameMgr* owner) = 0;
    virtual OwnedMgr<ServerMgr> CreateServerMgr(GameMgr* owner) = 0;
    virtual OwnedMgr<RemoteConfigMgr> CreateRemoteConfigMgr(GameMgr* owner) = 0;
    virtual OwnedMgr<Tumbleworks::SaveLoadMapMgr> CreateSaveLoadMapMgr(GameMgr* owner) = 0;
    virtual OwnedMgr<GDPRMgr> CreateGDPRMgr(GameMgr* owner) = 0;
    virtual OwnedMgr<NotificationMgr> CreateNotificationMgr(GameMgr* owner) = 0;

    /// The services task, run on the game manager's object once every manager exists: waits for
    /// the internet, then consent, the remote values, the ads and the makers' host.
    virtual Platform::Routine ieCheckInitAdsRemote(GameMgr& game) = 0;
    /// The app-open ad of the first network: whether one is ready, and the request to show it.
    virtual bool IsOpenAppAdLoaded(GameMgr& game) = 0;
    virtual void ShowOpenAppAd(GameMgr& game) = 0;
    /// Hides the banner the remote switches chose.
    virtual void HideBannerWithConfig(GameMgr& game) = 0;
    /// Reads a saved group's text with the save file reader: its shown name and PNG thumbnail;
    /// false when the text is no valid group.
    virtual bool ReadSaveGroup(std::string_view text, std::string& name, std::vector<uint8_t>& icon) = 0;
};

}  // namespace VexaFramework
