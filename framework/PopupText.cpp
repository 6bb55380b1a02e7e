/*
 * Finds the toast's label below its transform, writes messages into it and hands the toast back to
 * the pool.
 */
#include "framework/PopupText.h"

#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace VexaFramework {

void PopupText::GetAllComponents() {
    BaseUI::GetAllComponents();
    if (auto* t = TransformExtension::FindTransformRecursive(transform(), "txt_content"))
        txt_content = t->gameObject()->GetComponent<Platform::Text>();
}

void PopupText::SetContent(const std::string& content) {
    // Raised even when no label was found, so a timer still notices the new showing.
    ++showSerial_;
    if (auto* t = txt_content.Get()) t->SetText(content);
}

void PopupText::Despawn() { SimplePool::Despawn(gameObject()); }

}  // namespace VexaFramework
