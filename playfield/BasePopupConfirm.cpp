/*
 * Both buttons follow the same path: take the matching callback, run it, then hand the popup back
 * to the pool. Disabling drops both callbacks, so whoever opens the popup has to call
 * SetCallBackButtonEvent again for each showing.
 */
#include "playfield/BasePopupConfirm.h"

#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"

namespace Tumbleworks {

void BasePopupConfirm::SetCallBackButtonEvent(std::function<void()> _callbackOk,
                                              std::function<void()> _callbackCancel) {
    callbackConfirm = std::move(_callbackOk);
    callbackCancel = std::move(_callbackCancel);
}

void BasePopupConfirm::SetUIEvents() {
    BaseUI::SetUIEvents();
    VexaFramework::TransformExtension::AddOnClickEventToButton(transform(), "bt_ok", [this] { OnClickOk(); });
    VexaFramework::TransformExtension::AddOnClickEventToButton(transform(), "bt_cancel", [this] { OnClickCancel(); });
}

void BasePopupConfirm::OnClickOk() {
    // A copy: the callback may open popups, and closing clears the member.
    auto callback = callbackConfirm;
    if (callback) callback();
    Close();
}

void BasePopupConfirm::OnClickCancel() {
    auto callback = callbackCancel;
    if (callback) callback();
    Close();
}

void BasePopupConfirm::OnDisable() {
    BaseUI::OnDisable();
    callbackConfirm = nullptr;
    callbackCancel = nullptr;
}

void BasePopupConfirm::Close() {
    // The callback may already have closed this popup; the active check keeps the object from
    // being despawned a second time.
    if (gameObject()->activeSelf()) VexaFramework::SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
