/*
 * Turns a press or drag on the colour pad into a point between -1 and 1 on both axes and passes it
 * to the mod editor. Awake finds the pad and the knob, and Measure works out how many pixels half
 * the pad covers by moving the knob. OnDrag measures, converts the pointer, moves the knob and
 * calls the editor.
 */
#include "modeditor/PanelColorController.h"

#include <algorithm>
#include <cmath>

#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "modeditor/UIModEditor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PanelColorController::Awake() {
    auto rect = [this](std::string_view name) -> RectTransform* {
        Transform* found = TransformExtension::FindTransformRecursive(transform(), name);
        RectTransform* r = found ? found->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!r) Log::Error("PanelColorController: the layout has no \"" + std::string(name) + "\"");
        return r;
    };
    Background = rect("Background");
    Knob = rect("Knob");
}

void PanelColorController::Start() {
    Measure();
    if (RectTransform* knob = Knob.Get()) knob->gameObject()->SetActive(true);
}

void PanelColorController::Measure() {
    RectTransform* pad = Background.Get();
    RectTransform* knob = Knob.Get();
    // Without both parts the half-sizes keep their old values, at first 0, which OnDrag refuses to
    // divide by.
    if (!pad || !knob) return;
    knob->SetAnchoredPosition({0, 0});
    Vector3 centre = knob->transform()->position();
    // The knob serves as a ruler: put on the pad's edge, it shows how far half the layout width
    // reaches on screen. With a pad 200 wide drawn at double scale it moves 100 layout units and
    // 200 pixels, so sizeBgX is 200.
    knob->SetAnchoredPosition({pad->size().x / 2, 0});
    sizeBgX = std::fabs(knob->transform()->position().x - centre.x);
    knob->SetAnchoredPosition({0, 0});
    knob->SetAnchoredPosition({0, pad->size().y / 2});
    sizeBgY = std::fabs(knob->transform()->position().y - centre.y);
    // Puts the knob back on the chosen point after the measuring moves.
    knob->SetAnchoredPosition({offsetInside.x * pad->size().x / 2, offsetInside.y * pad->size().y / 2});
}

void PanelColorController::OnDrag(PointerEventData& e) {
    RectTransform* pad = Background.Get();
    RectTransform* knob = Knob.Get();
    if (!pad || !knob) return;
    // The screen may have changed size since the last event: the half-size is taken afresh.
    Measure();
    if (sizeBgX <= 0 || sizeBgY <= 0) return;
    Vector3 at = pad->transform()->position();
    // With sizeBgX 200, a pointer 50 pixels right of the centre gives 0.25, and one 300 pixels
    // right is held at 1.
    offsetInside = {std::clamp((e.position.x - at.x) / sizeBgX, -1.0f, 1.0f),
                    std::clamp((e.position.y - at.y) / sizeBgY, -1.0f, 1.0f)};
    knob->SetAnchoredPosition({pad->size().x / 2 * offsetInside.x, pad->size().y / 2 * offsetInside.y});
    GameMgr* game = GameMgr::instance;
    auto* editor = game && game->uiMgr ? dynamic_cast<UIModEditor*>(game->uiMgr->uiModEditor.Get()) : nullptr;
    if (editor) editor->OnSelectColorChange(offsetInside);
}

}  // namespace Tumbleworks
