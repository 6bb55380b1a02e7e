/*
 * Connects the game manager to the concrete service managers. The factories create each manager
 * for the owner passed in, and the remaining methods reach those managers through the GameMgr they
 * are given. The services task ties them together: it waits for the network, asks for consent,
 * reads remote values, starts the ads and item lists from them, and finally turns to the server.
 */
#include "app/GameServices.h"

#include <string>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PrefsMgr.h"
#include "online/ServerMgr.h"
#include "platform/routine/Routines.h"
#include "playfield/SaveGroupFile.h"
#include "playfield/SaveLoadMapMgr.h"
#include "services/AdsMgr.h"
#include "services/GDPRMgr.h"
#include "services/NotificationMgr.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace {
constexpr float kServicesGameWait = 0.5f, kServicesRealWait = 3.0f;
}  // namespace

GameServices::GameServices(std::function<bool()> isInternetReachable)
    : isInternetReachable_(std::move(isInternetReachable)) {}

OwnedMgr<AdsMgr> GameServices::CreateAdsMgr(GameMgr* owner) { return MakeOwnedMgr<AdsMgr>(owner); }
OwnedMgr<ServerMgr> GameServices::CreateServerMgr(GameMgr* owner) { return MakeOwnedMgr<ServerMgr>(owner); }
OwnedMgr<RemoteConfigMgr> GameServices::CreateRemoteConfigMgr(GameMgr* owner) {
    return MakeOwnedMgr<RemoteConfigMgr>(owner);
}
OwnedMgr<Tumbleworks::SaveLoadMapMgr> GameServices::CreateSaveLoadMapMgr(GameMgr* owner) {
    return MakeOwnedMgr<Tumbleworks::SaveLoadMapMgr>(owner);
}
OwnedMgr<GDPRMgr> GameServices::CreateGDPRMgr(GameMgr* owner) { return MakeOwnedMgr<GDPRMgr>(owner); }
OwnedMgr<NotificationMgr> GameServices::CreateNotificationMgr(GameMgr* owner) {
    return MakeOwnedMgr<NotificationMgr>(owner);
}

// The task keeps game by reference and uses this object across its waits, so both must outlive it.
// It checks the network once a frame, and an empty function keeps it waiting.
Routine GameServices::ieCheckInitAdsRemote(GameMgr& game) {
    while (!(isInternetReachable_ && isInternetReachable_())) co_await NextFrame();
    game.gdprMgr->RequestConsendForm();
    game.remoteConfigMgr->FetchDataFirebaseAsync();
    // The fetch is started without awaiting a result, and this fixed pause gives it time before
    // the values are read below.
    co_await WaitForSeconds(kServicesGameWait);
    GeneralVariables::isUseLoomit = game.remoteConfigMgr->GetValueRemoteConfig<bool>(FirebaseRemoteKey::UseLoomit);
    GeneralVariables::isUsingBannerMax =
        game.remoteConfigMgr->GetValueRemoteConfig<bool>(FirebaseRemoteKey::UsingBannerMax);
    // The remote switch decides only about Loomit; Applovin is started either way.
    if (GeneralVariables::isUseLoomit) game.adsMgr->InitAds(AdsNetwork::Loomit);
    game.adsMgr->InitAds(AdsNetwork::Applovin);
    game.gameDataMgr->LoadDataItemNew(
        game.remoteConfigMgr->GetValueRemoteConfig<std::string>(FirebaseRemoteKey::NewItem));
    // Both platforms' lists are passed on, which leaves the choice between them to the data
    // manager.
    game.gameDataMgr->LoadDataItemHide(
        game.remoteConfigMgr->GetValueRemoteConfig<std::string>(FirebaseRemoteKey::HideItemAndroid),
        game.remoteConfigMgr->GetValueRemoteConfig<std::string>(FirebaseRemoteKey::HideItemIOS));
    // Counted in real time, so a paused or slowed game does not stretch this wait.
    co_await WaitForRealSeconds(kServicesRealWait);
    game.serverMgr->RandomDomain();  // throws on an unusable list, which ends this task here
    // Only a player with a stored login has a refresh token worth exchanging.
    if (PrefsMgr::IsHasLogin())
        game.serverMgr->GetNewAccessToken(PrefsMgr::RefreshToken(), ServerMgr::kStartupRefreshTimeoutSeconds);
}

bool GameServices::IsOpenAppAdLoaded(GameMgr& game) {
    return game.adsMgr->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);
}

void GameServices::ShowOpenAppAd(GameMgr& game) {
    game.adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);
}

void GameServices::HideBannerWithConfig(GameMgr& game) { game.adsMgr->HideBannerWithConfig(); }

// Reads into a local group first, so name and icon stay untouched when the text cannot be read. On
// success both are moved out, which avoids copying the icon's bytes.
bool GameServices::ReadSaveGroup(std::string_view text, std::string& name, std::vector<uint8_t>& icon) {
    Tumbleworks::ModelGroupObjectData group;
    if (!Tumbleworks::SaveGroupFile::Read(text, group)) return false;
    name = std::move(group.name);
    icon = std::move(group.iconTextureData);
    return true;
}
