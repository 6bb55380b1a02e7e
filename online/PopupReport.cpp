/*
 * Collects a reason and a message and sends both through ServerMgr. Until the dropdown is clicked,
 * a separate title object stands in for its caption; the click swaps the two and OnEnable swaps
 * them back. The reason travels as the caption's text, not as an index, so rewording an option
 * also changes what is sent.
 */
#include "online/PopupReport.h"

#include "framework/GameMgr.h"
#include "framework/GameobjectExtension.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "online/ServerMgr.h"
#include "online/StoreUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

GameObject* CaptionOf(Dropdown* dropdown) {
    // Looked up anew at each call. The result is null without a dropdown or without a "Label"
    // below it.
    Transform* t = dropdown ? TransformExtension::FindTransformRecursive(dropdown->transform(), "Label") : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void PopupReport::GetAllComponents() {
    BaseUI::GetAllComponents();
    Transform* t = TransformExtension::FindTransformRecursive(transform(), "DropdownTitle");
    dropdownTitle = t ? t->gameObject()->GetComponent<Dropdown>() : nullptr;
    if (!dropdownTitle) Log::Error("PopupReport: the layout has no dropdown \"DropdownTitle\"");
    inputFieldMessage = StoreUi::FindInput(transform(), "InputFieldMessage", "PopupReport");
    titleDefaultDropdown = StoreUi::FindObject(transform(), "title_defaul_dropdown", "PopupReport");
    if (Dropdown* d = dropdownTitle.Get()) {
        d->ClearOptions();
        // The order must follow TitleReport, because OnEnable uses the enum value as the option
        // index: Other is 4, the fifth label.
        d->AddOptions({"CopyRight", "Insult", "Cruelty", "Deception", "Other"});
        GameobjectExtension::AddEventTriggerEvent(d->gameObject(), EventTriggerType::PointerClick, [this] {
            StoreUi::SetActive(titleDefaultDropdown.Get(), false);
            StoreUi::SetActive(CaptionOf(dropdownTitle.Get()), true);
        });
    }
}

void PopupReport::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_send", [this] { OnClickSend(); });
}

void PopupReport::OnEnable() {
    BaseUI::OnEnable();
    if (Dropdown* d = dropdownTitle.Get()) d->SetValueWithoutNotify(static_cast<int>(TitleReport::Other));
    StoreUi::SetActive(titleDefaultDropdown.Get(), true);
    StoreUi::SetActive(CaptionOf(dropdownTitle.Get()), false);
    if (InputField* f = inputFieldMessage.Get()) f->SetTextWithoutNotify("");
}

std::string PopupReport::Title() const {
    GameObject* caption = CaptionOf(dropdownTitle.Get());
    Text* text = caption ? caption->GetComponent<Text>() : nullptr;
    // A player who never opens the dropdown still sends a reason, since this does not ask whether
    // a choice was made. "Other" also stands in when the caption or its text is missing.
    return text ? text->text() : "Other";
}

void PopupReport::OnClickSend() {
    // Asked before the message is looked at, so a player who may not send is not first told to
    // write something.
    if (!StoreUi::RequireLogin()) return;
    std::string message = inputFieldMessage ? inputFieldMessage->text() : "";
    if (message.empty()) {
        StoreUi::Toast("Message is emplty, please enter your reason!");
        return;
    }
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    Ref<PopupReport> self(this);
    game->serverMgr->Report(
        Title(), message,
        [self] {
            // The popup closes on the reply and not on the click, so the message stays in its
            // field until then.
            if (PopupReport* p = self.Get()) SimplePool::Despawn(p->gameObject());
        },
        0);
}

}  // namespace Tumbleworks
