/*
 * Stateless helpers for the store's popups. Lookups log an error and return null when the layout
 * lacks a child, and the setters ignore null, so an incomplete layout loses one element instead of
 * crashing the popup. Toasts and popups go through GameMgr::instance and do nothing while it or
 * its popup manager is absent.
 */
#include "online/StoreUi.h"

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "online/PopupShop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

// A null root, an absent child and a child without a T all give null and the same log line.
template <class T>
T* Find(Transform* root, std::string_view name, std::string_view owner) {
    Transform* t = root ? TransformExtension::FindTransformRecursive(root, name) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) Log::Error(std::string(owner) + ": the layout has no \"" + std::string(name) + "\"");
    return c;
}

}  // namespace

Text* StoreUi::FindText(Transform* root, std::string_view name, std::string_view owner) {
    return Find<Text>(root, name, owner);
}

Image* StoreUi::FindImage(Transform* root, std::string_view name, std::string_view owner) {
    return Find<Image>(root, name, owner);
}

InputField* StoreUi::FindInput(Transform* root, std::string_view name, std::string_view owner) {
    return Find<InputField>(root, name, owner);
}

// Needs no component, so it stops at the child itself instead of going through Find.
GameObject* StoreUi::FindObject(Transform* root, std::string_view name, std::string_view owner) {
    Transform* t = root ? TransformExtension::FindTransformRecursive(root, name) : nullptr;
    if (!t) Log::Error(std::string(owner) + ": the layout has no \"" + std::string(name) + "\"");
    return t ? t->gameObject() : nullptr;
}

void StoreUi::SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void StoreUi::ShowSprite(Image* image, std::shared_ptr<Sprite> sprite) {
    if (!image) return;
    // The alpha has to be set before the move below, which empties the pointer and would make
    // every image see-through.
    image->color.a = sprite ? 1.0f : 0.0f;
    image->sprite = std::move(sprite);
}

void StoreUi::SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void StoreUi::Toast(const std::string& text) {
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr) game->popupMgr->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
}

GameObject* StoreUi::Open(UIName name, CanvasType canvas) {
    GameMgr* game = GameMgr::instance;
    return game && game->popupMgr ? game->popupMgr->ShowPopup(name, canvas) : nullptr;
}

// The popup is opened first, and only then is popupShop read and cast; if it is not a PopupShop,
// the tab is left alone.
void StoreUi::OpenCoinShop() {
    Open(UIName::PopupShop);
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr)
        if (auto* shop = dynamic_cast<PopupShop*>(game->uiMgr->popupShop.Get())) shop->OnClickTab(0);
}

// Does not wait for the login: on false the caller has to give up its action, and nothing here
// resumes it.
bool StoreUi::RequireLogin() {
    if (PrefsMgr::IsHasLogin()) return true;
    Open(UIName::PopupLogin);
    return false;
}

// Counts lead bytes without validating the text. The two bytes C3 A9 give 1 unit; the four bytes
// F0 9F 98 80 give 2.
size_t StoreUi::Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // beyond the basic plane: a surrogate pair
    }
    return units;
}

// Dots and slashes fail, so "a.b" and "a/b" are refused, as is any non-ASCII letter.
bool StoreUi::IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace Tumbleworks
