/*
 * Fills a sideways scrolling grid with store items, one page at a time. Each opening, filter
 * change or search calls ResetListItem and then LoadListItem for page 0; OnPageLoaded fills the
 * tiles, and a looping tween runs CheckLoadNextPage to ask for more as the player scrolls. A reset
 * hides the tiles and keeps them for reuse. It also raises listGeneration_, by which replies and
 * pictures that belong to an earlier list are recognised and dropped.
 */
#include "online/PopupStore.h"

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GameobjectExtension.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "framework/SpriteMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "online/PopupDetailItemStore.h"
#include "online/StoreUi.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

constexpr const char* kName = "PopupStore";

std::shared_ptr<Sprite> DefaultIcon() {
    GameMgr* game = GameMgr::instance;
    return game && game->spriteMgr ? game->spriteMgr->GetSprite(SpriteName::DefIconItemMobStore) : nullptr;
}

template <class T>
T* ComponentOf(Transform* t) {
    // Null in gives null out, so the result of a failed lookup can be passed straight in.
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

GameObject* CaptionOf(Dropdown* dropdown) {
    Transform* t = dropdown ? TransformExtension::FindTransformRecursive(dropdown->transform(), "Label") : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Looks up the parts of a tile once, so refilling it needs no search. The owner is kept because
// LoadIconItem needs its list generation.
PopupStore::ModelItemMobStore::ModelItemMobStore(Transform* tile, PopupStore* owner) : owner_(owner) {
    btItem = ComponentOf<Button>(tile);
    img_icon = StoreUi::FindImage(tile, "img_icon", "itemMobStore");
    txt_name = StoreUi::FindText(tile, "txt_itemname", "itemMobStore");
    txt_author = StoreUi::FindText(tile, "txt_author", "itemMobStore");
    txt_price = StoreUi::FindText(tile, "txt_price", "itemMobStore");
    txt_download = StoreUi::FindText(tile, "txt_cntdownload", "itemMobStore");
    txt_like = StoreUi::FindText(tile, "txt_cntlike", "itemMobStore");
    goPrice = StoreUi::FindObject(tile, "priceCoin", "itemMobStore");
    goAdsVideo = StoreUi::FindObject(tile, "rewardVideo", "itemMobStore");
    goLoading = StoreUi::FindObject(tile, "loading", "itemMobStore");
}

TweenHandle PopupStore::ModelItemMobStore::LoadIconItem(const std::string& url, float timeDelay) {
    // Copied into locals so that the callbacks do not capture this and depend on the tile model
    // still existing when they run.
    Ref<PopupStore> owner = owner_;
    Ref<Image> icon = img_icon;
    uint64_t generation = owner ? owner->listGeneration() : 0;
    return Tweens::Delay(
        timeDelay,
        [owner, icon, url, generation] {
            GameMgr* game = GameMgr::instance;
            if (!game || !game->serverMgr) return;
            game->serverMgr->DownloadTexture(
                url,
                [owner, icon, generation](std::shared_ptr<Texture> texture) {
                    PopupStore* store = owner.Get();
                    // Killing the tween stops only a download that has not begun; one under way is
                    // dropped here. If a reset raised the generation from 7 to 8 meanwhile, the
                    // tile may stand for another item and must not get the old picture.
                    if (!texture || !store || store->listGeneration() != generation) return;
                    if (Image* image = icon.Get()) image->sprite = UltilsFuntion::CreateSpriteFromTexture(texture);
                },
                0);
        },
        TweenClock::Real);
}

void PopupStore::LoadPrefab() {
    BaseUI::LoadPrefab();
    auto tile = Resources::Load<Template>("UI/itemMobStore");
    // Without the template AddTilesUpTo adds nothing, so the popup opens with no tiles.
    if (tile && tile->valid()) itemModUiPrefab = tile;
    else Log::Error("PopupStore: missing template UI/itemMobStore");
}

void PopupStore::GetAllComponents() {
    BaseUI::GetAllComponents();
    Transform* root = transform();
    // Replaces the options set in the layout. LoadListItem casts the chosen index straight to a
    // sort enum, so the order of the labels must match the enum values: "Top Like" is sent as 3.
    auto dropdown = [&](std::string_view name, const std::vector<std::string>& labels) -> Dropdown* {
        Dropdown* d = ComponentOf<Dropdown>(TransformExtension::FindTransformRecursive(root, name));
        if (!d) {
            Log::Error(std::string("PopupStore: the layout has no dropdown \"") + std::string(name) + "\"");
            return nullptr;
        }
        d->ClearOptions();
        d->AddOptions(labels);
        return d;
    };
    dropdownNew = dropdown("DropdownNew", {"All", "Top New", "Top Download", "Top Like"});
    dropdownCategory = dropdown("DropdownCategory", {"All", "Living", "Stabbing", "FireArm", "Explosive", "Material",
                                                     "Power", "Tool", "Chemical", "Vehicle", "Clothes", "Mechanics"});
    dropdownPopular = dropdown("DropdownPopular", {"All", "Most Popular", "Most Recent"});
    inputFieldSearch = StoreUi::FindInput(root, "InputFieldSearch", kName);
    Transform* content = TransformExtension::FindTransformRecursive(root, "ContentItem");
    rectContentItem = ComponentOf<RectTransform>(content);
    gridLayoutContentItem = ComponentOf<GridLayoutGroup>(content);
    if (!rectContentItem || !gridLayoutContentItem) Log::Error("PopupStore: the layout has no grid \"ContentItem\"");
    btLogin = StoreUi::FindObject(root, "bt_login", kName);
    btAccount = StoreUi::FindObject(root, "bt_account", kName);
    txt_Coin = StoreUi::FindText(root, "txtCoin", kName);
    Transform* view = TransformExtension::FindTransformRecursive(root, "Scroll View");
    scrollViewItem = ComponentOf<ScrollRect>(view);
    // LoadListItem uses this as the visible width when it places the scroll mark.
    if (auto* rt = ComponentOf<RectTransform>(view)) sizeScrollView = rt->sizeDelta().x;
    goLoading = StoreUi::FindObject(root, "goLoading", kName);
    txtDefDropdownNew = StoreUi::FindObject(root, "titleDefDropdownNew", kName);
    // The layout says "Type" here, but the title belongs to the category dropdown.
    txtDefDropdownCategory = StoreUi::FindObject(root, "titleDefDropdownType", kName);
    txtDefDropdownPopular = StoreUi::FindObject(root, "titleDefDropdownPopular", kName);
}

void PopupStore::SetUIEvents() {
    BaseUI::SetUIEvents();
    Transform* root = transform();
    TransformExtension::AddOnClickEventToButton(root, "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(root, "bt_login", [] { StoreUi::Open(UIName::PopupLogin); });
    TransformExtension::AddOnClickEventToButton(root, "bt_account", [] { StoreUi::Open(UIName::PopupAccount); });
    TransformExtension::AddOnClickEventToButton(root, "coinBar", [] { StoreUi::OpenCoinShop(); });
    // Pairs each dropdown with the title that stands in for its caption until it is clicked.
    std::pair<Dropdown*, GameObject*> dropdowns[] = {{dropdownNew.Get(), txtDefDropdownNew.Get()},
                                                     {dropdownCategory.Get(), txtDefDropdownCategory.Get()},
                                                     {dropdownPopular.Get(), txtDefDropdownPopular.Get()}};
    for (auto [dropdown, title] : dropdowns) {
        if (!dropdown) continue;
        Ref<GameObject> titleRef(title);
        Ref<Dropdown> dropdownRef(dropdown);
        GameobjectExtension::AddEventTriggerEvent(dropdown->gameObject(), EventTriggerType::PointerClick,
                                                  [titleRef, dropdownRef] {
                                                      StoreUi::SetActive(titleRef.Get(), false);
                                                      StoreUi::SetActive(CaptionOf(dropdownRef.Get()), true);
                                                  });
        // A changed filter starts the list again without a search word. LoadListItem reads all
        // three dropdowns, so the filters combine.
        dropdown->onValueChanged.AddListener([this](int) {
            ResetListItem();
            LoadListItem(0, "");
        });
    }
    // A search keeps the chosen filters and sets the word for this page and those after it.
    if (InputField* search = inputFieldSearch.Get())
        search->onSubmit.AddListener([this](const std::string& text) {
            ResetListItem();
            LoadListItem(0, text);
        });
}

void PopupStore::AddDelegateEvent() {
    BaseUI::AddDelegateEvent();
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    coinToken_ = game->gameEvents->onCoinChange.Add([this](int value) { UpdateUICoin(value); });
    loginToken_ = game->gameEvents->onLoginChange.Add([this](bool isLogin) { OnLoginChangeStatusHandle(isLogin); });
}

void PopupStore::RemoveDelegateEvent() {
    BaseUI::RemoveDelegateEvent();
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    game->gameEvents->onCoinChange.Remove(coinToken_);
    game->gameEvents->onLoginChange.Remove(loginToken_);
}

void PopupStore::Start() {
    BaseUI::Start();
    // The events tell only of later changes, so the present balance and login state are read once
    // here.
    UpdateUICoin(PrefsMgr::Coin());
    OnLoginChangeStatusHandle(PrefsMgr::IsHasLogin());
}

void PopupStore::OnEnable() {
    BaseUI::OnEnable();
    // (A full memory collection at each opening has no counterpart here: nothing is collected.)
    StoreUi::SetActive(goLoading.Get(), true);
    // The order matters. LoadListItem reads the filters that ResetSort puts back, and its request
    // carries the generation that ResetListItem raises; loaded before the reset, the page would
    // count as stale on arrival.
    ResetSort();
    ResetListItem();
    LoadListItem(0, "");
    GameMgr* game = GameMgr::instance;
    if (game && game->adsMgr) game->adsMgr->HideBannerWithConfig();
}

void PopupStore::OnDisable() {
    BaseUI::OnDisable();
    // Ends the latest list request, so it does not go on for a closed popup.
    if (corouLoadListItem) Routines::Stop(corouLoadListItem);
    corouLoadListItem = {};
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr && game->adsMgr && game->popupMgr->CheckPopupActive(UIName::UIGameplay))
        game->adsMgr->ShowBannerWithConfig();
}

void PopupStore::OnClickItem(const ServerMgr::DataItemRecieve& dataItem) {
    StoreUi::Open(UIName::PopupDetailItemStore);
    GameMgr* game = GameMgr::instance;
    if (!game || !game->uiMgr) return;
    if (auto* detail = dynamic_cast<PopupDetailItemStore*>(game->uiMgr->popupDetailItemStore.Get()))
        detail->SetInfoItem(dataItem);
}

void PopupStore::UpdateUICoin(int value) { StoreUi::SetText(txt_Coin.Get(), std::to_string(value)); }

void PopupStore::OnLoginChangeStatusHandle(bool isLogin) {
    StoreUi::SetActive(btLogin.Get(), !isLogin);
    StoreUi::SetActive(btAccount.Get(), isLogin);
}

void PopupStore::ResetSort() {
    for (GameObject* title : {txtDefDropdownNew.Get(), txtDefDropdownCategory.Get(), txtDefDropdownPopular.Get()})
        StoreUi::SetActive(title, true);
    for (Dropdown* d : {dropdownNew.Get(), dropdownCategory.Get(), dropdownPopular.Get()}) {
        if (!d) continue;
        StoreUi::SetActive(CaptionOf(d), false);
        // Notifying would fire the onValueChanged listeners, and each dropdown that changed would
        // load a list of its own.
        d->SetValueWithoutNotify(0);
    }
}

void PopupStore::ResetListItem() {
    // From here on, replies to earlier requests no longer match and are ignored.
    ++listGeneration_;
    for (TweenHandle h : tweensDownloadImage) Tweens::Kill(h);
    tweensDownloadImage.clear();
    std::shared_ptr<Sprite> def = DefaultIcon();
    for (auto& tile : listItemsStore) {
        if (Button* b = tile->btItem.Get()) b->gameObject()->SetActive(false);
        if (Image* icon = tile->img_icon.Get()) icon->sprite = def;
    }
    // No real scroll position lies below this mark, so the poller asks for nothing until
    // LoadListItem sets a proper one.
    markContinueLoadItem = -2147483648.0f;
    Tweens::Kill(tweenCheckLoadItem);
    // The delay does nothing when it ends; it loops without end so that OnUpdate keeps calling
    // CheckLoadNextPage. The old tween is killed first, or two would poll side by side.
    tweenCheckLoadItem = Tweens::Delay(5.0f, nullptr).SetLoops(-1).OnUpdate([this] { CheckLoadNextPage(); });
    tweenCheckLoadItem.BindTo(this);
}

void PopupStore::CheckLoadNextPage() {
    RectTransform* content = rectContentItem.Get();
    // Scrolling to the right moves the content to lower x. With the mark at -1000, x = -900 does
    // nothing and x = -1200 loads the next page.
    if (content && content->anchoredPosition().x < markContinueLoadItem) LoadListItem(currentPage + 1, keyword_);
}

int PopupStore::ChildCount() const { return rectContentItem ? rectContentItem->transform()->childCount() : 0; }

void PopupStore::AddTilesUpTo(int count) {
    if (!itemModUiPrefab || !rectContentItem) return;
    // Only missing tiles are made: with 20 in the grid and 36 wanted, 16 are added. A failed
    // instantiation leaves at once, as the loop would otherwise never reach its count.
    while (ChildCount() < count) {
        GameObject* tile = Instantiator::Instantiate(*itemModUiPrefab, rectContentItem->gameObject());
        if (!tile) return;
        auto model = std::make_unique<ModelItemMobStore>(tile->transform(), this);
        StoreUi::SetActive(model->goLoading.Get(), true);
        listItemsStore.push_back(std::move(model));
    }
}

void PopupStore::LoadListItem(int page, const std::string& keyword) {
    currentPage = page;
    // Later pages must use the same word as page 0, so it is stored only there.
    if (page == 0) keyword_ = keyword;
    float rows = 1;
    float step = 0;
    if (GridLayoutGroup* grid = gridLayoutContentItem.Get()) {
        // Kept at 1 or more because it divides below.
        rows = static_cast<float>(std::max(1, grid->constraintCount));
        step = grid->cellSize.x + grid->spacing.x;
    }
    // Marks the x at which the loaded columns run out. With 20 items a page, 2 rows, a step of 200
    // and a width of 1000, page 0 gives 1000 - 20 / 2 * 200 = -1000 and page 1 gives -3000. It
    // moves before the request goes out, so the x = -1200 that asked for page 1 does not ask again
    // at the next check.
    markContinueLoadItem = sizeScrollView - static_cast<float>((page + 1) * maxItemPerLoad) / rows * step;
    if (page == 0) {
        StoreUi::SetActive(goLoading.Get(), true);
    } else if (Tweens::IsPlaying(tweenCheckLoadItem)) {
        // Shows loading tiles for the coming page, all but its last four: with 20 items a page,
        // page 1 gets tiles 20 to 35. This happens only while the poller runs, that is, while the
        // list may go on.
        int end = (page + 1) * maxItemPerLoad - 4;
        AddTilesUpTo(end);
        for (int i = page * maxItemPerLoad; i < end && i < static_cast<int>(listItemsStore.size()); ++i) {
            ModelItemMobStore& tile = *listItemsStore[static_cast<size_t>(i)];
            if (Button* b = tile.btItem.Get()) {
                b->gameObject()->SetActive(true);
                // The tile may have served an earlier list, and a click while it loads must not
                // open that old item.
                b->onClick.RemoveAllListeners();
            }
            StoreUi::SetActive(tile.goLoading.Get(), true);
        }
    }
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    Ref<PopupStore> self(this);
    // Taken now and not in the callback, so OnPageLoaded can compare the list that was asked for
    // with the current one.
    uint64_t generation = listGeneration_;
    // Pages count from 0 here but are sent as page + 1, so the first goes out as 1. A missing
    // dropdown counts as option 0.
    corouLoadListItem = game->serverMgr->GetListItem(
        [self, page, generation](std::vector<ServerMgr::DataItemRecieve> items) {
            if (PopupStore* store = self.Get()) store->OnPageLoaded(page, generation, items);
        },
        static_cast<SortTopType>(dropdownNew ? dropdownNew->value() : 0),
        static_cast<SortCategoryType>(dropdownCategory ? dropdownCategory->value() : 0),
        static_cast<SortPopularType>(dropdownPopular ? dropdownPopular->value() : 0), page + 1, maxItemPerLoad,
        keyword_, kListTimeout);
}

void PopupStore::OnPageLoaded(int page, uint64_t generation, const std::vector<ServerMgr::DataItemRecieve>& items) {
    if (generation != listGeneration_) return;  // a reset came after this request
    // Comes after the check above, so a stale reply cannot hide the loading sign of a newer list.
    StoreUi::SetActive(goLoading.Get(), false);
    // Fewer items than asked for, such as 13 of 20, mean the last page, so polling stops until the
    // next reset.
    if (static_cast<int>(items.size()) < maxItemPerLoad) Tweens::Kill(tweenCheckLoadItem);
    int begin = page * maxItemPerLoad;
    // A list that fills its last page exactly ends with an empty reply. With 40 items in pages of
    // 20, page 2 is empty and its loading tiles, 40 to 55, are hidden again.
    if (items.empty()) {
        int end = (page + 1) * maxItemPerLoad - 4;
        for (int i = begin; i < end && i < static_cast<int>(listItemsStore.size()); ++i)
            if (Button* b = listItemsStore[static_cast<size_t>(i)]->btItem.Get()) b->gameObject()->SetActive(false);
        return;
    }
    int end = (page + 1) * maxItemPerLoad;
    AddTilesUpTo(end);
    std::shared_ptr<Sprite> def = DefaultIcon();
    size_t n = 0;
    // i counts tiles across the whole list and n counts items within this reply: with 20 items a
    // page, tile 40 on page 2 takes item 0.
    for (int i = begin; i < end && i < static_cast<int>(listItemsStore.size()); ++i) {
        ModelItemMobStore& tile = *listItemsStore[static_cast<size_t>(i)];
        Button* button = tile.btItem.Get();
        // Tiles beyond the end of a short page may still be showing as loading tiles, so they are
        // switched off.
        if (n >= items.size()) {
            if (button) button->gameObject()->SetActive(false);
            continue;
        }
        const ServerMgr::DataItemRecieve& item = items[n];
        if (button) button->gameObject()->SetActive(true);
        StoreUi::SetActive(tile.goLoading.Get(), false);
        if (Image* icon = tile.img_icon.Get()) icon->sprite = def;
        // Each picture waits one kIconStagger longer than the one before it, which spreads the
        // downloads out. The handle is kept so that ResetListItem can cancel those still waiting.
        tweensDownloadImage.push_back(
            tile.LoadIconItem(item.thumbnail.url.small, static_cast<float>(n) * kIconStagger));
        StoreUi::SetText(tile.txt_author.Get(), item.user.name);
        StoreUi::SetText(tile.txt_name.Get(), item.name);
        StoreUi::SetText(tile.txt_price.Get(), std::to_string(item.price));
        StoreUi::SetText(tile.txt_download.Get(), std::to_string(item.download));
        StoreUi::SetText(tile.txt_like.Get(), std::to_string(item.like));
        // A price above 0 shows the coin price; 0 or less shows the video sign in its place.
        StoreUi::SetActive(tile.goPrice.Get(), item.price > 0);
        StoreUi::SetActive(tile.goAdsVideo.Get(), item.price <= 0);
        if (button) {
            // A listener left from an earlier item would open that one as well. The new listener
            // copies the item, since the items vector does not outlive the reply.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, item] { OnClickItem(item); });
        }
        ++n;
    }
    StoreUi::SetActive(goLoading.Get(), false);
}

}  // namespace Tumbleworks
