/*
 * Shows and edits the player's account, with stored preferences as the source of the texts and
 * ServerMgr as the target of changes. Each enable refills the two fields and, until an avatar has
 * been obtained, runs a two-step fetch: user info first, then the picture behind its address. A
 * picked picture goes the other way: decoded, shrunk if too large, shown, then sent. Both ways end
 * by raising isDownloadedAvatar, which stops further fetches. Answers may come after the popup is
 * gone, so callbacks that need it hold a Ref and test it.
 */
#include "online/PopupAccount.h"

#include <algorithm>
#include <cmath>

#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "online/ServerMgr.h"
#include "online/StoreUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"
#include "platform/sdk/FilePickerService.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PopupAccount::GetAllComponents() {
    BaseUI::GetAllComponents();
    inputFieldUserName = StoreUi::FindInput(transform(), "InputFieldAccName", "PopupAccount");
    inputFieldEmail = StoreUi::FindInput(transform(), "InputFieldEmail", "PopupAccount");
    if (GameObject* bt = StoreUi::FindObject(transform(), "bt_account", "PopupAccount"))
        imgAvatar = StoreUi::FindImage(bt->transform(), "imgAvatar", "PopupAccount");
}

void PopupAccount::SetUIEvents() {
    BaseUI::SetUIEvents();
    Transform* root = transform();
    TransformExtension::AddOnClickEventToButton(root, "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(root, "bt_deleteAcc", [this] {
        GameMgr* game = GameMgr::instance;
        if (game && game->serverMgr) game->serverMgr->DeleteAccount(0);
        SimplePool::Despawn(gameObject());
    });
    TransformExtension::AddOnClickEventToButton(root, "bt_signout", [this] { OnClickSignOut(); });
    TransformExtension::AddOnClickEventToButton(root, "bt_changePass", [] { StoreUi::Open(UIName::PopupChangePass); });
    TransformExtension::AddOnClickEventToButton(root, "bt_account", [this] { OnClickAvatar(); });
    if (InputField* f = inputFieldUserName.Get())
        f->onSubmit.AddListener([this](const std::string& text) { OnSubmitName(text); });
    if (InputField* f = inputFieldEmail.Get())
        f->onSubmit.AddListener([this](const std::string& text) { OnSubmitEmail(text); });
}

void PopupAccount::Start() {
    BaseUI::Start();
    StoreUi::ShowSprite(imgAvatar.Get(), nullptr);
}

void PopupAccount::OnEnable() {
    BaseUI::OnEnable();
    // Filled anew at each enable, so text typed earlier but not submitted is replaced by the
    // stored values.
    if (InputField* f = inputFieldUserName.Get()) f->SetTextWithoutNotify(PrefsMgr::PlayerName());
    if (InputField* f = inputFieldEmail.Get()) f->SetTextWithoutNotify(PrefsMgr::Email());
    GameMgr* game = GameMgr::instance;
    // The flag is raised when a picture has arrived, not when it is asked for, so a failed fetch
    // is tried again at the next enable.
    if (isDownloadedAvatar || !game || !game->serverMgr) return;
    Ref<PopupAccount> self(this);
    game->serverMgr->GetUserInfo(
        [self](std::optional<ServerMgr::FormGetInfoUserData> info) {
            GameMgr* game = GameMgr::instance;
            // An account without a picture ends here: an empty address starts no download, and the
            // flag stays down.
            if (!info || info->data.avatar.url.full.empty() || !game || !game->serverMgr) return;
            game->serverMgr->DownloadTexture(
                info->data.avatar.url.full,
                [self](std::shared_ptr<Texture> texture) {
                    PopupAccount* popup = self.Get();
                    if (!texture || !popup) return;
                    StoreUi::ShowSprite(popup->imgAvatar.Get(), UltilsFuntion::CreateSpriteFromTexture(texture));
                    popup->isDownloadedAvatar = true;
                },
                0);
        },
        0);
}

void PopupAccount::OnSubmitName(const std::string& text) {
    if (text.empty()) {
        StoreUi::Toast("User name is empty");
        return;
    }
    GameMgr* game = GameMgr::instance;
    if (game && game->serverMgr)
        game->serverMgr->UpdateUserName(
            text, [] { StoreUi::Toast("Update Success!"); }, 0);
}

void PopupAccount::OnSubmitEmail(const std::string& text) {
    GameMgr* game = GameMgr::instance;
    if (game && game->serverMgr)
        game->serverMgr->UpdateEmail(
            text, [] { StoreUi::Toast("Update Success!"); }, 0);
}

void PopupAccount::OnClickSignOut() {
    // Sign-out is a change of the stored login flag; this method sends no request of its own
    // through ServerMgr.
    PrefsMgr::IsHasLogin(false);
    StoreUi::Toast("Signout done !");
    SimplePool::Despawn(gameObject());
}

void PopupAccount::OnClickAvatar() {
    Ref<PopupAccount> self(this);
    Sdk::FilePicker().PickFile({"image/*", {}}, [self](std::string path) {
        if (PopupAccount* popup = self.Get()) popup->OnPickedAvatar(path);
    });
}

// A picture that already fits is returned unchanged, so small ones are not enlarged. Otherwise the
// longer side becomes the limit and the shorter follows in proportion: with a limit of 300, 1200
// by 600 gives 300 by 150, and 600 by 1000 gives 180 by 300. A larger square takes the last return
// and gives 300 by 300.
std::pair<int, int> PopupAccount::AvatarSize(int width, int height) {
    const int max = GameConfig::MaxSizeAvatar.x;
    if (width <= max && height <= max) return {width, height};
    // Halves go to the even neighbour (the default rounding mode); a side never rounds to 0.
    auto scaled = [max](int side, int longSide) {
        // The cast to double comes before the product, so neither int overflow nor integer
        // division can distort it. With a limit of 300, 600 by 5 gives 2.5 and so 2, 600 by 7
        // gives 3.5 and so 4, and 1000 by 1 gives 0.3, raised to 1.
        return std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(max) * side / longSide)));
    };
    if (width < height) return {scaled(width, height), max};
    return {max, scaled(height, width)};
}

void PopupAccount::OnPickedAvatar(const std::string& path) {
    if (path.empty()) return;
    std::optional<std::vector<uint8_t>> bytes = FileUltil::ReadFileByte(path);
    if (!bytes) return;
    std::string why;
    // The bytes decide the codec, not the file's extension; whatever is not JPEG is tried as PNG.
    std::shared_ptr<Texture> texture = JpegCodec::IsJpeg(bytes->data(), bytes->size())
                                           ? JpegCodec::Decode(bytes->data(), bytes->size(), &why)
                                           : PngCodec::Decode(bytes->data(), bytes->size(), &why);
    if (!texture) {
        Log::Warning("PopupAccount: the picked picture does not decode: " + why);
        return;
    }
    texture->filterMode = FilterMode::Point;
    auto [w, h] = AvatarSize(texture->width(), texture->height());
    if (w != texture->width() || h != texture->height())
        UltilsFuntion::Resize(*texture, w, h, false, FilterMode::Point);
    StoreUi::ShowSprite(imgAvatar.Get(), UltilsFuntion::CreateSpriteFromTexture(texture));
    GameMgr* game = GameMgr::instance;
    if (game && game->serverMgr) game->serverMgr->UpdateAvatar(PngCodec::Encode(*texture), nullptr, 0);
    // Raised without waiting for the upload, so the next enable keeps the picked picture instead
    // of fetching one.
    isDownloadedAvatar = true;
}

}  // namespace Tumbleworks
