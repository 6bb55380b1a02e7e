#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/SharedEnums.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
class Template;
class Transform;
}  // namespace Platform

namespace VexaFramework {

class GameMgr;

/// Screens and popups opened by name onto the five canvases from pooled templates, the two
/// canvas switches, toasts, the start-up loading screen and the input-blocking overlay.
class PopupMgr {
public:
    struct UIInfo {
        std::shared_ptr<const Platform::Template> uiPrefab;
        std::string uiResoucePath;
        /// The missing template has been reported (once for the run).
        bool reportedMissing = false;
    };

    /// Finds the canvases, "firstLoading" (shown) and "loadingOverlay"; a missing one throws
    /// std::runtime_error naming it.
    explicit PopupMgr(GameMgr* owner);

    /// The toast of a screen that cannot be opened.
    static constexpr const char* kNotAvailableText = "Not available yet";

    /// Shows an instance of the screen on the canvas (a second one if it is already shown);
    /// null when its template is missing, which is reported once and toasted every time (the
    /// caller then keeps the player on its own screen).
    Platform::GameObject* ShowPopup(UIName popupname, CanvasType canvasType);
    /// Returns the instance its pool handed out last, if any.
    void HidePopUp(UIName popupname);
    bool CheckPopupActive(UIName popupname);
    void ActiveCanvasHome();
    void DeactiveCanvasHome();
    void ActiveCanvasGameplay();
    void DeactiveCanvasGameplay();
    /// A toast for 3 s of wall-clock time; the same text is never stacked.
    void ShowPopupText(const std::string& content, CanvasType canvasType);

    Platform::Transform* CanvasOf(CanvasType canvasType) const;

    GameMgr* gameMgr = nullptr;
    std::shared_ptr<const Platform::Template> popupTextPrefab;
    Platform::Ref<Platform::Transform> trCanvasHome;
    Platform::Ref<Platform::Transform> trCanvasPopupHome;
    Platform::Ref<Platform::Transform> trCanvasGameplay;
    Platform::Ref<Platform::Transform> trCanvasPopupGameplay;
    Platform::Ref<Platform::Transform> trCanvasPopupGeneral;
    Platform::Ref<Platform::GameObject> ObjectLoading;
    Platform::Ref<Platform::GameObject> loadingOverlay;
    std::map<std::string, Platform::Ref<Platform::GameObject>> dictPopupTexts;
    std::map<UIName, UIInfo> uiPrefabs;

private:
    UIInfo* Info(UIName popupname);
    static void SetCanvasPair(Platform::Transform* a, Platform::Transform* b, bool active);
};

}  // namespace VexaFramework
