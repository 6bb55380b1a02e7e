#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseUI.h"
#include "framework/GameEvent.h"
#include "online/ServerMgr.h"
#include "platform/core/Ref.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class Button;
class Dropdown;
class GameObject;
class GridLayoutGroup;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The store browser: a horizontally scrolled grid of the service's items, asked a page of 8 at
/// a time as the player scrolls, with the sort dropdowns, the search field, the coin balance and
/// the login or account button.
///
/// Layout contract (found recursively): dropdowns "DropdownNew", "DropdownCategory",
/// "DropdownPopular" with their titles "titleDefDropdownNew", "titleDefDropdownType",
/// "titleDefDropdownPopular"; "InputFieldSearch"; "Scroll View" over the empty grid
/// "ContentItem"; "goLoading"; "txtCoin"; buttons "bt_close", "bt_login", "bt_account",
/// "coinBar". Tiles come from "UI/itemMobStore".
class PopupStore : public VexaFramework::BaseUI {
public:
    /// One tile's parts.
    class ModelItemMobStore {
    public:
        explicit ModelItemMobStore(Platform::Transform* tile, PopupStore* owner);
        /// A real-time delayed download of the thumbnail; a result after a reset of the list
        /// is dropped.
        Platform::TweenHandle LoadIconItem(const std::string& url, float timeDelay);

        Platform::Ref<Platform::Button> btItem;
        Platform::Ref<Platform::Image> img_icon;
        Platform::Ref<Platform::Text> txt_name, txt_author, txt_price, txt_download, txt_like;
        Platform::Ref<Platform::GameObject> goPrice, goAdsVideo, goLoading;

    private:
        Platform::Ref<PopupStore> owner_;
    };

    Platform::Ref<Platform::Dropdown> dropdownNew, dropdownCategory, dropdownPopular;
    Platform::Ref<Platform::InputField> inputFieldSearch;
    Platform::Ref<Platform::RectTransform> rectContentItem;
    Platform::Ref<Platform::GameObject> btLogin, btAccount;
    Platform::Ref<Platform::Text> txt_Coin;
    std::shared_ptr<const Platform::Template> itemModUiPrefab;
    int maxItemPerLoad = 8;
    std::vector<std::unique_ptr<ModelItemMobStore>> listItemsStore;
    Platform::Ref<Platform::ScrollRect> scrollViewItem;
    Platform::Ref<Platform::GameObject> goLoading;
    Platform::Ref<Platform::GridLayoutGroup> gridLayoutContentItem;
    float markContinueLoadItem = -2147483648.0f;
    int currentPage = 0;
    Platform::TweenHandle tweenCheckLoadItem;
    float sizeScrollView = 0;
    Platform::RoutineHandle corouLoadListItem;
    Platform::Ref<Platform::GameObject> txtDefDropdownNew, txtDefDropdownCategory, txtDefDropdownPopular;
    std::vector<Platform::TweenHandle> tweensDownloadImage;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickItem(const VexaFramework::ServerMgr::DataItemRecieve& dataItem);
    void UpdateUICoin(int value);
    void OnLoginChangeStatusHandle(bool isLogin);
    void ResetSort();
    void ResetListItem();
    void LoadListItem(int page, const std::string& keyword);
    /// The answer of one list request (page counted from 0).
    void OnPageLoaded(int page, uint64_t generation,
                      const std::vector<VexaFramework::ServerMgr::DataItemRecieve>& items);
    /// Runs the page check once (the looping tween runs it on every update).
    void CheckLoadNextPage();
    /// Counts the list resets: an answer or a thumbnail of an older list is dropped.
    uint64_t listGeneration() const { return listGeneration_; }

    /// Seconds a list request may take.
    static constexpr int kListTimeout = 15;
    /// Seconds between the thumbnail downloads of one page.
    static constexpr float kIconStagger = 0.6f;

protected:
    void LoadPrefab() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

private:
    /// Appends tiles (their "loading" shown) until "ContentItem" has count children.
    void AddTilesUpTo(int count);
    int ChildCount() const;

    uint64_t listGeneration_ = 0;
    std::string keyword_;
    VexaFramework::EventToken coinToken_, loginToken_;
};

}  // namespace Tumbleworks
