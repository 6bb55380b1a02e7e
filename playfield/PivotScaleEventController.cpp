/*
 * Runs the resize handle with two routines. SetTarget starts one that places the handle over its
 * targets each frame until the list is empty, then deactivates it; a press starts the other, which
 * turns pointer distance into bar width and bar width into a scale factor. Both read the targets
 * through targetsScale, so a change in the live selection reaches them on the next frame. Awake
 * must run before SetTarget, as widths and positions are derived from the sizes it measures.
 */
#include "playfield/PivotScaleEventController.h"

#include <algorithm>
#include <cmath>

#include "framework/GameConfig.h"
#include "framework/RectTransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/routine/Routines.h"
#include "platform/ui/RectTransform.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IHumanController.h"

using namespace Platform;
using VexaFramework::GameConfig;

namespace Tumbleworks {

namespace {
Camera* MainCamera() {
    GameplayMgr* field = GameplayMgr::Current();
    return field && field->mainCam ? field->mainCam.Get() : Camera::main();
}

RectTransform* Bar(GameObject* root, const char* name) {
    GameObject* g = root->FindDeep(name, true);
    return g ? g->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void PivotScaleEventController::Awake() {
    rectPivotX = Bar(gameObject(), "pivotX");
    rectPivotY = Bar(gameObject(), "pivotY");
    defWidthPivot = rectPivotX ? rectPivotX->sizeDelta().x : 0;
    // At least 1, because the width is a divisor below.
    float width = static_cast<float>(std::max(Screen::width(), 1));
    float height = static_cast<float>(Screen::height());
    // A 2200 by 1000 screen gives a canvas of 1100 by 500 units, and a safe area starting 110
    // pixels in gives an offset of 55.
    canvasSize = {GameConfig::OriginScreenResolution.x, GameConfig::OriginScreenResolution.x * height / width};
    minWidthPivot = GameConfig::MinScaleObject * defWidthPivot;
    maxWidthPivot = GameConfig::MaxScaleObject * defWidthPivot;
    mRectTransform = gameObject()->GetComponent<RectTransform>();
    offSetSafeArea = {Screen::safeArea().x / width * GameConfig::OriginScreenResolution.x, 0};
}

// If the play field goes away while its selection is followed, this falls back to ownTargets_,
// which SetTarget left empty, so ieFollowTarget hides the handle.
const std::vector<Ref<GameObject>>& PivotScaleEventController::targetsScale() const {
    GameplayMgr* field = followSelection_ ? GameplayMgr::Current() : nullptr;
    return field ? field->multilObjectSelected : ownTargets_;
}

void PivotScaleEventController::SetBarWidth(float width) {
    VexaFramework::RectTransformExtension::ChangeSizeDelta(rectPivotX.Get(), width, NAN);
    VexaFramework::RectTransformExtension::ChangeSizeDelta(rectPivotY.Get(), width, NAN);
}

void PivotScaleEventController::SetTarget(const std::vector<Ref<GameObject>>& targets) {
    // Both routines stop before the list changes, so a drag begun on the old targets cannot resize
    // the new ones.
    Routines::Stop(corouFollowTarget);
    Routines::Stop(corouScale);
    corouScale = {};
    GameplayMgr* field = GameplayMgr::Current();
    // Compares addresses, not contents: an equal copy of the selection counts as a fixed list.
    followSelection_ = field && &targets == &field->multilObjectSelected;
    ownTargets_ = followSelection_ ? std::vector<Ref<GameObject>>{} : targets;
    const auto& list = targetsScale();
    if (list.size() < 2) {
        for (const auto& t : list)
            if (GameObject* g = t.Get(); GameplayMgr::Exists(g)) {
                // A single target shows its present scale: with a default width of 200, a y scale
                // of 1.5 gives bars of 300. Several targets may differ in scale, so they start at
                // the default width, factor 1.
                SetBarWidth(g->transform()->localScale().y * defWidthPivot);
                break;
            }
    } else {
        SetBarWidth(defWidthPivot);
    }
    corouFollowTarget = Routines::Start(this, ieFollowTarget());
}

Vector2 PivotScaleEventController::GetCenterPos() const {
    Vector2 sum{};
    int alive = 0;
    for (const auto& t : targetsScale())
        if (GameObject* g = t.Get(); GameplayMgr::Exists(g)) {
            sum += Vector2(g->transform()->position());
            ++alive;
        }
    // Divides by the targets still alive, not by the list size, so destroyed entries do not pull
    // the centre toward the origin.
    return alive > 0 ? sum / static_cast<float>(alive) : Vector2{};
}

float PivotScaleEventController::GetCenterRot() const {
    const auto& list = targetsScale();
    // Destroyed entries still count here: a list of two with one left gives no rotation.
    if (list.size() != 1) return 0;
    GameObject* g = list.front().Get();
    return GameplayMgr::Exists(g) ? g->transform()->rotationZ() : 0;
}

float PivotScaleEventController::CanvasDistance() const {
    Camera* cam = MainCamera();
    if (!cam) return 0;
    Vector2 centre = GetCenterPos();
    Vector2 a = cam->WorldToViewportPoint({centre.x, centre.y, 0});
    Vector2 pointer = Input::mousePosition();
    Vector2 b = cam->ScreenToViewportPoint({pointer.x, pointer.y, 0});
    Vector2 d = b - a;
    // Viewport fractions are scaled per axis into canvas units, the unit of the bar width, so
    // finger travel adds to the width one to one.
    return Vector2{d.x * canvasSize.x, d.y * canvasSize.y}.Magnitude();
}

Routine PivotScaleEventController::ieFollowTarget() {
    for (;;) {
        if (targetsScale().empty()) {
            // The handle is cleared first because this routine is ending itself.
            corouFollowTarget = {};
            gameObject()->SetActive(false);
            co_return;
        }
        RectTransform* rt = mRectTransform.Get();
        Camera* cam = MainCamera();
        if (rt && cam) {
            Vector2 centre = GetCenterPos();
            Vector2 vp = cam->WorldToViewportPoint({centre.x, centre.y, 0});
            rt->SetAnchoredPosition({vp.x * canvasSize.x - offSetSafeArea.x, vp.y * canvasSize.y - offSetSafeArea.y});
            rt->transform()->SetRotationZ(GetCenterRot());
        }
        co_await NextFrame();
    }
}

Routine PivotScaleEventController::ieScaleObjectEditor() {
    GameplayMgr* field = GameplayMgr::Current();
    // A drag needs an existing selected object in the play field, even when the targets are a list
    // of their own.
    if (!field || !GameplayMgr::Exists(field->objectSelected.Get())) co_return;
    float startWidth = 0;
    std::vector<GameObject*> roots;
    for (;;) {
        const auto& targets = targetsScale();
        if (targets.empty()) break;
        float d = CanvasDistance();
        // The press only records where the drag starts. Later frames add the change in distance,
        // so the bars do not jump wherever the handle is grabbed.
        if (Input::GetMouseButtonDown()) {
            startCanvasDistance = d;
            startWidth = rectPivotX ? rectPivotX->sizeDelta().x : defWidthPivot;
        } else if (Input::GetMouseButton() && defWidthPivot > 0) {
            // Pressed at distance 150 with bars of 200, a finger now at 250 gives 300; over a
            // default width of 200 that is factor 1.5. The factor is measured from the default
            // width, not from the last frame, so it does not build up.
            float w = std::clamp(startWidth + (d - startCanvasDistance), minWidthPivot, maxWidthPivot);
            SetBarWidth(w);
            float factor = w / defWidthPivot;
            // A ragdoll scales through its root: its parts hanging under a selected root are
            // left to it, and the root is resized once.
            roots.clear();
            // Rebuilt each frame, since these plain pointers must not be used after the wait
            // below, when an object may be gone.
            for (const auto& t : targets)
                if (GameObject* g = t.Get(); GameplayMgr::Exists(g) && g->GetComponent<IHumanController>())
                    roots.push_back(g);
            auto isRoot = [&](const GameObject* g) { return std::find(roots.begin(), roots.end(), g) != roots.end(); };
            for (const auto& t : targets) {
                GameObject* g = t.Get();
                if (!GameplayMgr::Exists(g) || isRoot(g)) continue;
                Transform* parent = g->transform()->parent();
                // Looks at the direct parent only.
                if (parent && isRoot(parent->gameObject())) continue;
                if (auto* action = g->GetComponent<IBaseActionObject>()) action->Resize(factor);
            }
            for (GameObject* root : roots)
                if (auto* action = root->GetComponent<IBaseActionObject>()) action->Resize(factor);
        }
        co_await NextFrame();
    }
    corouScale = {};
}

void PivotScaleEventController::OnPointerDown(PointerEventData&) {
    // Stops an earlier drag first, so two routines never resize the same targets at once.
    Routines::Stop(corouScale);
    corouScale = Routines::Start(this, ieScaleObjectEditor());
}

void PivotScaleEventController::OnPointerUp(PointerEventData&) {
    // Release is what normally ends a drag; the routine itself loops until the target list is
    // empty.
    if (corouScale) Routines::Stop(corouScale);
    corouScale = {};
}

}  // namespace Tumbleworks
