/*
 * Presents one store item and carries it from a click to files on disk. SetInfoItem fills the view
 * and picks the button to offer: download, import or the installed mark. A free item goes through
 * an ad and an import goes directly to StartDownloadFile, which asks for the file's address; a
 * purchase gets the address in its answer. Both meet in DownloadFileWithUrl, whose end runs
 * OnDownloaded and then Install. The popup is reused for different items, so asynchronous answers
 * carry the value of shown_ they started with and leave the view alone when it has moved on.
 */
#include "online/PopupDetailItemStore.h"

#include <charconv>

#include "framework/DataMobFile.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/IGameServices.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "online/StoreUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/FileStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

constexpr const char* kName = "PopupDetailItemStore";

// The overlay belongs to popupMgr, not to this popup, so it can be lowered from static code and
// after the popup is gone.
void SetOverlay(bool shown) {
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr)
        if (GameObject* overlay = game->popupMgr->loadingOverlay.Get()) overlay->SetActive(shown);
}

// Accepts a whole decimal number and nothing around it: "120" gives 120 and "-3" gives -3, while
// "12a", " 12", "+5", an empty text and a value outside int give nullopt.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void PopupDetailItemStore::Awake() {
    GameMgr* game = GameMgr::instance;
    // Published before BaseUI::Awake, so whatever that call runs can already reach this popup
    // through uiMgr.
    if (game && game->uiMgr) game->uiMgr->popupDetailItemStore = this;
    BaseUI::Awake();
}

void PopupDetailItemStore::GetAllComponents() {
    BaseUI::GetAllComponents();
    Transform* root = transform();
    bt_download = StoreUi::FindObject(root, "bt_download", kName);
    if (GameObject* d = bt_download.Get()) {
        goAds = StoreUi::FindObject(d->transform(), "goAds", kName);
        goPriceCoin = StoreUi::FindObject(d->transform(), "goPriceCoin", kName);
        imgFillDownload = StoreUi::FindImage(d->transform(), "imgFillDownload", kName);
    }
    bt_import = StoreUi::FindObject(root, "bt_Import", kName);
    goDownloaded = StoreUi::FindObject(root, "go_downloaded", kName);
    txt_coin = StoreUi::FindText(root, "txtCoin", kName);
    txt_itemName = StoreUi::FindText(root, "txt_itemname", kName);
    txt_author = StoreUi::FindText(root, "txt_author", kName);
    txt_description = StoreUi::FindText(root, "txt_description", kName);
    txt_download = StoreUi::FindText(root, "txt_cntdownload", kName);
    txt_like = StoreUi::FindText(root, "txt_cntlike", kName);
    txt_price = StoreUi::FindText(root, "txt_price", kName);
    imgIconItem = StoreUi::FindImage(root, "img_icon", kName);
}

void PopupDetailItemStore::SetUIEvents() {
    BaseUI::SetUIEvents();
    Transform* root = transform();
    TransformExtension::AddOnClickEventToButton(root, "bt_like", [this] { OnClickLike(); });
    TransformExtension::AddOnClickEventToButton(root, "bt_report", [this] { OnClickReport(); });
    TransformExtension::AddOnClickEventToButton(root, "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(root, "bt_download", [this] { OnClickDownload(); });
    TransformExtension::AddOnClickEventToButton(root, "bt_Import", [this] { OnClickImport(); });
}

void PopupDetailItemStore::AddDelegateEvent() {
    BaseUI::AddDelegateEvent();
    GameMgr* game = GameMgr::instance;
    // The listener holds a plain this, so it must be detached while the popup still exists; the
    // token kept here is what RemoveDelegateEvent needs for that.
    if (game && game->gameEvents)
        coinToken_ = game->gameEvents->onCoinChange.Add([this](int value) { UpdateUICoin(value); });
}

void PopupDetailItemStore::RemoveDelegateEvent() {
    BaseUI::RemoveDelegateEvent();
    GameMgr* game = GameMgr::instance;
    if (game && game->gameEvents) game->gameEvents->onCoinChange.Remove(coinToken_);
}

void PopupDetailItemStore::Start() {
    BaseUI::Start();
    // The event reports later changes, so the balance at the start has to be written by hand.
    UpdateUICoin(PrefsMgr::Coin());
}

void PopupDetailItemStore::UpdateUICoin(int value) { StoreUi::SetText(txt_coin.Get(), std::to_string(value)); }

// IsInstalled and Install both depend on this name, so a change here would make items installed
// earlier look new. For example, user_id "u7" and id "42" are joined to "u7_42" before
// PlainFileName sees them.
std::string PopupDetailItemStore::InstalledName(const ServerMgr::DataItemRecieve& item) {
    // The service names the files: only plain names may reach a path.
    if (!StoreUi::IsPlainName(item.user_id) || !StoreUi::IsPlainName(item.id)) return "";
    return FileStore::PlainFileName(item.user_id + "_" + item.id);
}

// The item's kind need not be known: a user-made item is looked up through gameDataMgr, a saved
// group by its file on disk. An empty name, which marks an item with unusable ids, counts as not
// installed.
bool PopupDetailItemStore::IsInstalled(const std::string& installedName) {
    if (installedName.empty()) return false;
    GameMgr* game = GameMgr::instance;
    if (game && game->gameDataMgr && game->gameDataMgr->IsMobFileExits(installedName)) return true;
    return FileUltil::IsFileExists(GameConfig::PathSaveGroupFile + installedName + "." + GameConfig::SaveFileExtension);
}

void PopupDetailItemStore::SetInfoItem(const ServerMgr::DataItemRecieve& item) {
    // Raised before any request starts. If the first item's requests carry 1 and a second item is
    // then shown, shown_ is 2, and a late thumbnail for the first is dropped. Testing the Ref
    // alone would not catch this, as the popup itself is still alive.
    ++shown_;
    AnalyticsLogMgr::FireBaseLogEvent("ClickItemStoreMob", {{"ItemName", item.name}});
    dataItem = item;
    // Clears the previous item's picture, which would otherwise stay until the new thumbnail
    // arrives, or for good if there is none.
    StoreUi::ShowSprite(imgIconItem.Get(), nullptr);
    StoreUi::SetText(txt_itemName.Get(), item.name);
    StoreUi::SetText(txt_author.Get(), item.user.name);
    StoreUi::SetText(txt_description.Get(), item.description);
    StoreUi::SetText(txt_price.Get(), std::to_string(item.price));
    StoreUi::SetText(txt_download.Get(), std::to_string(item.download));
    StoreUi::SetText(txt_like.Get(), std::to_string(item.like));
    if (Image* fill = imgFillDownload.Get()) fill->gameObject()->SetActive(false);
    GameMgr* game = GameMgr::instance;
    Ref<PopupDetailItemStore> self(this);
    uint64_t shown = shown_;
    if (game && game->serverMgr && !item.thumbnail.url.full.empty())
        game->serverMgr->DownloadTexture(
            item.thumbnail.url.full,
            [self, shown](std::shared_ptr<Texture> texture) {
                PopupDetailItemStore* popup = self.Get();
                if (!texture || !popup || popup->shown_ != shown) return;
                StoreUi::ShowSprite(popup->imgIconItem.Get(), UltilsFuntion::CreateSpriteFromTexture(texture));
            },
            0);
    // An installed item leaves here, so neither the price marks nor the earlier purchase matter
    // for it.
    if (IsInstalled(InstalledName(item))) {
        ShowInstalled();
        return;
    }
    StoreUi::SetActive(goDownloaded.Get(), false);
    StoreUi::SetActive(bt_import.Get(), false);
    StoreUi::SetActive(bt_download.Get(), true);
    // The two marks exclude each other: price 0 shows goAds, price 50 shows goPriceCoin.
    // OnClickDownload splits at the same point, so both must change together.
    StoreUi::SetActive(goAds.Get(), item.price <= 0);
    StoreUi::SetActive(goPriceCoin.Get(), item.price > 0);
    // The download button stands until the answer comes. A yes swaps it for the import button,
    // which fetches the file without charging again; a no changes nothing.
    if (item.price > 0 && PrefsMgr::IsHasLogin() && game && game->serverMgr)
        game->serverMgr->CheckItemBought(
            item.id,
            [self, shown](bool bought) {
                PopupDetailItemStore* popup = self.Get();
                if (!bought || !popup || popup->shown_ != shown) return;
                StoreUi::SetActive(popup->bt_import.Get(), true);
                StoreUi::SetActive(popup->bt_download.Get(), false);
            },
            0);
}

// Of the three states download, import and installed, one is on at a time; SetInfoItem keeps the
// same rule.
void PopupDetailItemStore::ShowInstalled() {
    StoreUi::SetActive(bt_download.Get(), false);
    StoreUi::SetActive(bt_import.Get(), false);
    StoreUi::SetActive(goDownloaded.Get(), true);
}

void PopupDetailItemStore::OnClickLike() {
    if (!StoreUi::RequireLogin()) return;
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    Ref<PopupDetailItemStore> self(this);
    uint64_t shown = shown_;
    game->serverMgr->Uplike(
        dataItem.id,
        [self, shown] {
            PopupDetailItemStore* popup = self.Get();
            if (popup && popup->shown_ == shown)
                StoreUi::SetText(popup->txt_like.Get(), std::to_string(popup->dataItem.like + 1));
        },
        0);
}

void PopupDetailItemStore::OnClickReport() {
    if (!StoreUi::RequireLogin()) return;
    StoreUi::Open(UIName::PopupReport);
}

void PopupDetailItemStore::OnClickImport() {
    if (StoreUi::RequireLogin()) StartDownloadFile();
}

// Three ways lead on from here: a free item shows a rewarded ad first, a price above the stored
// balance opens the coin shop without any request, and an affordable item is bought through the
// service.
void PopupDetailItemStore::OnClickDownload() {
    if (!StoreUi::RequireLogin()) return;
    GameMgr* game = GameMgr::instance;
    if (!game) return;
    Ref<PopupDetailItemStore> self(this);
    uint64_t shown = shown_;
    if (dataItem.price <= 0) {
        if (game->adsMgr)
            game->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [self, shown] {
                // The ad runs outside this popup's control, so the item is checked again before
                // its download starts.
                PopupDetailItemStore* popup = self.Get();
                if (popup && popup->shown_ == shown) popup->StartDownloadFile();
            });
        return;
    }
    if (PrefsMgr::Coin() < dataItem.price) {
        StoreUi::OpenCoinShop();
        return;
    }
    if (!game->serverMgr) return;
    // The answer brings both the new balance and the file's address, so this path skips
    // StartDownloadFile and its separate request for an address.
    game->serverMgr->BuyItem(
        dataItem.id,
        [self, shown](ServerMgr::FormBuyCoinSuccess answer) {
            // The coins are taken by then: an unreadable balance keeps the old one, and the
            // download still goes on.
            if (std::optional<int> coin = ParseInt(answer.data.coin)) PrefsMgr::Coin(*coin);
            else Log::Warning("PopupDetailItemStore: the purchase answer's balance is no whole number");
            PopupDetailItemStore* popup = self.Get();
            if (popup && popup->shown_ == shown) popup->DownloadFileWithUrl(answer.data.url);
        },
        0);
}

void PopupDetailItemStore::StartDownloadFile() {
    AnalyticsLogMgr::FireBaseLogEvent("ClickDownloadItemStoreMob", {{"ItemName", dataItem.name}});
    // Raised before the address is asked for; OnDownloaded lowers it at the end of the transfer,
    // and the callbacks below lower it when no transfer follows.
    SetOverlay(true);
    if (Image* fill = imgFillDownload.Get()) fill->gameObject()->SetActive(true);
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    Ref<PopupDetailItemStore> self(this);
    uint64_t shown = shown_;
    game->serverMgr->GetUrlDownloadItem(
        dataItem.id,
        [self, shown](std::string url) {
            PopupDetailItemStore* popup = self.Get();
            if (popup && popup->shown_ == shown) popup->DownloadFileWithUrl(url);
            else SetOverlay(false);
        },
        [](std::string failure) {
            SetOverlay(false);
            StoreUi::Toast(failure);
        },
        0);
}

void PopupDetailItemStore::DownloadFileWithUrl(const std::string& url) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    Ref<PopupDetailItemStore> self(this);
    Ref<Image> fill = imgFillDownload;
    // A copy, because dataItem is overwritten as soon as another item is shown.
    ServerMgr::DataItemRecieve item = dataItem;
    uint64_t shown = shown_;
    game->serverMgr->DownloadFile(
        url,
        [self, item, shown](std::shared_ptr<HttpRequest> request) {
            // Stands in for the body when there is no request object; that case is reported as
            // ConnectionError, so these empty bytes do not reach Install.
            static const std::vector<uint8_t> kNone;
            RequestResult result = request ? request->result() : RequestResult::ConnectionError;
            // The item travels with the request: what was paid for is installed even when the
            // popup was filled again or closed meanwhile.
            bool installed = OnDownloaded(item, result, request ? request->bytes() : kNone);
            PopupDetailItemStore* popup = self.Get();
            // Installing has already happened whatever is on screen; this test guards the view
            // alone, so that another item is not marked as installed.
            if (installed && popup && popup->shown_ == shown) {
                popup->ShowInstalled();
                if (Image* fill = popup->imgFillDownload.Get()) fill->gameObject()->SetActive(false);
            }
        },
        [fill](float progress) {
            if (Image* image = fill.Get()) image->SetFillAmount(progress);
        },
        kDownloadTimeout);
}

// Both branches keep one order: check the name, read the content, write the files, then announce.
// Listeners therefore hear of an added item after its data and its picture are on disk, and
// content that does not read is refused before any write.
PopupDetailItemStore::InstallOutcome PopupDetailItemStore::Install(const ServerMgr::DataItemRecieve& item,
                                                                   const std::vector<uint8_t>& bytes) {
    std::string name = InstalledName(item);
    if (name.empty()) return InstallOutcome::Invalid;
    // A view over the caller's bytes, without a copy; it is valid as long as bytes is, which
    // covers this call.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    GameMgr* game = GameMgr::instance;
    if (item.is_mod_file == 0) {
        std::string groupName;
        std::vector<uint8_t> icon;
        // The call fills groupName and icon for the steps below. Without services a group cannot
        // be checked, so it is refused as well.
        if (!GameMgr::services || !GameMgr::services->ReadSaveGroup(text, groupName, icon))
            return InstallOutcome::Invalid;
        std::string base = GameConfig::PathSaveGroupFile + name;
        bool existed = FileUltil::IsFileExists(base + "." + GameConfig::SaveFileExtension);
        // When a group of this name exists, its removal is announced first, while the old file is
        // still in place; the add event below then introduces the new one under the same name.
        if (existed && game && game->gameEvents) game->gameEvents->onDeleteSaveFile.Invoke(name);
        if (!FileUltil::WriteFile(base + "." + GameConfig::SaveFileExtension, bytes, true) ||
            !FileUltil::WriteFile(base + ".png", icon, true))
            return InstallOutcome::Invalid;
        if (game && game->gameEvents) game->gameEvents->onAddSaveFile.Invoke(name, groupName);
        return InstallOutcome::Group;
    }
    // Here 0 is a saved group and 1 a user-made item; any other value is refused rather than
    // guessed at.
    if (item.is_mod_file != 1) return InstallOutcome::Invalid;
    std::string error;
    std::shared_ptr<DataMobFile> record = DataMobFile::FromJson(text, &error);
    if (!record) {
        Log::Warning("PopupDetailItemStore: the downloaded item does not read: " + error);
        return InstallOutcome::Invalid;
    }
    ObjectID id = record->idItem;
    // A record that reads correctly must also be of a supported kind: a human template or the
    // shotgun. Others are turned away before anything is written.
    if (!DataMobFile::IsHumanTemplate(id) && id != ObjectID::Shotgun) return InstallOutcome::Invalid;
    std::string base = GameConfig::PathSaveModFile + name;
    if (!FileUltil::WriteFile(base + "." + GameConfig::ModExtension, bytes, true) ||
        !FileUltil::WriteFile(base + ".png", record->iconData, true))
        return InstallOutcome::Invalid;
    // The name is set before the record is shared: dataMob and the listeners receive the same
    // object, so they find it complete.
    record->fileName = name;
    if (game && game->gameDataMgr) game->gameDataMgr->dataMob.push_back(record);
    if (game && game->gameEvents) game->gameEvents->onAddMobFile.Invoke(record);
    return InstallOutcome::Mod;
}

bool PopupDetailItemStore::OnDownloaded(const ServerMgr::DataItemRecieve& item, RequestResult result,
                                        const std::vector<uint8_t>& bytes) {
    // Lowered first, so that each way out of this method leaves the screen usable.
    SetOverlay(false);
    if (result != RequestResult::Success) {
        StoreUi::Toast(RequestResultName(result));
        return false;
    }
    GameMgr* game = GameMgr::instance;
    // Sent after a successful transfer but before the content is checked, so a file that Install
    // refuses is reported as downloaded too.
    if (game && game->serverMgr) game->serverMgr->UpDownload(item.id, 0);
    if (Install(item, bytes) == InstallOutcome::Invalid) {
        StoreUi::Toast(RequestResultName(RequestResult::DataProcessingError));
        return false;
    }
    return true;
}

}  // namespace Tumbleworks
