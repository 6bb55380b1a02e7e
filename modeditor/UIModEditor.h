#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/BaseUI.h"
#include "framework/GameConfig.h"
#include "framework/SharedEnums.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

struct DataMobFile;

namespace Platform {
class Button;
class Camera;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Slider;
class Sprite;
class Template;
class Texture;
class Text;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class BaseColliderVisualize;
class PanelColorController;

/// The mod editor: a template human or gun shown in the world at the origin, repainted part by
/// part on 64 by 64 canvases, with its colliders, name, category, icon and (for the gun) shot
/// properties, saved as a mod file with its icon. A pooled screen on CanvasPopupHome; the opener
/// sets typeMobSelected and fileModEditing, then calls LoadDefaultMod (and ApplyMobFileData).
///
/// Layout contract (found recursively): "InputFieldName", "item_icon", "dropDownType"; the panels
/// "panelResize", "panelItemSetting", "panelDrawItem", "panelSelectTexture", "panelSetCollider",
/// "panelOverrideFile", "panelSetProperties"; "ContentLeftButton" with the tab buttons
/// "bt_set_item_setting", "bt_select_texture", "bt_set_collider", "bt_set_properties",
/// "bt_set_human_setting"; "SliderScaleTexture", "SliderOpacity", "txt_opacity",
/// "imgColorPreview", "panelColor", "ContentListColor"; "containScrollviewCollider"; the
/// property fields "InputFieldDamage", "InputFieldFirerate", "InputFieldBulletPerShot" and the
/// buttons "bt_muzzle_flash", "bt_bullet_shell", "bt_canburn"; the buttons "bt_save", "bt_back",
/// "bt_edit", "bt_back_draw", "bt_undo_draw", "bt_load_texture", "bt_load_icon",
/// "bt_cancel_resize", "bt_ok_resize", "bt_add_collider", "bt_cancel_override", "bt_ok_override".
class UIModEditor : public VexaFramework::BaseUI {
public:
    /// The editor state of one visited template part.
    struct ModelLinkedPart {
        Platform::Ref<Platform::GameObject> goContainVisualCollider;
        Platform::Ref<Platform::GameObject> goScrollviewCollider;
        Platform::Ref<Platform::Transform> trContentPanelCollider;
        /// List row to collider outline, in insertion order.
        std::vector<std::pair<Platform::Ref<Platform::GameObject>, Platform::Ref<Platform::GameObject>>>
            dictVisualCollider;
        Platform::Ref<Platform::GameObject> goDrawTexture;
        std::shared_ptr<Platform::Texture> textureDrawing;
        bool isInitDrawTexture = true;
        float scaleTexture = 1;
    };
    struct ColliderInfo {
        std::string label;
        std::shared_ptr<const Platform::Template> panelPrefab;
        std::shared_ptr<const Platform::Template> visualPrefab;
    };

    static inline ObjectID typeMobSelected = ObjectID::TomatoMan;
    static inline std::shared_ptr<DataMobFile> fileModEditing;
    static constexpr int MaxStepDrawCache = 50;
    static constexpr float MIN_DISTANCE_MOVE = 0.01f;
    static constexpr float MAX_TIME_HOLD = 0.2f;
    static inline const Platform::Color colorActiveButton{1, 0.92156863f, 0.015686275f, 1};

    std::shared_ptr<Platform::Texture> textureLoaded;
    Platform::Ref<Platform::InputField> inputFieldName;
    Platform::Ref<Platform::Image> img_itemIcon;
    Platform::Ref<Platform::Dropdown> dropDownCategory;
    Platform::Ref<Platform::GameObject> panelConfirmResize, panelItemSetting, panelDrawItem, panelSelectTexture,
        panelSetCollider, panelOverrideFile, panelSetProperties;
    Platform::Ref<Platform::Text> txt_opacity;
    Platform::Ref<Platform::Image> imgColorPreview;
    Platform::Ref<Platform::Slider> sliderOpacity;
    Platform::Ref<Platform::Transform> rectContentListColor;
    Platform::Ref<Platform::Transform> rectKnobColor;
    Platform::Ref<PanelColorController> panelColorController;
    std::shared_ptr<Platform::Texture> texturePanelColor;
    Platform::Ref<Platform::Camera> mainCam, camStatic;
    HandPointerDownResult resultPointerDown = HandPointerDownResult::None;
    Platform::Vector2 minBoundMap{-1.2f, -1.2f}, maxBoundMap{1.2f, 1.2f};
    float screenRatio = 1;
    Platform::Ref<Platform::GameObject> modObject;
    Platform::Ref<Platform::Transform> selectedPart;
    std::function<void()> callBackResizeDone;
    std::vector<std::pair<VexaFramework::GameConfig::Vector2Int, Platform::Color>> cacheStepDrawItem;
    int pixelPerUnit = 100;
    std::map<ColliderType, ColliderInfo> dictColliderInfo;
    Platform::Ref<Platform::Transform> trContainVisualCollider, trContainScrollViewCollider, trContainDrawTexture;
    std::shared_ptr<const Platform::Template> scrollViewColliderPrefab;
    std::vector<std::pair<Platform::Ref<Platform::Transform>, ModelLinkedPart>> dictPartLinked;
    Platform::Ref<Platform::Transform> trContentLeftButton;
    Platform::Ref<Platform::Button> bt_set_item_setting, bt_select_texture, bt_set_collider, bt_set_properties,
        bt_set_human_setting, bt_CanBurn;
    Platform::Ref<Platform::Slider> sliderScaleTexture;
    bool isReplacedIconItem = false;
    Platform::Ref<Platform::InputField> inputFieldDamage, inputFieldFirerate, inputFieldMaxBulletPerShot;
    Platform::Ref<Platform::Button> bt_muzzle_flash, bt_bullet_shell;
    Platform::RoutineHandle corouSelectItem, corouProperties, corouDrawing, corouEditCollider;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void DisableAllPanel();
    void LoadDefaultMod();
    void ApplyMobFileData(const DataMobFile& record);
    void FocusCamToObject(Platform::Transform* part);
    void ClearAllMobObject();
    void OnScaleTexture(float value);

    std::shared_ptr<DataMobFile> SaveCurrentMob();
    /// Fills the record from the editor and writes its two files; false when a write failed.
    bool SaveCurrentMobTo(DataMobFile& record);
    std::shared_ptr<Platform::Sprite> GetStretchSpritePart(Platform::Transform* part);
    void OnClickSave();
    void OnClickOverride();
    void OnClickBack();

    /// The tabs.
    void OnClickItemSetting();
    void OnClickSelectTexture();
    void OnClickDraw();
    void OnClickSetCollider();
    void OnClickSetProperties();

    /// A picked picture for the selected part (texture) or the item (icon); the bytes of a file.
    void OnPickedTexture(const std::string& path);
    void OnPickedIcon(const std::string& path);

    BaseColliderVisualize* AddCollider(ColliderType type, Platform::Transform* part);
    void AutoFitFirstCollider(Platform::Transform* part);
    void DisableAllContainCollider();
    /// The row's remove button: its outline and the row go back to their pools.
    void RemoveCollider(Platform::GameObject* row);
    /// The row's type dropdown: a fresh collider of the chosen type in the row's place.
    void OnDropDownColliderChange(Platform::GameObject* row, int index);
    void ClearTexture(Platform::Texture& texture);
    void CopyTextureOriginToDrawing();
    void EnableColliderDrawing();

    /// The paint colour: opacity in percent, a palette button, a point of the colour pad.
    void OnSliderOpacityChange(float value);
    void OnClickColor(int index);
    void OnSelectColorChange(Platform::Vector2 offset);
    /// Restores the last painted pixel of the selected part's canvas.
    void UndoDraw();

    ModelLinkedPart* Linked(const Platform::Transform* part);
    Platform::Transform* CheckCastObject(Platform::Vector2 worldPoint) const;
    /// The reduced file name of the name field.
    std::string ReducedName() const;
    /// Part i of the template instance.
    Platform::Transform* TemplatePart(int i) const;

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;

private:
    struct PanState {
        Platform::Vector2 worldTouchPos, startPosCam, posTouchDownCamStatic;
        Platform::Vector3 currentPosCam;
        float startDistane2Touch = 1;
        bool isStartScale = false;
        float startCameraSize = 0.3f;
    };
    struct DrawState {
        Platform::Vector2 worldTouchPos, localPos;
        int matrixX = 0, matrixY = 0;
        int cacheX = -1000, cacheY = -1000;
        Platform::Vector2 posTouchDown;
        float timeTouchDown = 0;
        bool isClickedOtherPart = false;
    };
    struct EditColliderState {
        Platform::Vector2 posTouchDown;
        float timeTouchDown = 0;
        Platform::Ref<Platform::Transform> hitResult;
    };
    Platform::Routine ieInputAction();
    Platform::Routine ieInputActionPropertiesMobile();
    Platform::Routine ieDrawTextureMobile();
    Platform::Routine ieEditColliderMobile();
    void Drawtexture(DrawState& s, Platform::Vector2 screen);
    void MovePointCollider(EditColliderState& e, PanState& s, Platform::Vector2 screen);
    /// The preview colour with the opacity slider's alpha.
    void SetPreviewColor(Platform::Color c);
    void StopRoutines();
    void SetPanAnchors(PanState& s, Platform::Vector2 screen);
    void MoveCam(PanState& s, Platform::Vector2 screen);
    void PinchZoom(PanState& s);
    Platform::Vector2 WorldPoint(Platform::Vector2 screen) const;
    Platform::Vector2 StaticWorldPoint(Platform::Vector2 screen) const;
    void Highlight(Platform::Button* tab);
    void SetContainProperties(bool active);
    void ShowPartColliders(ModelLinkedPart& linked, bool active);
    ModelLinkedPart& CreateLinkedPart(Platform::Transform* part);
    void SetIcon(std::shared_ptr<Platform::Sprite> sprite);
    void PickImage(bool icon);
    void TakePicture(std::shared_ptr<Platform::Texture> picture, bool icon);
    Platform::GameObject* Child(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const;

    Platform::Ref<Platform::Transform> propertyHit_;
    std::string lastDamage_ = "0", lastFireRate_ = "0.05", lastBullets_ = "1";
};

}  // namespace Tumbleworks
