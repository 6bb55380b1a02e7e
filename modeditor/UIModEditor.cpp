/*
 * Runs the editor in which a player draws, shapes and saves a user-made item. LoadDefaultMod
 * places the template named by typeMobSelected, and ApplyMobFileData can then lay a saved record
 * over it. A template part gets an entry in dictPartLinked with its canvas, collider rows and
 * outlines; selectedPart says which entry the tools work on. The tab handlers first clear the
 * panels and stop the running input routine, then start their own, which turns touches into
 * selecting, panning, drawing or dragging. Saving collects the entries and input fields into a
 * DataMobFile, writes it and tells the library through game events.
 */
#include "modeditor/UIModEditor.h"

#include <algorithm>

#include "framework/DataMobFile.h"
#include "framework/DataMobHuman.h"
#include "framework/DataMobShotGun.h"
#include "framework/EnumNames.h"
#include "framework/FileUltil.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/OtherExtension.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "modeditor/BaseColliderVisualize.h"
#include "modeditor/BodyPartMod.h"
#include "modeditor/BoxColliderVisualize.h"
#include "modeditor/IObjectModEditor.h"
#include "modeditor/ModEditorRules.h"
#include "modeditor/PanelColorController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "platform/sdk/FilePickerService.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/FileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "playfield/GameplayMgr.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

constexpr const char* kAreaDrawingPath = "Other/AreaDrawing";
constexpr const char* kScrollViewColliderPath = "UI/ScrollViewCollider";
constexpr const char* kContainProperties = "containProperties";

// Accepts null and returns null for it, so callers can pass the result of a failed lookup and test
// once.
SpriteRenderer* RendererOf(const Transform* t) { return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr; }

// A reference whose object is gone is skipped, so panels missing from the layout need no check at
// the call.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

bool IsActive(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o && o->activeSelf();
}

void Toast(const std::string& text) {
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr) game->popupMgr->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
}

// The canvas starts fully transparent, and point filtering keeps its pixels hard-edged when the
// drawing area is scaled up.
std::shared_ptr<Texture> NewCanvas() {
    auto canvas = std::make_shared<Texture>(GameConfig::MaxSizeItemMod.x, GameConfig::MaxSizeItemMod.y);
    canvas->filterMode = FilterMode::Point;
    canvas->Fill({0, 0, 0, 0});
    canvas->Apply();
    return canvas;
}

// The format is told from the bytes, not from the file name. Whatever is not JPEG goes to the PNG
// decoder, whose failure text then reaches the caller through why, together with a null result.
std::shared_ptr<Texture> DecodeImage(const std::vector<uint8_t>& bytes, std::string* why) {
    std::shared_ptr<Texture> t;
    if (JpegCodec::IsJpeg(bytes.data(), bytes.size())) t = JpegCodec::Decode(bytes.data(), bytes.size(), why);
    else t = PngCodec::Decode(bytes.data(), bytes.size(), why);
    if (t) t->filterMode = FilterMode::Point;
    return t;
}

/// A file part's picture into a canvas: one of the canvas's size is taken as it is, any other
/// is centred on the canvas (the drawing indexes a 64 by 64 canvas).
void DecodeIntoCanvas(const std::vector<uint8_t>& png, Texture& canvas) {
    std::string why;
    auto image = PngCodec::Decode(png.data(), png.size(), &why);
    // The canvas is cleared after this check, so a picture that fails to decode leaves the former
    // drawing in place.
    if (!image) {
        Log::Warning("UIModEditor: a part picture of the file does not decode: " + why);
        return;
    }
    // Clearing first matters for a smaller picture: the copy does not cover the whole canvas, and
    // old pixels would remain around it.
    canvas.Fill({0, 0, 0, 0});
    // A 32 by 20 picture takes the second branch and is placed by its middle, the point 16, 10.
    if (image->width() == canvas.width() && image->height() == canvas.height())
        canvas.SetPixels32(0, 0, canvas.width(), canvas.height(), image->GetPixels32());
    else ModEditorRules::CopyIntoCanvas(*image, {image->width() * 0.5f, image->height() * 0.5f}, canvas);
    canvas.Apply();
}

}  // namespace

// Looks below the editor's own transform, at any depth. A missing object and an object without the
// wanted component both give null and the same log line, so a layout error shows up at start and
// callers must still test the result.
template <class T>
T* UIModEditor::Find(std::string_view name) const {
    Transform* t = TransformExtension::FindTransformRecursive(transform(), name);
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) Log::Error("UIModEditor: the layout has no \"" + std::string(name) + "\"");
    return c;
}

// Like Find, but for objects that are merely switched on and off and need no particular component.
GameObject* UIModEditor::Child(std::string_view name) const {
    Transform* t = TransformExtension::FindTransformRecursive(transform(), name);
    if (!t) Log::Error("UIModEditor: the layout has no \"" + std::string(name) + "\"");
    return t ? t->gameObject() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creation, showing and hiding.

void UIModEditor::Awake() {
    BaseUI::Awake();
    GameMgr* game = GameMgr::instance;
    // The colour pad and the template screen reach the editor through this field.
    if (game && game->uiMgr) game->uiMgr->uiModEditor = this;
    // A screen height of 0 would divide by zero; the ratio then keeps its earlier value. MoveCam
    // needs it to work out how wide the view is.
    if (Screen::height() > 0) screenRatio = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    auto load = [](const char* path) {
        auto t = Resources::Load<Template>(path);
        if (!t || !t->valid()) {
            Log::Error(std::string("UIModEditor: missing template ") + path);
            return std::shared_ptr<const Template>();
        }
        return std::shared_ptr<const Template>(t);
    };
    // A template that fails to load leaves a null pointer in the entry, and AddCollider refuses
    // that shape later instead of crashing.
    dictColliderInfo[ColliderType::Box] = {"Box", load("UI/BoxColliderPanel"), load("Other/BoxColliderEdit")};
    dictColliderInfo[ColliderType::Circle] = {"Circle", load("UI/CircleColliderPanel"),
                                              load("Other/CircleColliderEdit")};
    dictColliderInfo[ColliderType::Capsule] = {"Capsule", load("UI/CapsuleColliderPanel"),
                                               load("Other/CapsuleColliderEdit")};
    scrollViewColliderPrefab = load(kScrollViewColliderPath);
    if (GameObject* b = Child("bt_load_texture")) b->SetActive(true);
    if (GameObject* b = Child("bt_load_icon")) b->SetActive(true);
}

void UIModEditor::Start() {
    // The handler runs even when the layout's slider already stands at 100.
    if (Slider* s = sliderOpacity.Get()) s->SetValueWithoutNotify(100);
    OnSliderOpacityChange(100);
}

void UIModEditor::OnEnable() {
    BaseUI::OnEnable();
    // The screen outlives scene loads; the cameras are the current scene's.
    GameMgr* game = GameMgr::instance;
    mainCam = game ? game->mainCamera.Get() : nullptr;
    if (!mainCam) mainCam = Camera::main();
    GameplayMgr* field = GameplayMgr::Current();
    camStatic = field ? field->camStatic.Get() : nullptr;
    // Both cameras start at the same zoom, so a distance measured through the static camera equals
    // the distance the main camera has to move.
    if (Camera* c = mainCam.Get()) c->orthographicSize = GameConfig::DEFAULT_ZOOM_MOD_EDITOR;
    if (Camera* c = camStatic.Get()) c->orthographicSize = GameConfig::DEFAULT_ZOOM_MOD_EDITOR;
}

// The input routines loop without an end of their own. After the screen is shown again,
// LoadDefaultMod or a tab press has to start one before touches have an effect.
void UIModEditor::OnDisable() {
    StopRoutines();
    BaseUI::OnDisable();
}

void UIModEditor::GetAllComponents() {
    BaseUI::GetAllComponents();
    inputFieldName = Find<InputField>("InputFieldName");
    img_itemIcon = Find<Image>("item_icon");
    dropDownCategory = Find<Dropdown>("dropDownType");
    if (Dropdown* d = dropDownCategory.Get()) {
        d->ClearOptions();
        std::vector<std::string> names;
        // The dropdown's option numbers are positions in kCategoryOptions. Saving and loading
        // translate them with CategoryOfOption and OptionOfCategory, so the order here must be the
        // order of that list.
        for (CategoryItemType c : ModEditorRules::kCategoryOptions) names.push_back(EnumName(c));
        d->AddOptions(names);
    }
    panelConfirmResize = Child("panelResize");
    panelItemSetting = Child("panelItemSetting");
    panelDrawItem = Child("panelDrawItem");
    panelSelectTexture = Child("panelSelectTexture");
    panelSetCollider = Child("panelSetCollider");
    panelOverrideFile = Child("panelOverrideFile");
    panelSetProperties = Child("panelSetProperties");
    sliderOpacity = Find<Slider>("SliderOpacity");
    if (Slider* s = sliderOpacity.Get()) s->onValueChanged.AddListener([this](float v) { OnSliderOpacityChange(v); });
    txt_opacity = Find<Text>("txt_opacity");
    imgColorPreview = Find<Image>("imgColorPreview");
    rectKnobColor = TransformExtension::FindTransformRecursive(transform(), "knobColor");
    panelColorController = Find<PanelColorController>("panelColor");
    // The pad's own picture is kept as the source of colours; OnSelectColorChange reads pixels
    // from it and does nothing when it is absent.
    if (PanelColorController* pad = panelColorController.Get())
        if (auto* image = pad->gameObject()->GetComponent<Image>(); image && image->sprite)
            texturePanelColor = image->sprite->texture;
    rectContentListColor = TransformExtension::FindTransformRecursive(transform(), "ContentListColor");
    if (Transform* list = rectContentListColor.Get())
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* b = list->GetChild(i)->gameObject()->GetComponent<Button>())
                b->onClick.AddListener([this, i] { OnClickColor(i); });
    trContentLeftButton = TransformExtension::FindTransformRecursive(transform(), "ContentLeftButton");
    bt_set_item_setting = Find<Button>("bt_set_item_setting");
    bt_select_texture = Find<Button>("bt_select_texture");
    bt_set_collider = Find<Button>("bt_set_collider");
    bt_set_properties = Find<Button>("bt_set_properties");
    bt_set_human_setting = Find<Button>("bt_set_human_setting");
    bt_CanBurn = Find<Button>("bt_canburn");
    sliderScaleTexture = Find<Slider>("SliderScaleTexture");
    // The range is set here, ahead of the listener added in SetUIEvents, so setting it cannot
    // rescale a part through OnScaleTexture.
    if (Slider* s = sliderScaleTexture.Get()) {
        s->SetMinValue(GameConfig::MIN_SCALE_TEXTURE_MOD);
        s->SetMaxValue(GameConfig::MAX_SCALE_TEXTURE_MOD);
    }
    inputFieldDamage = Find<InputField>("InputFieldDamage");
    inputFieldFirerate = Find<InputField>("InputFieldFirerate");
    inputFieldMaxBulletPerShot = Find<InputField>("InputFieldBulletPerShot");
    bt_muzzle_flash = Find<Button>("bt_muzzle_flash");
    bt_bullet_shell = Find<Button>("bt_bullet_shell");
    trContainScrollViewCollider = TransformExtension::FindTransformRecursive(transform(), "containScrollviewCollider");
}

// Relies on GetAllComponents having run: the buttons, sliders and fields stored there are null
// before that, and their listeners would be left out without a message.
void UIModEditor::SetUIEvents() {
    BaseUI::SetUIEvents();
    auto on = [this](std::string_view name, std::function<void()> f) {
        if (!TransformExtension::AddOnClickEventToButton(transform(), name, std::move(f)))
            Log::Error("UIModEditor: the layout has no button \"" + std::string(name) + "\"");
    };
    on("bt_set_item_setting", [this] { OnClickItemSetting(); });
    on("bt_select_texture", [this] { OnClickSelectTexture(); });
    on("bt_edit", [this] { OnClickDraw(); });
    on("bt_set_collider", [this] { OnClickSetCollider(); });
    on("bt_set_properties", [this] { OnClickSetProperties(); });
    on("bt_save", [this] { OnClickSave(); });
    on("bt_back", [this] { OnClickBack(); });
    // Leaving the draw panel reopens the texture tab, whose handler also stops the drawing
    // routine.
    on("bt_back_draw", [this] { OnClickSelectTexture(); });
    on("bt_undo_draw", [this] { UndoDraw(); });
    on("bt_load_texture", [this] { PickImage(false); });
    on("bt_load_icon", [this] { PickImage(true); });
    on("bt_cancel_resize", [this] { SetActive(panelConfirmResize, false); });
    // TakePicture stores the action when it opens the resize panel; before that there is nothing
    // to call.
    on("bt_ok_resize", [this] {
        if (callBackResizeDone) callBackResizeDone();
    });
    // A new collider starts as a box, and the dropdown on its row can change the shape afterwards.
    on("bt_add_collider", [this] {
        if (Transform* part = selectedPart.Get()) AddCollider(ColliderType::Box, part);
    });
    on("bt_cancel_override", [this] { SetActive(panelOverrideFile, false); });
    on("bt_ok_override", [this] { OnClickOverride(); });
    // The button's first child is its tick mark, and whether that child is active is the setting
    // itself. No separate flag exists, so SaveCurrentMobTo reads the mark back and
    // ApplyMobFileData sets it.
    auto toggleMark = [](const Ref<Button>& button) {
        Button* b = button.Get();
        if (!b || b->transform()->childCount() == 0) return;
        GameObject* mark = b->transform()->GetChild(0)->gameObject();
        mark->SetActive(!mark->activeSelf());
    };
    if (Button* b = bt_CanBurn.Get())
        b->onClick.AddListener([b] {
            if (b->transform()->childCount() > 0) b->transform()->GetChild(0)->gameObject()->SetActive(false);
        });
    if (Button* b = bt_muzzle_flash.Get()) b->onClick.AddListener([this, toggleMark] { toggleMark(bt_muzzle_flash); });
    if (Button* b = bt_bullet_shell.Get()) b->onClick.AddListener([this, toggleMark] { toggleMark(bt_bullet_shell); });
    if (Slider* s = sliderScaleTexture.Get()) s->onValueChanged.AddListener([this](float v) { OnScaleTexture(v); });
    // The rule receives the typed text and the last accepted value and returns the text to keep.
    // That result becomes the new last value and is written back silently. The listener holds a
    // reference to the editor's own string, so the string passed in must live as long as the
    // field.
    auto endEdit = [](const Ref<InputField>& field, std::string& last,
                      std::string (*rule)(std::string_view, std::string_view)) {
        InputField* f = field.Get();
        if (!f) return;
        f->onEndEdit.AddListener([f, &last, rule](const std::string& text) {
            last = rule(text, last);
            f->SetTextWithoutNotify(last);
        });
    };
    endEdit(inputFieldMaxBulletPerShot, lastBullets_, &ModEditorRules::EndEditBulletPerShot);
    endEdit(inputFieldFirerate, lastFireRate_, &ModEditorRules::EndEditFireRate);
    endEdit(inputFieldDamage, lastDamage_, &ModEditorRules::EndEditDamage);
}

void UIModEditor::StopRoutines() {
    // Stops whatever runs for this editor and then empties the stored handles, so none of them
    // refers to a stopped routine.
    Routines::StopAll(this);
    corouSelectItem = {};
    corouProperties = {};
    corouDrawing = {};
    corouEditCollider = {};
}

// The common first step of the tab handlers. It must come before a handler shows its panel or
// starts its routine, because it would hide the one and stop the other. It also guarantees that
// two input routines do not react to the same touch.
void UIModEditor::DisableAllPanel() {
    for (auto* panel : {&panelConfirmResize, &panelDrawItem, &panelItemSetting, &panelSelectTexture, &panelSetCollider,
                        &panelSetProperties})
        SetActive(*panel, false);
    // White removes the highlight that Highlight put on the tab opened before.
    if (Transform* column = trContentLeftButton.Get())
        for (int i = 0; i < column->childCount(); ++i)
            if (auto* image = column->GetChild(i)->gameObject()->GetComponent<Image>()) image->color = Color::White();
    DisableAllContainCollider();
    StopRoutines();
}

void UIModEditor::Highlight(Button* tab) {
    if (!tab) return;
    if (auto* image = tab->gameObject()->GetComponent<Image>()) image->color = colorActiveButton;
}

// Shows or hides the draggable position markers that a template may carry. Templates without that
// child are left as they are.
void UIModEditor::SetContainProperties(bool active) {
    GameObject* mod = modObject.Get();
    if (!mod) return;
    if (Transform* t = mod->transform()->Find(kContainProperties)) t->gameObject()->SetActive(active);
}

// ---------------------------------------------------------------------------------------------
// Tabs.

void UIModEditor::OnClickItemSetting() {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent_ClickTab_Icon");
    DisableAllPanel();
    SetContainProperties(false);
    Highlight(bt_set_item_setting.Get());
    SetActive(panelItemSetting, true);
    // Started after DisableAllPanel, which would have stopped it.
    corouSelectItem = Routines::Start(this, ieInputAction());
    // As long as the player has not picked an icon, it is made from the drawing on the first part,
    // so it follows the latest strokes each time this tab opens.
    if (!isReplacedIconItem) SetIcon(GetStretchSpritePart(TemplatePart(0)));
}

void UIModEditor::OnClickSelectTexture() {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent_ClickTab_Texture");
    DisableAllPanel();
    SetContainProperties(false);
    Highlight(bt_select_texture.Get());
    if (Transform* areas = trContainDrawTexture.Get()) {
        // Painting needs an enabled collider under the finger, so this loop makes the areas
        // unpaintable here. EnableColliderDrawing turns the selected one back on.
        for (int i = 0; i < areas->childCount(); ++i)
            if (auto* c = areas->GetChild(i)->gameObject()->GetComponent<Collider2D>()) c->SetEnabled(false);
        areas->gameObject()->SetActive(true);
    }
    SetActive(panelSelectTexture, true);
    corouSelectItem = Routines::Start(this, ieInputAction());
}

void UIModEditor::OnClickDraw() {
    DisableAllPanel();
    SetActive(panelDrawItem, true);
    // Runs after the panel is shown and before the routine starts, so the first touch already
    // finds the selected area's collider.
    EnableColliderDrawing();
    corouDrawing = Routines::Start(this, ieDrawTextureMobile());
}

void UIModEditor::OnClickSetCollider() {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent_ClickTab_Collider");
    DisableAllPanel();
    SetContainProperties(false);
    Highlight(bt_set_collider.Get());
    // DisableAllPanel hid the containers of the separate parts. Switching on the root shows
    // nothing by itself; ShowPartColliders below reveals the selected part's container and row
    // list.
    if (Transform* t = trContainVisualCollider.Get()) t->gameObject()->SetActive(true);
    SetActive(panelSetCollider, true);
    Transform* part = selectedPart.Get();
    ModelLinkedPart* linked = Linked(part);
    if (!linked) return;
    ShowPartColliders(*linked, true);
    // A part without colliders gets a box fitted to its drawing, so the player has something to
    // adjust right away.
    if (linked->dictVisualCollider.empty()) {
        AddCollider(ColliderType::Box, part);
        AutoFitFirstCollider(part);
    }
    corouEditCollider = Routines::Start(this, ieEditColliderMobile());
}

void UIModEditor::OnClickSetProperties() {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent_ClickTab_Properties");
    DisableAllPanel();
    SetContainProperties(true);
    Highlight(bt_set_properties.Get());
    SetActive(panelSetProperties, true);
    corouProperties = Routines::Start(this, ieInputActionPropertiesMobile());
}

// ---------------------------------------------------------------------------------------------
// Loading a template or a file.

Transform* UIModEditor::TemplatePart(int i) const {
    GameObject* mod = modObject.Get();
    // Parts are addressed by their place among the template's direct children. Index 0 is treated
    // as the main part by loading, icon making and focusing, so the child order in a template
    // matters. Out of range gives null.
    if (!mod || i < 0 || i >= mod->transform()->childCount()) return nullptr;
    return mod->transform()->GetChild(i);
}

// Compares live pointers one by one, so an entry whose part has been destroyed is not found. The
// result points into dictPartLinked; fetch it again after entries were added or cleared.
UIModEditor::ModelLinkedPart* UIModEditor::Linked(const Transform* part) {
    if (!part) return nullptr;
    for (auto& [t, linked] : dictPartLinked)
        if (t.Get() == part) return &linked;
    return nullptr;
}

// Starts a fresh item from typeMobSelected, which must be set beforehand. The name, category and
// icon flag are reset even if the template then turns out to be missing; in that case the function
// stops before creating objects.
void UIModEditor::LoadDefaultMod() {
    DisableAllPanel();
    isReplacedIconItem = false;
    if (InputField* f = inputFieldName.Get()) f->SetTextWithoutNotify("Untitled");
    if (Dropdown* d = dropDownCategory.Get()) d->SetValueWithoutNotify(0);
    GameMgr* game = GameMgr::instance;
    std::shared_ptr<const Template> prefab;
    if (game && game->prefabMgr) prefab = game->prefabMgr->GetModTemplatePrefab(typeMobSelected);
    if (!prefab) {
        Log::Error("UIModEditor: no mod template for " + EnumName(typeMobSelected));
        return;
    }
    // World containers of the editor: new scene objects, made again after a scene load.
    if (!trContainVisualCollider) trContainVisualCollider = GameObject::Create("containVisualCollider")->transform();
    if (!trContainDrawTexture) trContainDrawTexture = GameObject::Create("containDrawTexture")->transform();
    GameObject* mod = Instantiator::Instantiate(*prefab, Vector3{0, 0, 0}, 0);
    if (!mod) return;
    mod->SetActive(true);
    modObject = mod;
    // Focusing the first part creates its entry in dictPartLinked, whose objects are parented to
    // the two containers made above, so those have to exist by now.
    FocusCamToObject(TemplatePart(0));
    if (game && game->gameDataMgr)
        SetIcon(UltilsFuntion::LoadSpriteFromPath(game->gameDataMgr->GetDataItem(typeMobSelected).spriteUIPath));
    SetContainProperties(false);
    corouSelectItem = Routines::Start(this, ieInputAction());
    if (Transform* t = trContainVisualCollider.Get()) t->gameObject()->SetActive(false);
    // The properties tab is offered for the shotgun template and hidden for the others, which have
    // no firing values to edit.
    bool gun = typeMobSelected == ObjectID::Shotgun;
    if (Button* b = bt_set_properties.Get()) b->gameObject()->SetActive(gun);
    if (gun && game && game->gameDataMgr) {
        const auto& row = game->gameDataMgr->GetDataItem(typeMobSelected);
        // The table row supplies the starting texts. They also go into the last accepted values,
        // which the end-edit rules get along with the typed text.
        lastDamage_ = ModEditorRules::FormatNumber(row.damage);
        lastFireRate_ = row.para1;
        lastBullets_ = row.para3;
        if (InputField* f = inputFieldDamage.Get()) f->SetTextWithoutNotify(lastDamage_);
        if (InputField* f = inputFieldFirerate.Get()) f->SetTextWithoutNotify(lastFireRate_);
        if (InputField* f = inputFieldMaxBulletPerShot.Get()) f->SetTextWithoutNotify(lastBullets_);
    }
}

// Builds everything the editor keeps for one part: row list, canvas, drawing area and outline
// container. It does not look for an existing entry, so callers ask Linked first; a second entry
// for the same part would split its data.
UIModEditor::ModelLinkedPart& UIModEditor::CreateLinkedPart(Transform* part) {
    ModelLinkedPart linked;
    if (scrollViewColliderPrefab && trContainScrollViewCollider) {
        GameObject* list =
            Instantiator::Instantiate(*scrollViewColliderPrefab, trContainScrollViewCollider->gameObject());
        list->SetActive(false);
        linked.goScrollviewCollider = list;
        linked.trContentPanelCollider =
            TransformExtension::FindTransformRecursive(list->transform(), "ContentListCollider");
    }
    linked.textureDrawing = NewCanvas();
    Vector3 at = part->position();
    if (GameObject* area = Instantiator::Instantiate(kAreaDrawingPath, {at.x, at.y, 0}, 0)) {
        // The sprite shows the very texture kept in textureDrawing, so a stroke becomes visible
        // once the texture is applied, with no new sprite.
        if (area->transform()->childCount() > 0)
            if (SpriteRenderer* r = RendererOf(area->transform()->GetChild(0)))
                r->sprite = Sprite::Create(linked.textureDrawing, {}, {0.5f, 0.5f}, static_cast<float>(pixelPerUnit));
        // Passing true keeps the world position, so the area stays over its part.
        if (Transform* areas = trContainDrawTexture.Get()) area->transform()->SetParent(areas, true);
        area->transform()->SetLocalScale({linked.scaleTexture, linked.scaleTexture, linked.scaleTexture});
        linked.goDrawTexture = area;
    } else {
        Log::Error(std::string("UIModEditor: missing template ") + kAreaDrawingPath);
    }
    // The outlines get a container per part, hidden at first, so that one part's colliders can be
    // shown without the others'.
    GameObject* outlines = GameObject::Create("containCollider");
    if (Transform* all = trContainVisualCollider.Get()) outlines->transform()->SetParent(all, false);
    linked.goContainVisualCollider = outlines;
    outlines->SetActive(false);
    // The local entry is moved from here, so the reference returned is the one inside the list,
    // the one later changes must go to.
    dictPartLinked.emplace_back(part, std::move(linked));
    return dictPartLinked.back().second;
}

// The outlines in the world and the rows in the panel are switched together, so the player does
// not see rows without their shapes.
void UIModEditor::ShowPartColliders(ModelLinkedPart& linked, bool active) {
    SetActive(linked.goContainVisualCollider, active);
    SetActive(linked.goScrollviewCollider, active);
}

// Makes a part the selected one and brings the camera, slider, canvases, sorting and collider
// lists in line with it. It creates the part's entry on first use and may be called from whichever
// tab is open; null changes nothing.
void UIModEditor::FocusCamToObject(Transform* part) {
    if (!part) return;
    bool colliderTab = IsActive(panelSetCollider);
    // The previous part's outlines are hidden before selectedPart changes, since afterwards there
    // is no way to tell which ones were shown. Outside the collider tab they are hidden already.
    if (ModelLinkedPart* old = Linked(selectedPart.Get()); old && colliderTab) ShowPartColliders(*old, false);
    selectedPart = part;
    ModelLinkedPart* linked = Linked(part);
    if (!linked) linked = &CreateLinkedPart(part);
    if (Camera* cam = mainCam.Get()) {
        // The camera moves over the part but keeps its own depth.
        Vector3 p = cam->transform()->position(), at = part->position();
        cam->transform()->SetPosition({at.x, at.y, p.z});
    }
    if (Slider* s = sliderScaleTexture.Get()) s->SetValueWithoutNotify(linked->scaleTexture);
    // First the editable components of the whole template get -1, then those of the chosen part
    // get 1. The order matters because the first loop covers the chosen part as well.
    if (GameObject* mod = modObject.Get())
        for (Behaviour* b : mod->GetComponentsInChildren<Behaviour>(true))
            if (auto* editable = dynamic_cast<IObjectModEditor*>(b)) editable->ChangeSortingOrder(-1);
    for (Behaviour* b : part->gameObject()->GetComponents<Behaviour>())
        if (auto* editable = dynamic_cast<IObjectModEditor*>(b)) editable->ChangeSortingOrder(1);
    // An undo step stores a pixel and a colour but not the part. Kept across a change of part, it
    // would write one part's old colour into another part's canvas.
    cacheStepDrawItem.clear();
    if (IsActive(panelSelectTexture)) SetActive(linked->goDrawTexture, true);
    if (colliderTab) ShowPartColliders(*linked, true);
    // A canvas with this mark takes over the part's own picture, once. ApplyMobFileData clears the
    // mark beforehand so that a drawing loaded from a file is not overwritten here.
    if (linked->isInitDrawTexture) {
        ClearTexture(*linked->textureDrawing);
        CopyTextureOriginToDrawing();
        linked->isInitDrawTexture = false;
    }
    for (auto& [t, other] : dictPartLinked) {
        GameObject* area = other.goDrawTexture.Get();
        if (!area) continue;
        // The chosen canvas is sorted in front at 1 and the rest go behind at -1, and the frame is
        // shown around the chosen one.
        bool chosen = &other == linked;
        if (area->transform()->childCount() > 0)
            if (SpriteRenderer* r = RendererOf(area->transform()->GetChild(0))) r->sortingOrder = chosen ? 1 : -1;
        if (SpriteRenderer* frame = RendererOf(area->transform())) frame->SetEnabled(chosen);
    }
    // On the draw tab the paintable collider has to move along with the selection, or strokes
    // would still be tested against the former part's area.
    if (IsActive(panelDrawItem)) EnableColliderDrawing();
    if (colliderTab && linked->dictVisualCollider.empty()) {
        AddCollider(ColliderType::Box, part);
        AutoFitFirstCollider(part);
    }
}

// Lays a saved record over a template that LoadDefaultMod has already placed; without its parts
// there is nothing to fill. At the end the first part is focused, which also resets the undo list
// and the scale slider.
void UIModEditor::ApplyMobFileData(const DataMobFile& record) {
    if (InputField* f = inputFieldName.Get()) f->SetTextWithoutNotify(record.itemName);
    if (Dropdown* d = dropDownCategory.Get())
        d->SetValueWithoutNotify(ModEditorRules::OptionOfCategory(record.category));
    // An item without icon data shows the default icon, as the library does.
    std::shared_ptr<Sprite> icon =
        record.iconData.empty() ? nullptr : UltilsFuntion::CreateSpriteFromByteArray(record.iconData);
    if (!icon) icon = UltilsFuntion::LoadSpriteFromPath("Objects/defIconMob");
    SetIcon(icon);
    isReplacedIconItem = record.isReplacedIcon;
    auto fill = [this](Transform* part, float scale, const std::vector<DataColliderSave>& colliders,
                       const std::vector<uint8_t>& textureData) {
        ModelLinkedPart* linked = Linked(part);
        if (!linked) linked = &CreateLinkedPart(part);
        // Cleared before the final focus, which would otherwise replace the file's drawing with
        // the template's picture.
        linked->isInitDrawTexture = false;
        linked->scaleTexture = scale;
        if (GameObject* area = linked->goDrawTexture.Get()) area->transform()->SetLocalScale({scale, scale, scale});
        for (const DataColliderSave& save : colliders)
            if (BaseColliderVisualize* outline = AddCollider(save.type, part)) outline->LoadDataCollider(save);
        // With no stored picture the canvas stays as it is. With one, the part's own renderer is
        // turned off, since the canvas now shows in its place.
        if (!textureData.empty()) {
            DecodeIntoCanvas(textureData, *linked->textureDrawing);
            if (SpriteRenderer* r = RendererOf(part)) r->SetEnabled(false);
        }
    };
    // The record's class decides which fields are read. A gun uses the first part alone, while a
    // human record carries a list of body parts.
    if (const auto* gun = dynamic_cast<const DataMobShotGun*>(&record)) {
        if (Transform* part = TemplatePart(0)) fill(part, gun->scaleTexture, gun->colliders, gun->textureData);
        lastDamage_ = ModEditorRules::FormatNumber(gun->damageBullet);
        lastFireRate_ = ModEditorRules::FormatNumber(gun->fireRate);
        lastBullets_ = std::to_string(gun->maxBulletPerShot);
        if (InputField* f = inputFieldDamage.Get()) f->SetTextWithoutNotify(lastDamage_);
        if (InputField* f = inputFieldFirerate.Get()) f->SetTextWithoutNotify(lastFireRate_);
        if (InputField* f = inputFieldMaxBulletPerShot.Get()) f->SetTextWithoutNotify(lastBullets_);
        auto mark = [](const Ref<Button>& b, bool on) {
            if (Button* button = b.Get(); button && button->transform()->childCount() > 0)
                button->transform()->GetChild(0)->gameObject()->SetActive(on);
        };
        mark(bt_bullet_shell, gun->isShellBullet);
        mark(bt_muzzle_flash, gun->isMuzzleFlash);
        if (GameObject* mod = modObject.Get()) {
            auto place = [mod](const char* name, Vector2 p) {
                if (Transform* t = TransformExtension::FindTransformRecursive(mod->transform(), name))
                    t->SetLocalPosition({p.x, p.y, 0});
            };
            // The three markers are placed in local coordinates with z 0, the counterpart of how
            // SaveCurrentMobTo reads them.
            place("muzzlePosition", gun->muzzlePos);
            place("shellPosition", gun->shellPos);
            place("bulletPosition", gun->bulletPos);
        }
    } else if (const auto* human = dynamic_cast<const DataMobHuman*>(&record)) {
        GameObject* mod = modObject.Get();
        for (const DataModPart& part : human->parts) {
            Transform* match = nullptr;
            for (int i = 0; mod && i < mod->transform()->childCount() && !match; ++i) {
                Transform* child = mod->transform()->GetChild(i);
                auto* body = child->gameObject()->GetComponent<BodyPartMod>();
                // Body parts are matched by type and side, not by position in the list, so their
                // order in the file does not matter. The search ends at the first match; a saved
                // part with isFront false skips a child of the same type with isFront true, and a
                // part without a match is ignored.
                if (body && body->bodyType == part.bodyType && body->isFront == part.isFront) match = child;
            }
            if (match) fill(match, part.scaleTexture, part.colliders, part.textureData);
        }
    }
    if (Transform* t = trContainVisualCollider.Get()) t->gameObject()->SetActive(false);
    FocusCamToObject(TemplatePart(0));
}

// Ends the work on the current item by removing the template and everything linked to it. Pooled
// objects and destroyed ones are handled differently, so the order inside matters.
void UIModEditor::ClearAllMobObject() {
    for (auto& [part, linked] : dictPartLinked) {
        for (auto& [row, outline] : linked.dictVisualCollider) {
            for (GameObject* o : {row.Get(), outline.Get()})
                if (o) {
                    // Rows and outlines return to the pool for later use. They are detached first
                    // because their parents are destroyed just below and would take them along.
                    o->transform()->SetParent(nullptr, true);
                    SimplePool::Despawn(o);
                }
        }
        linked.dictVisualCollider.clear();
        for (GameObject* o :
             {linked.goDrawTexture.Get(), linked.goScrollviewCollider.Get(), linked.goContainVisualCollider.Get()})
            if (o) Engine::Get().Destroy(o);
    }
    dictPartLinked.clear();
    cacheStepDrawItem.clear();
    // The selection is dropped together with the entries, so a later handler finds no part and
    // returns.
    selectedPart = nullptr;
    if (GameObject* mod = modObject.Get()) Engine::Get().Destroy(mod);
    modObject = nullptr;
}

// Scales the drawing area as a whole and leaves the canvas pixels alone. The factor is remembered
// per part, goes into the saved record and sets the slider when the part is selected again.
void UIModEditor::OnScaleTexture(float value) {
    ModelLinkedPart* linked = Linked(selectedPart.Get());
    if (!linked) return;
    if (GameObject* area = linked->goDrawTexture.Get()) area->transform()->SetLocalScale({value, value, value});
    linked->scaleTexture = value;
}

void UIModEditor::SetIcon(std::shared_ptr<Sprite> sprite) {
    // Null keeps the icon already shown, so callers can pass the result of a load or crop that
    // failed.
    if (!sprite) return;
    if (Image* image = img_itemIcon.Get()) image->sprite = std::move(sprite);
}

// ---------------------------------------------------------------------------------------------
// Canvases and colliders.

void UIModEditor::ClearTexture(Texture& texture) {
    texture.Fill({0, 0, 0, 0});
    texture.Apply();
}

void UIModEditor::CopyTextureOriginToDrawing() {
    Transform* part = selectedPart.Get();
    ModelLinkedPart* linked = Linked(part);
    SpriteRenderer* renderer = RendererOf(part);
    if (!linked || !renderer) return;
    // The sprite may be only a region of its texture, so it is converted to a picture of its own
    // first and then placed on the canvas by its pivot.
    if (renderer->sprite) {
        auto picture = UltilsFuntion::ConvertSpriteToTexture(*renderer->sprite);
        if (picture) ModEditorRules::CopyIntoCanvas(*picture, renderer->sprite->pivotPixels(), *linked->textureDrawing);
    }
    linked->textureDrawing->Apply();
    // Turned off because the canvas now shows the same picture; leaving it on would draw the part
    // twice.
    renderer->SetEnabled(false);
}

void UIModEditor::EnableColliderDrawing() {
    // Switching the other areas off first leaves one paintable area, so a finger over a
    // neighbouring part's area does not count as being on the selected one.
    for (auto& [part, linked] : dictPartLinked)
        if (GameObject* area = linked.goDrawTexture.Get())
            if (auto* c = area->GetComponent<Collider2D>()) c->SetEnabled(false);
    ModelLinkedPart* linked = Linked(selectedPart.Get());
    if (!linked) return;
    if (GameObject* area = linked->goDrawTexture.Get())
        if (auto* c = area->GetComponent<Collider2D>()) c->SetEnabled(true);
    if (SpriteRenderer* r = RendererOf(selectedPart.Get())) r->SetEnabled(false);
}

// Creates the two halves of a collider, a panel row with its number fields and an outline in the
// world, and stores them as a pair. The part needs an entry in dictPartLinked, and both templates
// of the shape must be loaded, otherwise null is returned.
BaseColliderVisualize* UIModEditor::AddCollider(ColliderType type, Transform* part) {
    ModelLinkedPart* linked = Linked(part);
    auto info = dictColliderInfo.find(type);
    if (!linked || info == dictColliderInfo.end() || !info->second.panelPrefab || !info->second.visualPrefab)
        return nullptr;
    GameObject* row = nullptr;
    if (Transform* list = linked->trContentPanelCollider.Get()) {
        row = SimplePool::Spawn(info->second.panelPrefab, list);
        // A pooled row may come back at another place in the list. Putting it last is also what
        // OnDropDownColliderChange counts on to find the new row.
        row->transform()->SetAsLastSibling();
        row->transform()->SetLocalScale({1, 1, 1});
    }
    Vector3 at = part->position();
    GameObject* outline = SimplePool::Spawn(info->second.visualPrefab, Vector3{at.x, at.y, 0}, 0);
    if (!outline) return nullptr;
    if (GameObject* container = linked->goContainVisualCollider.Get())
        outline->transform()->SetParent(container->transform(), true);
    linked->dictVisualCollider.emplace_back(row, outline);
    auto* visual = outline->GetComponent<BaseColliderVisualize>();
    // The listeners outlive this call, so they hold references that turn null when the editor or
    // the row is gone, instead of plain pointers.
    Ref<GameObject> rowRef = row;
    Ref<UIModEditor> self = this;
    if (row)
        if (Transform* remove = TransformExtension::FindTransformRecursive(row->transform(), "bt_remove_collider"))
            if (auto* b = remove->gameObject()->GetComponent<Button>()) {
                // A row from the pool can still carry the listener of its former use. Without
                // this, one press would run both.
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([self, rowRef] {
                    if (UIModEditor* editor = self.Get()) editor->RemoveCollider(rowRef.Get());
                });
            }
    if (visual) visual->SetParaUI(row ? row->transform() : nullptr);
    // Row and outline share one random colour, which shows the player which belongs to which.
    // Channels start at 0.2, so the colour does not come out nearly black.
    Color c{Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), 1};
    if (row)
        for (Image* image : row->GetComponentsInChildren<Image>(true)) image->color = c;
    if (visual) visual->ChangeColorVisual(c);
    if (row)
        if (Transform* t = TransformExtension::FindTransformRecursive(row->transform(), "dropDownCollider"))
            if (auto* d = t->gameObject()->GetComponent<Dropdown>()) {
                d->ClearOptions();
                std::vector<std::string> names;
                // Options are added in enum order, so an option's number is the ColliderType
                // value; the line that selects the type and the change handler both cast between
                // the two.
                for (int i = 0; i < VexaFramework::EnumCount<ColliderType>(); ++i)
                    names.push_back(EnumName(static_cast<ColliderType>(i)));
                d->AddOptions(names);
                // Set silently, as a change event would make the handler replace the collider that
                // is just being built.
                d->SetValueWithoutNotify(static_cast<int>(type));
                d->onValueChanged.RemoveAllListeners();
                d->onValueChanged.AddListener([self, rowRef](int i) {
                    if (UIModEditor* editor = self.Get()) editor->OnDropDownColliderChange(rowRef.Get(), i);
                });
            }
    return visual;
}

// Works on the selected part, whose list is the one on screen. A row that is not in its list is
// ignored, so a second call for the same row does nothing.
void UIModEditor::RemoveCollider(GameObject* row) {
    ModelLinkedPart* linked = Linked(selectedPart.Get());
    if (!linked || !row) return;
    auto& map = linked->dictVisualCollider;
    auto it = std::find_if(map.begin(), map.end(), [row](const auto& e) { return e.first.Get() == row; });
    if (it == map.end()) return;
    if (GameObject* outline = it->second.Get()) {
        outline->transform()->SetParent(nullptr, true);
        SimplePool::Despawn(outline);
    }
    map.erase(it);
    // Detached before it goes to the pool, so that the list's child count no longer includes it
    // when the rows are rearranged.
    row->transform()->SetParent(nullptr, true);
    SimplePool::Despawn(row);
}

// A collider cannot change shape in place, because the shapes have different rows and outlines.
// The old pair is removed and a new one made, so the size and offset of the old shape are not
// carried over.
void UIModEditor::OnDropDownColliderChange(GameObject* row, int index) {
    Transform* part = selectedPart.Get();
    ModelLinkedPart* linked = Linked(part);
    if (!linked || !row || index < 0 || index >= VexaFramework::EnumCount<ColliderType>()) return;
    Transform* list = linked->trContentPanelCollider.Get();
    if (!list || row->transform()->parent() != list) return;
    // Read before RemoveCollider detaches the row, after which the place is lost. Changing B in A,
    // B, C notes index 1; removal leaves A, C, the new row N makes A, C, N, and moving it to 1
    // gives A, N, C.
    int at = row->transform()->GetSiblingIndex();
    RemoveCollider(row);
    AddCollider(static_cast<ColliderType>(index), part);
    if (list->childCount() > 0) list->GetChild(list->childCount() - 1)->SetSiblingIndex(at);
}

// Meant to be called right after a box was added to an empty list, as it looks at the first pair
// alone. If that pair is not a box, nothing changes.
void UIModEditor::AutoFitFirstCollider(Transform* part) {
    ModelLinkedPart* linked = Linked(part);
    if (!linked || linked->dictVisualCollider.empty()) return;
    GameObject* outline = linked->dictVisualCollider.front().second.Get();
    auto* box = outline ? outline->GetComponent<BoxColliderVisualize>() : nullptr;
    GameObject* area = linked->goDrawTexture.Get();
    // The area's first child carries the canvas sprite, so the box is fitted to the drawing and
    // not to the frame around it.
    if (box && area && area->transform()->childCount() > 0)
        box->AutoFitWithSpriteRenderer(area->transform()->GetChild(0));
}

// Hides the containers of the single parts, not the two roots, so ShowPartColliders can bring back
// one part without touching the rest.
void UIModEditor::DisableAllContainCollider() {
    for (Transform* root : {trContainVisualCollider.Get(), trContainScrollViewCollider.Get()})
        if (root)
            for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Paint colour and undo.

void UIModEditor::SetPreviewColor(Color c) {
    Image* preview = imgColorPreview.Get();
    if (!preview) return;
    // The slider counts in percent and colour in fractions, so 25 becomes an alpha of 0.25.
    // Without a slider the colour is fully opaque.
    float opacity = sliderOpacity ? sliderOpacity->value() : 100;
    preview->color = OtherExtension::ChangeMember(c, -1, -1, -1, opacity / 100);
}

// The preview's colour is also the brush colour in Drawtexture, so moving this slider changes how
// opaque the next stroke is.
void UIModEditor::OnSliderOpacityChange(float value) {
    if (Text* t = txt_opacity.Get()) t->SetText(ModEditorRules::OpacityText(value));
    if (Image* preview = imgColorPreview.Get())
        preview->color = OtherExtension::ChangeMember(preview->color, -1, -1, -1, value / 100);
}

// The index was fixed when the listener was added, so it is checked against the list as it is now.
void UIModEditor::OnClickColor(int index) {
    Transform* list = rectContentListColor.Get();
    if (!list || index < 0 || index >= list->childCount()) return;
    if (auto* image = list->GetChild(index)->gameObject()->GetComponent<Image>()) SetPreviewColor(image->color);
}

void UIModEditor::OnSelectColorChange(Vector2 offset) {
    Texture* pad = texturePanelColor.get();
    if (!pad) return;
    // The offset runs from -1 to 1 on both axes, as the colour pad delivers it, and is turned into
    // a pixel of the pad's picture. The alpha found there does not count, because SetPreviewColor
    // puts the slider's in its place.
    auto p = ModEditorRules::PadPixel(offset, pad->width(), pad->height());
    SetPreviewColor(pad->GetPixel(p.x, p.y));
}

// Steps back one pixel per press, the latest first. A stroke across five pixels therefore needs
// five presses.
void UIModEditor::UndoDraw() {
    if (cacheStepDrawItem.empty()) return;
    // Both values are copied out before pop_back removes the entry they came from.
    auto [pixel, colour] = cacheStepDrawItem.back();
    cacheStepDrawItem.pop_back();
    ModelLinkedPart* linked = Linked(selectedPart.Get());
    if (!linked || !linked->textureDrawing) return;
    linked->textureDrawing->SetPixel(pixel.x, pixel.y, colour);
    linked->textureDrawing->Apply();
}

// Paints one pixel of the selected part's canvas under the finger and records what was there for
// UndoDraw. A point off the area or off the canvas paints nothing.
void UIModEditor::Drawtexture(DrawState& d, Vector2 screen) {
    ModelLinkedPart* linked = Linked(selectedPart.Get());
    GameObject* area = linked ? linked->goDrawTexture.Get() : nullptr;
    if (!area || !linked->textureDrawing) return;
    d.worldTouchPos = WorldPoint(screen);
    // The area's scale and position are undone here. With the area at the origin and scaled by 2,
    // a touch at world x 1 becomes local x 0.5, so the pixel under the finger is hit at every zoom
    // of the texture.
    Vector3 local = area->transform()->InverseTransformPoint({d.worldTouchPos.x, d.worldTouchPos.y, 0});
    d.localPos = {local.x, local.y};
    if (!Physics2D::OverlapPoint(d.worldTouchPos, LayermaskConfig::maskUI)) return;
    auto pixel = ModEditorRules::PixelOfLocal(d.localPos, pixelPerUnit);
    if (!pixel) return;
    d.matrixX = pixel->x;
    d.matrixY = pixel->y;
    Texture& canvas = *linked->textureDrawing;
    // A finger resting on one pixel records it once, however many frames it paints.
    if (d.matrixX != d.cacheX || d.matrixY != d.cacheY) {
        // When the list is full the oldest step is dropped. With room for three, steps 1, 2, 3
        // become 2, 3, 4.
        if (cacheStepDrawItem.size() >= static_cast<size_t>(MaxStepDrawCache))
            cacheStepDrawItem.erase(cacheStepDrawItem.begin());
        // The colour is read before SetPixel below changes it; the other way round, undo would
        // restore the new colour.
        cacheStepDrawItem.emplace_back(*pixel, canvas.GetPixel(d.matrixX, d.matrixY));
        d.cacheX = d.matrixX;
        d.cacheY = d.matrixY;
    }
    Image* preview = imgColorPreview.Get();
    canvas.SetPixel(d.matrixX, d.matrixY, preview ? preview->color : Color::White());
    canvas.Apply();
}

// ---------------------------------------------------------------------------------------------
// Saving.

std::string UIModEditor::ReducedName() const {
    // The name field is free text, so it is reduced to a plain file name before it serves as one
    // or is compared with saved items.
    InputField* f = inputFieldName.Get();
    return FileStore::PlainFileName(f ? f->text() : std::string());
}

// Makes an icon from the part's canvas. A part without an entry gives null, which SetIcon ignores.
std::shared_ptr<Sprite> UIModEditor::GetStretchSpritePart(Transform* part) {
    ModelLinkedPart* linked = Linked(part);
    if (!linked) return nullptr;
    auto icon = ModEditorRules::CropIcon(*linked->textureDrawing);
    return Sprite::Create(icon, {}, {0.5f, 0.5f}, 100);
}

// Creates a record of the class that fits the chosen template and fills it. Null means the files
// could not be written, so callers must not add the result to the library without a check.
std::shared_ptr<DataMobFile> UIModEditor::SaveCurrentMob() {
    std::shared_ptr<DataMobFile> record;
    if (DataMobFile::IsHumanTemplate(typeMobSelected)) record = std::make_shared<DataMobHuman>();
    else record = std::make_shared<DataMobShotGun>();
    if (!SaveCurrentMobTo(*record)) return nullptr;
    return record;
}

// Fills the given record in place and then writes its files, the one path used by new saves and
// overwrites alike. The record has to be of the class that fits the template, as its class decides
// which fields are collected.
bool UIModEditor::SaveCurrentMobTo(DataMobFile& record) {
    InputField* name = inputFieldName.Get();
    record.itemName = name ? name->text() : std::string();
    // An existing file name is kept. A record stored as "Gun" and renamed to "Gun2" gets the new
    // itemName but stays in the file "Gun", so an overwrite does not leave a second copy.
    if (record.fileName.empty()) record.fileName = ReducedName();
    record.idItem = typeMobSelected;
    Dropdown* d = dropDownCategory.Get();
    record.category = ModEditorRules::CategoryOfOption(d ? d->value() : 0);
    // Refreshes the automatic icon, because the drawing may have changed since the item tab was
    // last open.
    if (!isReplacedIconItem) SetIcon(GetStretchSpritePart(TemplatePart(0)));
    Image* icon = img_itemIcon.Get();
    if (icon && icon->sprite) {
        auto texture = icon->sprite->CopyToTexture();
        record.iconData = texture ? PngCodec::Encode(*texture) : std::vector<uint8_t>{};
    }
    record.isReplacedIcon = isReplacedIconItem;
    // Reads the colliders from the outlines in the world, in child order, so what is saved is what
    // the handles and fields last set there.
    auto collidersOf = [](ModelLinkedPart& linked) {
        std::vector<DataColliderSave> out;
        GameObject* container = linked.goContainVisualCollider.Get();
        for (int i = 0; container && i < container->transform()->childCount(); ++i)
            if (auto* v = container->transform()->GetChild(i)->gameObject()->GetComponent<BaseColliderVisualize>()) {
                DataColliderSave save;
                v->GetDataSave(save);
                out.push_back(save);
            }
        return out;
    };
    if (auto* human = dynamic_cast<DataMobHuman*>(&record)) {
        // The record may be an existing one being overwritten, so its former parts are removed or
        // they would be saved twice.
        human->parts.clear();
        for (auto& [part, linked] : dictPartLinked) {
            Transform* t = part.Get();
            auto* body = t ? t->gameObject()->GetComponent<BodyPartMod>() : nullptr;
            if (!body) continue;
            DataModPart saved;
            saved.bodyType = body->bodyType;
            saved.isFront = body->isFront;
            saved.textureData = PngCodec::Encode(*linked.textureDrawing);
            // The same default as on the collider tab, for a part whose colliders the player has
            // not set up. It adds to this part's pairs and not to dictPartLinked, so the loop
            // around it stays valid.
            if (linked.dictVisualCollider.empty()) {
                AddCollider(ColliderType::Box, t);
                AutoFitFirstCollider(t);
            }
            saved.colliders = collidersOf(linked);
            saved.scaleTexture = linked.scaleTexture;
            human->parts.push_back(std::move(saved));
        }
    } else if (auto* gun = dynamic_cast<DataMobShotGun*>(&record)) {
        if (!dictPartLinked.empty()) {
            // The gun is edited as one part. LoadDefaultMod focuses child 0 first, which makes it
            // the first entry.
            ModelLinkedPart& linked = dictPartLinked.front().second;
            gun->textureData = PngCodec::Encode(*linked.textureDrawing);
            gun->scaleTexture = linked.scaleTexture;
            gun->colliders = collidersOf(linked);
        }
        auto marked = [](const Ref<Button>& b) {
            Button* button = b.Get();
            return button && button->transform()->childCount() > 0 &&
                   button->transform()->GetChild(0)->gameObject()->activeSelf();
        };
        gun->isMuzzleFlash = marked(bt_muzzle_flash);
        gun->isShellBullet = marked(bt_bullet_shell);
        auto text = [](const Ref<InputField>& f) { return f.Get() ? f->text() : std::string(); };
        // Text that cannot be read as a number leaves the record's present value. If the damage
        // field holds "abc", damageBullet stays what it was.
        gun->damageBullet = ModEditorRules::ReadDecimal(text(inputFieldDamage)).value_or(gun->damageBullet);
        gun->fireRate = ModEditorRules::ReadDecimal(text(inputFieldFirerate)).value_or(gun->fireRate);
        gun->maxBulletPerShot =
            ModEditorRules::ReadWhole(text(inputFieldMaxBulletPerShot)).value_or(gun->maxBulletPerShot);
        if (GameObject* mod = modObject.Get()) {
            auto pos = [mod](const char* n) {
                Transform* t = TransformExtension::FindTransformRecursive(mod->transform(), n);
                // A template without the marker saves a zero position.
                Vector3 p = t ? t->localPosition() : Vector3{};
                return Vector2{p.x, p.y};
            };
            gun->muzzlePos = pos("muzzlePosition");
            gun->shellPos = pos("shellPosition");
            gun->bulletPos = pos("bulletPosition");
        }
    }
    // Everything is gathered before this call, so the files are written from a complete record.
    // False tells the caller to report a failure.
    if (!DataMobFile::WriteModFiles(record, GameConfig::PathSaveModFile)) {
        Log::Warning("UIModEditor: the mod files of " + record.fileName + " could not be written");
        return false;
    }
    return true;
}

// Saves a new item directly. If an opened item is being edited, or the name is already taken, it
// opens the override panel instead and leaves the work to OnClickOverride.
void UIModEditor::OnClickSave() {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent_SaveFile");
    GameMgr* game = GameMgr::instance;
    GameDataMgr* data = game ? game->gameDataMgr.get() : nullptr;
    if (fileModEditing || (data && data->IsMobFileExits(ReducedName()))) {
        SetActive(panelOverrideFile, true);
        return;
    }
    std::shared_ptr<DataMobFile> record = SaveCurrentMob();
    if (!record) {
        Toast("Save Fail!");
        return;
    }
    // The record joins the list before the event goes out, so a listener that looks at the list
    // already finds it.
    if (data) data->dataMob.push_back(record);
    if (game && game->gameEvents) game->gameEvents->onAddMobFile.Invoke(record);
    Toast("Save Done!");
}

// Runs when the player confirms overwriting, and ends in one of three ways: a new record if the
// old one is gone, a replacement if the kind of template differs, or an update of the same object.
void UIModEditor::OnClickOverride() {
    GameMgr* game = GameMgr::instance;
    GameDataMgr* data = game ? game->gameDataMgr.get() : nullptr;
    SetActive(panelOverrideFile, false);
    if (!data) return;
    // An item opened for editing is found by the file it came from, even if its name field has
    // changed since. Otherwise the typed name decides.
    std::string fileName = fileModEditing ? fileModEditing->fileName : ReducedName();
    auto& list = data->dataMob;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r && r->fileName == fileName; });
    if (it == list.end()) {
        // The record went away meanwhile (deleted in the library): the save makes a new one.
        std::shared_ptr<DataMobFile> record = SaveCurrentMob();
        if (!record) return Toast("Save Fail!");
        list.push_back(record);
        if (game->gameEvents) game->gameEvents->onAddMobFile.Invoke(record);
        return Toast("Save Done!");
    }
    // This copy of the shared pointer keeps the old record alive after its place in the list is
    // given to another, since the delete event still passes it on.
    std::shared_ptr<DataMobFile> old = *it;
    int index = static_cast<int>(it - list.begin());
    if (DataMobFile::IsHumanTemplate(old->idItem) != DataMobFile::IsHumanTemplate(typeMobSelected)) {
        // A record of the other kind cannot take this template's fields: it is replaced.
        std::shared_ptr<DataMobFile> record;
        if (DataMobFile::IsHumanTemplate(typeMobSelected)) record = std::make_shared<DataMobHuman>();
        else record = std::make_shared<DataMobShotGun>();
        // The new object takes over the file name, which SaveCurrentMobTo then keeps, and the
        // isUsing state, which that function does not set.
        record->fileName = old->fileName;
        record->isUsing = old->isUsing;
        if (!SaveCurrentMobTo(*record)) return Toast("Save Fail!");
        // The list changes after the write has succeeded, so a failure leaves the old record in
        // its place.
        list[static_cast<size_t>(index)] = record;
        // Keeps the editor pointed at the record that is now in the list, so the next save finds
        // it as the item being edited.
        if (fileModEditing == old) fileModEditing = record;
        if (game->gameEvents) {
            // Listeners hear of the removal before the addition, so they do not hold two records
            // for one file name at the same time.
            game->gameEvents->onDeleteMobFile.Invoke(old);
            game->gameEvents->onAddMobFile.Invoke(record);
        }
        return Toast("Save Done!");
    }
    if (!SaveCurrentMobTo(*old)) return Toast("Save Fail!");
    // The same object was changed, so listeners get a change event with its list index instead of
    // a removal and an addition.
    if (game->gameEvents) game->gameEvents->onChangeMobFile.Invoke(old, index);
    Toast("Save Done!");
}

// The screen goes back to the pool and may be used again, so the item's objects and routines are
// removed here rather than left to its destruction.
void UIModEditor::OnClickBack() {
    ClearAllMobObject();
    StopRoutines();
    SimplePool::Despawn(gameObject());
    GameMgr* game = GameMgr::instance;
    if (!game) return;
    if (game->popupMgr) game->popupMgr->ShowPopup(UIName::UIScreenMobData, CanvasType::CanvasPopupHome);
    if (game->adsMgr) game->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

// ---------------------------------------------------------------------------------------------
// Picture import.

void UIModEditor::PickImage(bool icon) {
    GameMgr* game = GameMgr::instance;
    if (game && game->generalVariables) game->generalVariables->causeLeaveGame = CauseLeaveGame::ShowAds;
    FilePickerService& picker = Sdk::FilePicker();
    if (!picker.HasReadPermission()) {
        // The answer is not waited for. After granting the permission the player has to press the
        // button again.
        picker.RequestReadPermission([](bool) {});
        return;
    }
    // The picker answers later, when the editor may no longer exist, so the callback holds a
    // reference that it can test.
    Ref<UIModEditor> self = this;
    picker.PickFile({"image/*", {}}, [self, icon](std::string path) {
        UIModEditor* editor = self.Get();
        if (!editor) return;
        if (icon) editor->OnPickedIcon(path);
        else editor->OnPickedTexture(path);
    });
}

void UIModEditor::OnPickedTexture(const std::string& path) {
    // An empty path means there is no file to read, and the editor stays as it was without a
    // message.
    if (path.empty()) return;
    auto bytes = FileUltil::ReadFileByte(path);
    // This text is logged when the file cannot be read at all; a decoder that fails puts its own
    // reason there.
    std::string why = "unreadable";
    auto picture = bytes ? DecodeImage(*bytes, &why) : nullptr;
    if (!picture) {
        Log::Warning("UIModEditor: the picked picture does not decode: " + why);
        return;
    }
    textureLoaded = picture;
    TakePicture(picture, false);
}

// The same steps as for a texture; the flag given to TakePicture selects the icon's size limit and
// sends the result to the icon instead of the selected part.
void UIModEditor::OnPickedIcon(const std::string& path) {
    if (path.empty()) return;
    auto bytes = FileUltil::ReadFileByte(path);
    std::string why = "unreadable";
    auto picture = bytes ? DecodeImage(*bytes, &why) : nullptr;
    if (!picture) {
        Log::Warning("UIModEditor: the picked icon does not decode: " + why);
        return;
    }
    textureLoaded = picture;
    TakePicture(picture, true);
}

// Uses a picture that is within the limit at once. A larger one waits for the player's consent in
// the resize panel, and nothing changes if that is cancelled.
void UIModEditor::TakePicture(std::shared_ptr<Texture> picture, bool icon) {
    GameConfig::Vector2Int limit = icon ? GameConfig::MaxSizeIconMod : GameConfig::MaxSizeItemMod;
    Ref<UIModEditor> self = this;
    auto apply = [self, icon](const std::shared_ptr<Texture>& p) {
        UIModEditor* editor = self.Get();
        if (!editor) return;
        auto sprite = Sprite::Create(p, {}, {0.5f, 0.5f}, 100);
        if (icon) {
            editor->SetIcon(sprite);
            // From now on the icon is the player's choice, so neither the item tab nor saving
            // replaces it with one made from the drawing.
            editor->isReplacedIconItem = true;
            return;
        }
        Transform* part = editor->selectedPart.Get();
        ModelLinkedPart* linked = editor->Linked(part);
        SpriteRenderer* renderer = RendererOf(part);
        if (!linked || !renderer) return;
        // The sprite is set first because CopyTextureOriginToDrawing takes its picture from the
        // part's renderer. The canvas is cleared in between, so the import replaces the drawing
        // instead of lying over it.
        renderer->sprite = sprite;
        editor->ClearTexture(*linked->textureDrawing);
        editor->CopyTextureOriginToDrawing();
    };
    if (ModEditorRules::FitsLimit(picture->width(), picture->height(), limit)) {
        apply(picture);
        return;
    }
    SetActive(panelConfirmResize, true);
    // The action holds its own share of the picture until it is replaced by a later one, and works
    // out the smaller size when the player confirms. The part selected at that moment receives the
    // picture.
    callBackResizeDone = [self, picture, limit, apply] {
        UIModEditor* editor = self.Get();
        if (!editor) return;
        SetActive(editor->panelConfirmResize, false);
        auto size = ModEditorRules::ShrinkSize(picture->width(), picture->height(), limit);
        UltilsFuntion::Resize(*picture, size.x, size.y, false, FilterMode::Point);
        apply(picture);
    };
}

// ---------------------------------------------------------------------------------------------
// Camera and touches.

Vector2 UIModEditor::WorldPoint(Vector2 screen) const {
    Camera* cam = mainCam.Get();
    // With no camera the screen point comes back unchanged, so a caller gets a defined value,
    // though not a world position.
    if (!cam) return screen;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

// Gives touch positions that do not depend on where the main camera is. Panning needs this:
// measured through the moving camera, the point under a resting finger would shift with each step
// and feed back into the movement.
Vector2 UIModEditor::StaticWorldPoint(Vector2 screen) const {
    if (Camera* cam = camStatic.Get()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    // Without a static camera: the main camera's view as if it stood at the origin.
    Camera* cam = mainCam.Get();
    if (!cam) return screen;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0}), p = cam->transform()->position();
    return {w.x - p.x, w.y - p.y};
}

Transform* UIModEditor::CheckCastObject(Vector2 worldPoint) const {
    GameObject* mod = modObject.Get();
    if (!mod) return nullptr;
    Collider2D* hit = Physics2D::OverlapPoint(worldPoint, LayermaskConfig::maskDefault);
    // The hit may be on an object nested deep in a part, so the search climbs until it reaches a
    // direct child of the template. A collider on a hand below an arm selects the arm, and a hit
    // outside the template climbs past the root and gives null.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->parent() == mod->transform()) return t;
    return nullptr;
}

// Notes where the finger and the camera stand at the start of a drag. MoveCam computes from these
// two points, so it must not run for a new drag before they are set.
void UIModEditor::SetPanAnchors(PanState& s, Vector2 screen) {
    s.posTouchDownCamStatic = StaticWorldPoint(screen);
    Camera* cam = mainCam.Get();
    if (!cam) return;
    Vector3 p = cam->transform()->position();
    s.startPosCam = {p.x, p.y};
    // After a pinch the two zooms differ; they are made equal again so that the view follows the
    // finger one to one.
    if (Camera* st = camStatic.Get()) st->orthographicSize = cam->orthographicSize;
}

void UIModEditor::MoveCam(PanState& s, Vector2 screen) {
    Camera* cam = mainCam.Get();
    if (!cam) return;
    s.worldTouchPos = StaticWorldPoint(screen);
    // The camera moves against the finger, which makes the scene follow it. With the camera at x
    // 0, a finger going from 1 to 3 gives 0 - 3 + 1 = -2.
    Vector2 target = s.startPosCam - s.worldTouchPos + s.posTouchDownCamStatic;
    target = ModEditorRules::ClampCamTarget(target, cam->orthographicSize, screenRatio, minBoundMap, maxBoundMap);
    s.currentPosCam = {target.x, target.y, -10};
    Vector3 p = cam->transform()->position();
    // Covers 80 percent of the remaining way per call, which smooths the movement: toward x 10
    // from 0 it reaches 8, then 9.6.
    cam->transform()->SetPosition(p + (s.currentPosCam - p) * 0.8f);
}

// Handles one frame of a two-finger zoom. The state in s lasts between frames; the size comes from
// the values noted when the second finger landed, so rounding does not add up over the gesture.
void UIModEditor::PinchZoom(PanState& s) {
    Camera* cam = mainCam.Get();
    if (!cam || Input::touchCount() != 2) return;
    Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    bool free1 = UltilsFuntion::isClickOverUITouch(1);
    auto distance = [&] { return (StaticWorldPoint(t0.position) - StaticWorldPoint(t1.position)).Magnitude(); };
    auto zoom = [&] {
        cam->orthographicSize = ModEditorRules::PinchSize(s.startCameraSize, s.startDistane2Touch, distance());
    };
    // Lifting either finger ends the pinch. A new one has to begin with the second finger touching
    // down again.
    if (t0.phase == TouchPhase::Ended) s.isStartScale = false;
    else if (t0.phase == TouchPhase::Moved && s.isStartScale && free1) zoom();
    if (t1.phase == TouchPhase::Ended) s.isStartScale = false;
    else if (t1.phase == TouchPhase::Moved && s.isStartScale && free1) zoom();
    else if (t1.phase == TouchPhase::Began && free1) {
        // The starting distance and camera size belong together and are noted in the same frame.
        s.startDistane2Touch = distance();
        s.startCameraSize = cam->orthographicSize;
        s.isStartScale = true;
    }
}

// Input loop of the item and texture tabs: a touch on a part selects it, a drag on empty space
// pans and two fingers zoom. It runs until StopRoutines ends it.
Routine UIModEditor::ieInputAction() {
    PanState s;
    while (true) {
        if (Input::touchCount() == 1) {
            Touch touch = Input::GetTouch(0);
            switch (touch.phase) {
                case TouchPhase::Began:
                    // isClickOverUI is true for a touch that is not over the interface.
                    if (UltilsFuntion::isClickOverUI()) {
                        s.worldTouchPos = WorldPoint(touch.position);
                        if (Transform* part = CheckCastObject(s.worldTouchPos)) {
                            resultPointerDown = HandPointerDownResult::Object;
                            FocusCamToObject(part);
                        } else {
                            resultPointerDown = HandPointerDownResult::Move;
                            SetPanAnchors(s, touch.position);
                        }
                    } else {
                        resultPointerDown = HandPointerDownResult::None;
                    }
                    break;
                case TouchPhase::Moved:
                    // The kind of drag was decided when the finger landed. A drag that began on a
                    // part or on the interface does not start panning when it leaves it.
                    if (resultPointerDown == HandPointerDownResult::Move) MoveCam(s, touch.position);
                    break;
                case TouchPhase::Ended:
                    resultPointerDown = HandPointerDownResult::None;
                    break;
                default:
                    break;
            }
        } else if (Input::touchCount() == 2) {
            PinchZoom(s);
        }
        // Hands control back until the next frame; without it the loop would never let the game go
        // on.
        co_await NextFrame();
    }
}

// Input loop of the properties tab. It differs from the other in that a touch on a marker picks it
// up and drags it, and parts cannot be selected here.
Routine UIModEditor::ieInputActionPropertiesMobile() {
    PanState s;
    while (true) {
        if (Input::touchCount() == 1) {
            Touch touch = Input::GetTouch(0);
            switch (touch.phase) {
                case TouchPhase::Began:
                    if (!UltilsFuntion::isClickOverUI()) {
                        resultPointerDown = HandPointerDownResult::None;
                    } else {
                        Collider2D* hit =
                            Physics2D::OverlapPoint(WorldPoint(touch.position), LayermaskConfig::maskGround);
                        if (hit) {
                            resultPointerDown = HandPointerDownResult::Object;
                            // The marker is remembered through a reference, since it has to last
                            // over several frames and may be destroyed meanwhile.
                            propertyHit_ = hit->transform();
                        } else {
                            resultPointerDown = HandPointerDownResult::Move;
                            SetPanAnchors(s, touch.position);
                        }
                    }
                    break;
                case TouchPhase::Moved:
                    if (resultPointerDown == HandPointerDownResult::Object) {
                        if (Transform* t = propertyHit_.Get()) {
                            Vector2 w = WorldPoint(touch.position);
                            // The marker's centre jumps to the finger. Saving later reads its
                            // local position from the template.
                            t->SetPosition({w.x, w.y, 0});
                        }
                    } else if (resultPointerDown == HandPointerDownResult::Move) {
                        MoveCam(s, touch.position);
                    }
                    break;
                case TouchPhase::Ended:
                    resultPointerDown = HandPointerDownResult::None;
                    break;
                default:
                    break;
            }
        } else if (Input::touchCount() == 2) {
            PinchZoom(s);
        }
        co_await NextFrame();
    }
}

// Input loop of the draw panel. One finger paints, or selects another part with a short tap, and
// two fingers zoom; there is no panning with one finger.
Routine UIModEditor::ieDrawTextureMobile() {
    DrawState d;
    PanState s;
    while (true) {
        if (Input::touchCount() == 1) {
            Touch touch = Input::GetTouch(0);
            // isClickOverUI is true for a touch that is not over the interface.
            bool free = UltilsFuntion::isClickOverUI();
            switch (touch.phase) {
                case TouchPhase::Began:
                    d.timeTouchDown = Time::time();
                    d.posTouchDown = WorldPoint(touch.position);
                    if (free) {
                        Transform* hit = CheckCastObject(d.posTouchDown);
                        // A press on another part does not paint, because it may turn out to be a
                        // tap that selects that part when the finger lifts.
                        if (hit && hit != selectedPart.Get()) Log::Info("draw point down");
                        else Drawtexture(d, touch.position);
                        // Set by the first press off the interface, whichever part was hit, and
                        // not reset while the routine runs.
                        d.isClickedOtherPart = true;
                    }
                    break;
                case TouchPhase::Moved:
                    // A finger put down holds still for a moment before it paints, so a tap that
                    // wobbles does not smear the canvas.
                    if (free && !(d.isClickedOtherPart && Time::time() - d.timeTouchDown < MAX_TIME_HOLD))
                        Drawtexture(d, touch.position);
                    break;
                case TouchPhase::Ended:
                    d.worldTouchPos = WorldPoint(touch.position);
                    // A tap has to be short in time and in distance, which tells selecting a part
                    // apart from the end of a stroke.
                    if (d.isClickedOtherPart && free && Time::time() - d.timeTouchDown < MAX_TIME_HOLD &&
                        (d.worldTouchPos - d.posTouchDown).Magnitude() < MIN_DISTANCE_MOVE)
                        if (Transform* part = CheckCastObject(d.worldTouchPos)) FocusCamToObject(part);
                    break;
                default:
                    break;
            }
        } else if (Input::touchCount() == 2) {
            PinchZoom(s);
        }
        co_await NextFrame();
    }
}

// Drags one handle of an outline and has the outline follow. Without a held handle it just records
// the touch position.
void UIModEditor::MovePointCollider(EditColliderState& e, PanState& s, Vector2 screen) {
    s.worldTouchPos = WorldPoint(screen);
    Transform* handle = e.hitResult.Get();
    if (!handle) return;
    handle->SetPosition({s.worldTouchPos.x, s.worldTouchPos.y, 0});
    if (Transform* outline = handle->parent())
        if (auto* visual = outline->gameObject()->GetComponent<BaseColliderVisualize>())
            visual->UpdateVisualCollider(handle->GetSiblingIndex());
}

// Input loop of the collider tab. A finger on a handle reshapes the outline, elsewhere it pans, a
// short tap selects another part and two fingers zoom.
Routine UIModEditor::ieEditColliderMobile() {
    PanState s;
    EditColliderState e;
    // Only a handle of a shown outline is dragged, never another object on the same layer.
    auto handleAt = [](Vector2 world) -> Transform* {
        std::vector<Collider2D*> hits;
        Physics2D::OverlapPointAll(world, hits, LayermaskConfig::maskGround);
        for (Collider2D* c : hits) {
            Transform* t = c->transform();
            Transform* outline = t->parent();
            if (outline && outline->gameObject()->GetComponent<BaseColliderVisualize>()) return t;
        }
        return nullptr;
    };
    while (true) {
        if (Input::touchCount() == 1) {
            Touch touch = Input::GetTouch(0);
            bool free = UltilsFuntion::isClickOverUI();
            switch (touch.phase) {
                case TouchPhase::Began:
                    e.timeTouchDown = Time::time();
                    e.hitResult = nullptr;
                    if (free) {
                        e.posTouchDown = WorldPoint(touch.position);
                        e.hitResult = handleAt(e.posTouchDown);
                        // The handle goes to the finger at once, not with the first movement.
                        MovePointCollider(e, s, touch.position);
                    }
                    // Set for every touch, also one that holds a handle, so MoveCam does not work
                    // from the anchors of an earlier drag.
                    SetPanAnchors(s, touch.position);
                    break;
                case TouchPhase::Moved:
                    if (free) {
                        if (e.hitResult) MovePointCollider(e, s, touch.position);
                        else MoveCam(s, touch.position);
                    }
                    break;
                case TouchPhase::Ended: {
                    Vector2 at = WorldPoint(touch.position);
                    s.worldTouchPos = at;
                    // A touch that held a handle does not count as a tap, however short, so
                    // adjusting a collider over another part does not change the selection.
                    if (!e.hitResult && free && Time::time() - e.timeTouchDown < MAX_TIME_HOLD &&
                        (at - e.posTouchDown).Magnitude() < MIN_DISTANCE_MOVE)
                        if (Transform* part = CheckCastObject(at)) FocusCamToObject(part);
                    // Lets go of the handle, so the next touch starts without one.
                    e.hitResult = nullptr;
                    break;
                }
                default:
                    break;
            }
        } else if (Input::touchCount() == 2) {
            PinchZoom(s);
        }
        co_await NextFrame();
    }
}

}  // namespace Tumbleworks
