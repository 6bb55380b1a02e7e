#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseUI.h"
#include "framework/GameEvent.h"
#include "online/ServerMgr.h"
#include "platform/core/Ref.h"
#include "platform/net/RequestResult.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Tumbleworks {

/// One store item: its picture, texts and counts, like and report, and getting it (after a
/// rewarded ad when free, bought with coins otherwise, again when bought earlier). The download
/// is checked, then installed as a saved group or a user-made item and announced.
///
/// Layout contract (found recursively): "bt_download" with the direct children "goAds" and
/// "goPriceCoin" and, below it, the filled image "imgFillDownload"; "bt_Import", "go_downloaded",
/// "bt_like", "bt_report", "bt_close"; texts "txtCoin", "txt_itemname", "txt_author",
/// "txt_description", "txt_cntdownload", "txt_cntlike", "txt_price"; the image "img_icon".
class PopupDetailItemStore : public VexaFramework::BaseUI {
public:
    VexaFramework::ServerMgr::DataItemRecieve dataItem;
    Platform::Ref<Platform::GameObject> bt_download, bt_import, goDownloaded, goAds, goPriceCoin;
    Platform::Ref<Platform::Text> txt_coin, txt_itemName, txt_author, txt_description, txt_download, txt_like,
        txt_price;
    Platform::Ref<Platform::Image> imgFillDownload, imgIconItem;

    void Awake() override;
    void Start() override;

    void SetInfoItem(const VexaFramework::ServerMgr::DataItemRecieve& item);
    void UpdateUICoin(int value);
    void OnClickLike();
    void OnClickReport();
    void OnClickDownload();
    void OnClickImport();
    void StartDownloadFile();
    void DownloadFileWithUrl(const std::string& url);
    /// The end of the file download: installs the item; false after showing why not.
    static bool OnDownloaded(const VexaFramework::ServerMgr::DataItemRecieve& item, Platform::RequestResult result,
                             const std::vector<uint8_t>& bytes);

    /// What an install wrote, for the caller to announce.
    enum class InstallOutcome { Group, Mod, Invalid };
    /// Checks the download and writes it under the item's installed name; nothing is written
    /// for a name that is not plain or a file that does not read back.
    static InstallOutcome Install(const VexaFramework::ServerMgr::DataItemRecieve& item,
                                  const std::vector<uint8_t>& bytes);
    /// user_id + "_" + id, or "" when either is not a plain name.
    static std::string InstalledName(const VexaFramework::ServerMgr::DataItemRecieve& item);
    static bool IsInstalled(const std::string& installedName);

    /// Seconds the file download may take.
    static constexpr int kDownloadTimeout = 8;

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

private:
    void ShowInstalled();
    VexaFramework::EventToken coinToken_;
    /// Counts SetInfoItem calls: answers for an item no longer shown are dropped.
    uint64_t shown_ = 0;
};

}  // namespace Tumbleworks
