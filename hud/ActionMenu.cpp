/*
 * Builds one action menu per item category, as a bar or as a circle, and runs the verb behind each
 * button on the selected objects. Build picks the form and fills two maps in ui_: menus by
 * category and buttons by category and action, which the later methods look up, so it has to run
 * first. ShowMenuAction then shows the menu of one category, sets its marks and panels from the
 * selection and, in the circle form, starts a routine that keeps the circle on its target. A click
 * goes through OnClickAction, which acts on one target or on the whole selection, updates the
 * button's mark and then closes the circle or places the side panels again.
 */
#include "hud/ActionMenu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "hud/UIGameplay.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routines.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBaseActionObject.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"
#include "services/FirebaseRemoteKey.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

using A = ActionObjectType;
using C = CategoryItemType;

constexpr const char* kRingPiece = "UI/partRound2Action";
/// What the circle's panels keep clear of: the screen's own buttons and menus.
constexpr const char* kScreenButtons[] = {"left",
                                          "bt_ShowHideLeftContent",
                                          "bottomLeft",
                                          "bt_Shop",
                                          "containRightContent",
                                          "bt_ShowHideTabRight",
                                          "topRight",
                                          "bt_ShowHideAll",
                                          "bottomRight",
                                          "panelChangeLevel"};
/// Holders whose shown menus the panels keep clear of too.
constexpr const char* kScreenMenus[] = {"containMenuRight"};
/// The margin kept between the circle (and its panels) and the screen's edges.
constexpr float kScreenEdge = 8;

// Null while there is no game or its data is not there. Build returns early on null, which is why
// BuildBar and BuildCircle use the result without a check.
GameDataMgr* Data() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameDataMgr.get() : nullptr;
}

// Null is accepted, so callers can pass the result of a lookup or of Ref::Get() straight in.
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetActive(const Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

GameObject* Find(const Transform* parent, std::string_view name) {
    Transform* t = parent ? TransformExtension::FindTransformRecursive(parent, name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// A null sprite switches the image off instead of leaving it drawn with nothing in it. A button
// without the named child is passed over silently, so one call serves templates with and without
// it.
void SetImage(const Transform* button, std::string_view child, const std::shared_ptr<Sprite>& sprite) {
    GameObject* g = Find(button, child);
    Image* image = g ? g->GetComponent<Image>() : nullptr;
    if (!image) return;
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
}

void SetText(const Transform* button, std::string_view child, const std::string& text) {
    GameObject* g = Find(button, child);
    if (Text* label = g ? g->GetComponent<Text>() : nullptr) label->SetText(text);
}

// Tests existence before it asks for the component, so callers need a single null check for both
// an object that is gone and one that has no actions.
IBaseActionObject* ActionOf(GameObject* g) {
    return GameplayMgr::Exists(g) ? g->GetComponent<IBaseActionObject>() : nullptr;
}

BaseBodyPartController* PartOf(GameObject* g) {
    return GameplayMgr::Exists(g) ? g->GetComponent<BaseBodyPartController>() : nullptr;
}

/// Creatures that look like humans but cannot be taken over. Their controller is not built yet,
/// so nothing answers it: every body part may be controlled until it is.
bool IsAlienBug(const GameObject*) { return false; }

void RequestInterstitial() {
    GameMgr* game = GameMgr::instance;
    if (game && game->adsMgr)
        game->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Geometry.

Vector2 ActionMenu::InnerRingPosition(int index, int count) {
    // Index 0 sits straight up (sine 0, cosine 1) and the rest follow clockwise at equal steps.
    // With a count of 4, index 1 is at 90 degrees, which gives (kInnerRadius, 0), the right-hand
    // side. A count of zero gives the top place instead of a division by zero.
    float theta = count > 0 ? static_cast<float>(index) * 360.0f / static_cast<float>(count) * kDegToRad : 0;
    return {kInnerRadius * std::sin(theta), kInnerRadius * std::cos(theta)};
}

// Measures the angle as the inner ring does, from the top and clockwise, but takes it in degrees
// from the action's own row instead of sharing the circle out evenly.
Vector2 ActionMenu::OuterRingPosition(float angleOfCircle) {
    float alpha = angleOfCircle * kDegToRad;
    return {kOuterRadius * std::sin(alpha), kOuterRadius * std::cos(alpha)};
}

// Integer division rounded up, so a row that is begun counts in full: were kBarColumns 4, 5
// buttons would give (5 + 3) / 4 = 2 rows. No buttons give no rows, leaving kBarGroupExtra alone.
float ActionMenu::GroupHeight(int buttons) {
    int rows = (buttons + kBarColumns - 1) / kBarColumns;
    return static_cast<float>(rows) * kBarRowHeight + kBarGroupExtra;
}

// Spacing lies between groups, not after the last: heights 100, 50 and 50 with a spacing of 10
// give 220. The empty case is answered apart because size() - 1 is unsigned and would wrap to a
// huge number.
float ActionMenu::ContentHeight(const std::vector<float>& groupHeights, float spacing) {
    float sum = 0;
    for (float h : groupHeights) sum += h;
    return groupHeights.empty() ? 0 : sum + spacing * static_cast<float>(groupHeights.size() - 1);
}

// ---------------------------------------------------------------------------------------------
// Building.

void ActionMenu::Build() {
    // Settled before any menu is made, since the two forms use different prefabs and the other
    // methods branch on circle_. A missing or zero value counts as the bar form as long as the
    // configuration reads it as not above zero.
    circle_ = RemoteConfigMgr::GetValueRemoteConfig<double>(FirebaseRemoteKey::ShowNewMenuAction) > 0;
    if (RectTransform* panels = RectOf(ui_.containPanelController())) {
        Vector2 at = panels->anchoredPosition();
        panels->SetAnchoredPosition({circle_ ? kPanelsXCircle : kPanelsXBar, at.y});
    }
    // Pivot and anchors go to the centre because PlaceAt sets a position counted from the parent's
    // centre, and because DrawnBounds and PlacePanels take the container's local origin as the
    // middle of the circle.
    if (circle_)
        if (RectTransform* container = ui_.rectContainMenuAction.Get()) {
            container->SetPivot({0.5f, 0.5f});
            container->SetAnchorMin({0.5f, 0.5f});
            container->SetAnchorMax({0.5f, 0.5f});
            container->SetSizeDelta({kCircleSide, kCircleSide});
        }
    GameDataMgr* data = Data();
    if (!data) return;
    for (const auto& [category, list] : data->dictActionOfCategoryItem) {
        if (circle_) BuildCircle(category);
        else BuildBar(category);
    }
}

// Files the button under category and action, the key by which its mark is found later. The
// listeners pass no target, so the object is looked up at the moment of the click and not when the
// menu is built. They hold this menu by pointer, so it has to outlive the buttons' listeners.
void ActionMenu::Bind(Transform* button, CategoryItemType category, ActionObjectType action) {
    ui_.dictButtonsActionUI[{category, action}] = button;
    SetActive(UIGameplay::ActiveMark(button), false);
    if (auto* b = button->gameObject()->GetComponent<Button>())
        b->onClick.AddListener([this, category, action] { OnClickAction(category, action, nullptr); });
    // The Active button also answers press and release, which start and stop the held form of the
    // action. The click listener above stays in place beside them.
    if (action != A::Active) return;
    EventTrigger& trigger = EventTrigger::On(*button->gameObject());
    trigger.AddEntry(EventTriggerType::PointerDown,
                     [this, category, action](PointerEventData&) { OnPointerDownAction(category, action, nullptr); });
    trigger.AddEntry(EventTriggerType::PointerUp,
                     [this, category, action](PointerEventData&) { OnPointerUpAction(category, action, nullptr); });
}

// Makes the bar in three steps: the bar itself, then groups of buttons in the order of the rows,
// then the heights, which depend on how many buttons ended up in each group. The bar is put in the
// map before its content is looked for, so it can still be shown and hidden if the template lacks
// that child.
void ActionMenu::BuildBar(CategoryItemType category) {
    Transform* container = ui_.rectContainMenuAction->transform();
    GameObject* bar = Instantiator::Instantiate(*ui_.menuActionPrefab, container->gameObject());
    if (!bar) return;
    ui_.dictMenuActionBars[category] = bar;
    FitBarAboveSave(*bar);
    Transform* content = TransformExtension::FindTransformRecursive(bar->transform(), "Content");
    if (!content) {
        Log::Error("ActionMenu: the bar template has no \"Content\"");
        return;
    }
    GameObject* group = nullptr;
    CategoryAction groupCategory = CategoryAction::None;
    for (const GameDataMgr::DataAction& row : Data()->GetActionsCategoryItem(category)) {
        // A new group starts when the category differs from the row before, so rows of one
        // category have to stand together: the order a, a, b, a gives three groups. If a group
        // cannot be made, its rows are skipped until the category changes again.
        if (row.category != groupCategory) {
            group = Instantiator::Instantiate(*ui_.groupItemAction, content->gameObject());
            groupCategory = row.category;
        }
        // The table's load check gives every list's first row a group.
        if (!group) continue;
        GameObject* item = Instantiator::Instantiate(*ui_.itemActionPrefab, group);
        if (!item) continue;
        if (!row.spritePath.empty())
            SetImage(item->transform(), "icon", UltilsFuntion::LoadSpriteFromPath(row.spritePath));
        SetText(item->transform(), "txt_item", row.name);
        Bind(item->transform(), category, row.actionId);
    }
    // Sizes are worked out after the loop, when the child counts are final. Both the groups and
    // the content get an explicit height on the vertical axis (1), and the content's includes the
    // layout's spacing, or none when it has no layout group.
    std::vector<float> heights;
    for (int i = 0; i < content->childCount(); ++i) {
        Transform* g = content->GetChild(i);
        float h = GroupHeight(g->childCount());
        if (RectTransform* rect = RectOf(g->gameObject())) rect->SetSizeWithCurrentAnchors(1, h);
        heights.push_back(h);
    }
    auto* layout = content->gameObject()->GetComponent<HorizontalOrVerticalLayoutGroup>();
    if (RectTransform* rect = RectOf(content->gameObject()))
        rect->SetSizeWithCurrentAnchors(1, ContentHeight(heights, layout ? layout->spacing : 0));
}

void ActionMenu::BuildCircle(CategoryItemType category) {
    const auto rows = Data()->GetActionsCategoryItem(category);
    // The inner ring's size is needed before its first button is placed, because it sets the angle
    // between them. Rows of the outer ring are left out, as they bring their own angle.
    int inner = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return !r.isOfRound2; }));
    auto piece = Resources::Load<Template>(kRingPiece);
    // Without a usable piece the outer buttons are still made and placed, just with nothing behind
    // them.
    if (!piece || !piece->valid()) {
        Log::Error(std::string("ActionMenu: missing template ") + kRingPiece);
        piece = nullptr;
    }
    Transform* container = ui_.rectContainMenuAction->transform();
    GameObject* circle = Instantiator::Instantiate(*ui_.menuActionCirclePrefab, container->gameObject());
    if (!circle) return;
    ui_.dictMenuActionBars[category] = circle;
    int index = 0;
    for (const GameDataMgr::DataAction& row : rows) {
        GameObject* item = Instantiator::Instantiate(*ui_.itemActionPrefabCircle, circle);
        if (!item) continue;
        if (!row.spritePath.empty()) {
            auto sprite = UltilsFuntion::LoadSpriteFromPath(row.spritePath);
            SetImage(item->transform(), "icon", sprite);
            SetImage(item->transform(), "active", sprite);
        }
        SetText(item->transform(), "txt_item", row.name);
        SetText(item->transform(), "txt_item_active", row.name);
        Vector2 at;
        if (!row.isOfRound2) {
            // The index moves on for inner buttons alone, so outer rows mixed in between leave no
            // gap in the ring. A button that could not be made does not advance it either, which
            // leaves the open place at the end of the ring.
            at = InnerRingPosition(index++, inner);
        } else {
            at = OuterRingPosition(row.angleOfCircle);
            if (GameObject* part = piece ? Instantiator::Instantiate(*piece, circle) : nullptr) {
                // Siblings are drawn in order, so the first one lies at the back: the piece goes
                // behind the buttons, including those already made. It shares its button's
                // position and is turned to suit the angle.
                part->transform()->SetAsFirstSibling();
                if (RectTransform* rect = RectOf(part)) rect->SetAnchoredPosition(at);
                part->transform()->SetLocalEulerAngles({0, 0, OuterRingPieceRotation(row.angleOfCircle)});
            }
        }
        if (RectTransform* rect = RectOf(item)) rect->SetAnchoredPosition(at);
        Bind(item->transform(), category, row.actionId);
    }
}

// ---------------------------------------------------------------------------------------------
// Showing and following.

void ActionMenu::ShowMenuAction(CategoryItemType categoryItem) {
    // The steps depend on their order: start the follow, switch the container on, choose the menu,
    // set marks and panels, then place the circle again now that its size is known. Both ways out,
    // for several objects and for one, end with that last placement.
    GameplayMgr* field = GameplayMgr::Current();
    if (!field || !ui_.layoutValid()) return;
    if (circle_) {
        GameObject* selected = field->objectSelected.Get();
        MakeMenuActionFollow(selected ? selected->transform() : nullptr);
    } else {
        SetActive(ui_.rectContainMenuItem.Get(), false);
    }
    // Has to come after the follow is started, because ieActionFollow switches the container off
    // as its first step.
    SetActive(ui_.rectContainMenuAction.Get(), true);
    ui_.panels.HidePanelSetTeam();
    // All menus go off before one goes on, so the category shown before does not stay up. A
    // category that has no menu leaves them all hidden.
    for (auto& [category, menu] : ui_.dictMenuActionBars) SetActive(menu.Get(), false);
    auto menu = ui_.dictMenuActionBars.find(categoryItem);
    if (menu != ui_.dictMenuActionBars.end()) SetActive(menu->second.Get(), true);

    const auto& selection = field->multilObjectSelected;
    // Several objects may disagree about a state, so none is read from them: the panels that
    // belong to one object's values are hidden, and Controll is offered as soon as one of the
    // objects is a body part.
    if (selection.size() > 1) {
        ui_.panels.HidePanelChangeGravity();
        ui_.panels.HidePanelScale();
        ui_.panels.HidePanelChangeRangeAttack();
        if (categoryItem == C::Living)
            ShowControll(
                std::any_of(selection.begin(), selection.end(), [](const auto& s) { return PartOf(s.Get()); }));
        // With several objects the mark itself is what the next click flips, so clearing it makes
        // the first click switch the action on for all of them. Categories outside this list keep
        // the marks they had.
        static const C kClearedMarks[] = {C::Living, C::Stabbing, C::FireArm, C::Explosive, C::Material};
        if (std::find(std::begin(kClearedMarks), std::end(kClearedMarks), categoryItem) != std::end(kClearedMarks))
            if (GameDataMgr* data = Data(); data && data->dictActionOfCategoryItem.count(categoryItem))
                for (A action : *data->dictActionOfCategoryItem.at(categoryItem)) SetMark(categoryItem, action, false);
        Replace();
        return;
    }

    // For one object the marks repeat its own states. States without a button in this category are
    // skipped, and the three actions that own a panel show or hide it to match.
    if (IBaseActionObject* target = ActionOf(field->objectSelected.Get())) {
        for (const auto& [action, on] : target->GetStateAllAction()) {
            if (!ui_.dictButtonsActionUI.count({categoryItem, action})) continue;
            SetMark(categoryItem, action, on);
            if (action == A::AutoAttack) {
                if (on) ui_.panels.ShowPanelChangeRangeAttack();
                else ui_.panels.HidePanelChangeRangeAttack();
            } else if (action == A::ChangeGravity) {
                if (on) ui_.panels.ShowPanelChangeGravity();
                else ui_.panels.HidePanelChangeGravity();
            } else if (action == A::Resize) {
                if (on) ui_.panels.ShowPanelScale();
                else ui_.panels.HidePanelScale();
            }
        }
    }
    // Comes after the loop so that it has the last word: an item that is not living does not keep
    // the attack range panel, even if it reports the state as on.
    if (categoryItem != C::Living) {
        ui_.panels.HidePanelChangeRangeAttack();
    } else {
        GameObject* first = selection.empty() ? nullptr : selection.front().Get();
        ShowControll(PartOf(first) && !IsAlienBug(first));
    }
    Replace();
}

// Places the circle a second time within the same call. PlaceAt measures the shown menu and the
// shown panels, so a position worked out before they were chosen would fit the previous menu until
// the next frame. Does nothing in the bar form or when the target is gone.
void ActionMenu::Replace() {
    // The follow routine placed the circle before its menu and panels were chosen.
    Transform* target = followTarget_.Get();
    if (circle_ && target && GameplayMgr::Exists(target->gameObject())) PlaceAt(*target);
}

// followTarget_ keeps its old value here. That does no harm, since ShowMenuAction sets it again
// through MakeMenuActionFollow before Replace reads it.
void ActionMenu::HideMenuAction() {
    SetActive(ui_.rectContainMenuAction.Get(), false);
    StopMenuActionFollow();
}

// In the circle form the action menu stays as it is and just the item menu goes. The circle is
// taken away by Close, by HideMenuAction or by the loss of its target.
void ActionMenu::HideMenuActionAndMenuItem() {
    if (!circle_) SetActive(ui_.rectContainMenuAction.Get(), false);
    SetActive(ui_.rectContainMenuItem.Get(), false);
}

// Also true while all menus are hidden through isShowingAllMenu, so a true answer does not prove
// that the container is on screen.
bool ActionMenu::IsShowingMenuAction() const {
    RectTransform* container = ui_.rectContainMenuAction.Get();
    return (container && container->gameObject()->activeSelf()) || !ui_.isShowingAllMenu;
}

void ActionMenu::SetActiveButtonSave(bool isActive) {
    Button* save = ui_.btSave.Get();
    // The menus are built into the same container after it: to the front, or they hide it.
    if (save && isActive) save->transform()->SetAsLastSibling();
    // The bars are fitted after this switch because FitBarAboveSave reads the button's active
    // state to decide how much room to leave.
    SetActive(save, isActive);
    for (auto& [category, ref] : ui_.dictMenuActionBars)
        if (GameObject* bar = ref.Get()) FitBarAboveSave(*bar);
}

// Moves the bottom edge of the scroll view: 58 units up while the save button shows, 6 otherwise,
// with the left offset kept. A menu without a "Scroll View" is left alone, which matters because
// the map holds circles as well in that form.
void ActionMenu::FitBarAboveSave(GameObject& bar) const {
    // Room for the save button only while it shows: a human's last row of actions fits otherwise.
    constexpr float kAboveSave = 58, kAtFoot = 6;
    Transform* view = TransformExtension::FindTransformRecursive(bar.transform(), "Scroll View");
    auto* rect = view ? view->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Button* save = ui_.btSave.Get();
    const bool shown = save && save->gameObject()->activeSelf();
    rect->SetOffsetMin({rect->offsetMin().x, shown ? kAboveSave : kAtFoot});
}

// The old routine is stopped first, or two of them would pull the container to different targets
// each frame. A null target is allowed: the new routine then hides the container and ends.
void ActionMenu::MakeMenuActionFollow(Transform* trtarget) {
    Routines::Stop(ui_.corouActionFollow);
    followTarget_ = trtarget;
    ui_.corouActionFollow = Routines::Start(&ui_, ieActionFollow(trtarget));
}

void ActionMenu::StopMenuActionFollow() { Routines::Stop(ui_.corouActionFollow); }

// Holds the target by Ref and looks it up again after each wait, because it may be destroyed
// between two frames. When it is gone the container is hidden and the routine ends. It does not
// switch the container on itself; that is left to ShowMenuAction.
Routine ActionMenu::ieActionFollow(Ref<Transform> target) {
    SetActive(ui_.rectContainMenuAction.Get(), false);
    for (;;) {
        Transform* t = target.Get();
        if (!t || !GameplayMgr::Exists(t->gameObject())) {
            SetActive(ui_.rectContainMenuAction.Get(), false);
            co_return;
        }
        PlaceAt(*t);
        co_await NextFrame();
    }
}

// Carries the target from world to screen to the parent's local units, then limits the result so
// that the circle stays reachable, and moves the panels along. If there is no camera, or the point
// cannot be converted, the circle stays where it was.
void ActionMenu::PlaceAt(const Transform& target) {
    RectTransform* container = ui_.rectContainMenuAction.Get();
    RectTransform* parent = container ? container->parentRect() : nullptr;
    GameplayMgr* field = GameplayMgr::Current();
    Camera* cam = field && field->mainCam ? field->mainCam.Get() : Camera::main();
    if (!parent || !cam) return;
    Vector3 screen = cam->WorldToScreenPoint(target.position());
    Vector2 local;
    // The local point counts from the parent's pivot, and the next step takes the centre off. For
    // a parent 800 wide with its pivot at the left edge, a local x of 500 becomes 500 - 400 = 100.
    if (!parent->ScreenPointToLocalPoint({screen.x, screen.y}, local)) return;
    // Anchored at the parent's centre, the position counts from there rather than its pivot.
    Vector2 fromCentre = local - parent->rect().Center();
    float loX = ui_.minXMenuAction, hiX = ui_.maxXMenuAction;
    float loY = ui_.minYMenuAction, hiY = ui_.maxYMenuAction;
    // The box keeps the buttons' centres in, not what hangs beyond them (the lowest label, the
    // outer ring): the circle comes in further where that would leave the screen.
    Rect drawn;
    // The bounds are relative to the circle's own origin, so they can be used before it moves.
    // With a parent 800 wide, edgeX is 392; if the drawing reaches from -150 to 170, the centre
    // may go from -242 to 222, and at 222 the right end lies exactly on 392. Limits of the box
    // that are tighter still win.
    if (DrawnBounds(drawn)) {
        Rect area = parent->rect();
        float edgeX = area.width / 2 - kScreenEdge, edgeY = area.height / 2 - kScreenEdge;
        float inLoX = std::max(loX, -edgeX - drawn.x), inHiX = std::min(hiX, edgeX - drawn.Max().x);
        float inLoY = std::max(loY, -edgeY - drawn.y), inHiY = std::min(hiY, edgeY - drawn.Max().y);
        // A circle larger than the screen keeps to the box alone.
        if (inLoX <= inHiX) loX = inLoX, hiX = inHiX;
        if (inLoY <= inHiY) loY = inLoY, hiY = inHiY;
    }
    // std::clamp needs its lower limit not to exceed the upper one. The narrowed range is taken
    // above only when that holds, so the limits from ui_ have to be in order themselves.
    container->SetAnchoredPosition({std::clamp(fromCentre.x, loX, hiX), std::clamp(fromCentre.y, loY, hiY)});
    // Comes after the move, because the panels are placed by where the circle now lies among the
    // screen's buttons.
    PlacePanels();
}

// Gives the box around what the shown menus draw, in the container's local units. Returns false
// and leaves the output untouched when nothing is shown, so callers need their own fallback.
bool ActionMenu::DrawnBounds(Rect& out) const {
    RectTransform* container = ui_.rectContainMenuAction.Get();
    if (!container) return false;
    Vector2 lo{}, hi{};
    bool any = false;
    // Every shown descendant of the shown menus, whatever the container's own state.
    auto grow = [&](auto& self, const Transform* node) -> void {
        for (int i = 0; i < node->childCount(); ++i) {
            Transform* child = node->GetChild(i);
            // A hidden child ends the walk for all that lies below it. A child without a
            // RectTransform adds nothing itself but is still searched.
            if (!child->gameObject()->activeSelf()) continue;
            if (RectTransform* rect = RectOf(child->gameObject())) {
                Vector2 corners[4];
                rect->GetWorldCorners(corners);
                for (Vector2 c : corners) {
                    Vector2 p;
                    if (!container->ScreenPointToLocalPoint(c, p)) continue;
                    // The first point sets both corners. Growing from zero would pull the origin
                    // into the box: points at x 10 and 30 have to give 10 to 30, not 0 to 30.
                    lo = any ? Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p;
                    hi = any ? Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p;
                    any = true;
                }
            }
            self(self, child);
        }
    };
    // Starts below the menu's root, so the root's own rectangle does not count, just what it
    // contains.
    for (const auto& [category, menu] : ui_.dictMenuActionBars)
        if (GameObject* g = menu.Get(); g && g->activeSelf()) grow(grow, g->transform());
    if (any) out = Rect::MinMax(lo, hi);
    return any;
}

// Finds a place for the side panels near the circle: it measures their stack, gathers the
// rectangles to keep clear of, tries places around the circle and shifts the holder to the first
// that fits. In the bar form it returns at once, and the holder keeps the x that Build gave it.
void ActionMenu::PlacePanels() {
    RectTransform* container = ui_.rectContainMenuAction.Get();
    RectTransform* screen = container ? container->parentRect() : nullptr;
    RectTransform* panels = RectOf(ui_.containPanelController());
    if (!circle_ || !screen || !panels) return;
    // The shown panels, stacked from the holder's top.
    auto* layout = panels->gameObject()->GetComponent<HorizontalOrVerticalLayoutGroup>();
    // The height is added up from the active panels instead of being read from the holder: panels
    // of 60, 40 and 40 with a spacing of 5 take 150. When none is shown there is nothing to place
    // and the holder stays put.
    float width = panels->rect().width, height = 0;
    int shown = 0;
    for (int i = 0; i < panels->transform()->childCount(); ++i) {
        GameObject* panel = panels->transform()->GetChild(i)->gameObject();
        RectTransform* rect = panel->activeSelf() ? RectOf(panel) : nullptr;
        if (!rect) continue;
        height += rect->rect().height;
        ++shown;
    }
    if (shown == 0) return;
    if (layout) height += layout->spacing * static_cast<float>(shown - 1);

    // Everything in the container's local units, the circle's centre at the origin.
    auto local = [container](const RectTransform& r) {
        // Takes the smallest and largest of the four corners, which gives an upright box whatever
        // order they come in. With all rectangles in one unit system, they can be compared
        // directly below.
        Vector2 corners[4], lo{}, hi{};
        r.GetWorldCorners(corners);
        for (int i = 0; i < 4; ++i) {
            Vector2 p;
            container->ScreenPointToLocalPoint(corners[i], p);
            lo = i ? Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p;
            hi = i ? Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p;
        }
        return Rect::MinMax(lo, hi);
    };
    Rect area = local(*screen);
    area = {area.x + kScreenEdge, area.y + kScreenEdge, area.width - 2 * kScreenEdge, area.height - 2 * kScreenEdge};
    // The named buttons are tested through the whole hierarchy, since a parent may be hidden. A
    // menu inside a holder needs just its own flag, because the holder has already been found
    // active all the way up.
    std::vector<Rect> blocked;
    for (const char* name : kScreenButtons)
        if (GameObject* g = Find(screen->transform(), name); g && g->activeInHierarchy())
            if (RectTransform* rect = RectOf(g)) blocked.push_back(local(*rect));
    for (const char* name : kScreenMenus)
        if (GameObject* holder = Find(screen->transform(), name); holder && holder->activeInHierarchy())
            for (int i = 0; i < holder->transform()->childCount(); ++i)
                if (GameObject* menu = holder->transform()->GetChild(i)->gameObject(); menu->activeSelf())
                    if (RectTransform* rect = RectOf(menu)) blocked.push_back(local(*rect));
    // A margin around each, as at the screen's edges.
    for (Rect& b : blocked)
        b = {b.x - kScreenEdge, b.y - kScreenEdge, b.width + 2 * kScreenEdge, b.height + 2 * kScreenEdge};
    // With no menu drawn, the container's own rectangle stands in for the circle, so the sides
    // below still have something to lie against.
    Rect circle;
    if (!DrawnBounds(circle)) circle = container->rect();

    // Strictly apart: panels may touch what they avoid.
    auto apart = [](const Rect& a, const Rect& b) {
        return a.Max().x <= b.x || b.Max().x <= a.x || a.Max().y <= b.y || b.Max().y <= a.y;
    };
    auto clear = [&](const Rect& r) {
        return std::all_of(blocked.begin(), blocked.end(), [&](const Rect& b) { return apart(r, b); });
    };
    // Moves a rectangle's lower left corner so that the whole of it lies in the area. For an area
    // from -300 to 484 and a width of 200, x is held between -300 and 284. The inner std::max
    // keeps the limits in order when the panels are larger than the area; they then start at its
    // left or bottom edge.
    auto onScreen = [&](Vector2 min) {
        return Rect{std::clamp(min.x, area.x, std::max(area.x, area.Max().x - width)),
                    std::clamp(min.y, area.y, std::max(area.y, area.Max().y - height)), width, height};
    };
    // Right of the circle, left of it, above it, below it: on each side the place nearest the
    // circle's edge that the screen holds clear of the circle and of the buttons, sliding along
    // that edge past the buttons in the way. Else the first clear of the buttons; else the right.
    const float top = circle.Max().y - height, middle = circle.Center().x - width / 2;
    // A starting corner on one side of the circle and the direction in which it may slide. Left
    // and right start with the tops level and move up or down; above and below start centred and
    // move sideways.
    struct Side {
        Vector2 at;
        bool slidesY;
    };
    const Side sides[] = {{{circle.Max().x, top}, true},
                          {{circle.x - width, top}, true},
                          {{middle, circle.Max().y}, false},
                          {{middle, circle.y - height}, false}};
    // Besides the start, the places worth trying are those that just touch an obstacle, past its
    // far edge or before its near one. With a start of 100, a height of 60 and a button from 80 to
    // 140, they are 140 and 20. They are tried by distance from the start, so 140 (40 away) comes
    // before 20 (80 away).
    auto best = [&](const Side& side, bool avoidCircle) -> std::optional<Rect> {
        float from = side.slidesY ? side.at.y : side.at.x;
        float size = side.slidesY ? height : width;
        std::vector<float> stops = {from};
        for (const Rect& b : blocked) {
            stops.push_back(side.slidesY ? b.Max().y : b.Max().x);
            stops.push_back((side.slidesY ? b.y : b.x) - size);
        }
        // Stable, so of two stops equally far away the one pushed first is tried first, which is
        // the place above or to the right of the obstacle.
        std::stable_sort(stops.begin(), stops.end(),
                         [from](float a, float b) { return std::fabs(a - from) < std::fabs(b - from); });
        for (float stop : stops) {
            // onScreen may also shift the coordinate that is not sliding, which can push the
            // panels back over the circle near an edge. That is why the distance to the circle is
            // tested again here and not taken as given by the side.
            Rect r = onScreen(side.slidesY ? Vector2{side.at.x, stop} : Vector2{stop, side.at.y});
            if (clear(r) && (!avoidCircle || apart(r, circle))) return r;
        }
        return std::nullopt;
    };
    std::optional<Rect> chosen;
    // All four sides are tried clear of the circle before any is allowed to overlap it; the first
    // find is kept. If even the second round fails, the right side is used, moved onto the screen,
    // whatever it covers.
    for (bool avoidCircle : {true, false})
        for (const Side& side : sides)
            if (!chosen) chosen = best(side, avoidCircle);
    if (!chosen) chosen = onScreen(sides[0].at);

    // Corner 1 is the upper left, the point from which the panels are stacked. The holder is moved
    // by the difference between where that corner is and where it should be, so its anchors and
    // pivot need not be known: from (120, 80) to (150, 60) adds (30, -20).
    Vector2 corners[4], now;
    panels->GetWorldCorners(corners);
    if (!container->ScreenPointToLocalPoint(corners[1], now)) return;
    Vector2 want{chosen->x, chosen->Max().y};
    panels->SetAnchoredPosition(panels->anchoredPosition() + (want - now));
}

// Called after actions that finish with one click. A bar stays open for the next click, so it is
// left alone.
void ActionMenu::Close() {
    if (!circle_) return;
    StopMenuActionFollow();
    SetActive(ui_.rectContainMenuAction.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Marks.

GameObject* ActionMenu::Mark(CategoryItemType categoryItem, ActionObjectType action) const {
    auto it = ui_.dictButtonsActionUI.find({categoryItem, action});
    return it != ui_.dictButtonsActionUI.end() ? UIGameplay::ActiveMark(it->second.Get()) : nullptr;
}

void ActionMenu::SetMark(CategoryItemType categoryItem, ActionObjectType action, bool on) {
    SetActive(Mark(categoryItem, action), on);
}

bool ActionMenu::MarkShown(CategoryItemType categoryItem, ActionObjectType action) const {
    GameObject* mark = Mark(categoryItem, action);
    return mark && mark->activeSelf();
}

// For several objects the mark is the state: its new value is returned and handed to all of them.
// Without a button there is nothing to remember it, so the answer is then true on each call.
bool ActionMenu::ToggleMark(CategoryItemType categoryItem, ActionObjectType action) {
    bool on = !MarkShown(categoryItem, action);
    SetMark(categoryItem, action, on);
    return on;
}

// Each entry holds two buttons for the same action, and both have to show the same state.
void ActionMenu::SetMiniMarks(CategoryItemType categoryItem, ActionObjectType action, bool on) {
    auto it = ui_.dictButtonMiniActions.find({categoryItem, action});
    if (it == ui_.dictButtonMiniActions.end()) return;
    SetActive(UIGameplay::ActiveMark(it->second.first.Get()), on);
    SetActive(UIGameplay::ActiveMark(it->second.second.Get()), on);
}

// Shows or hides the Controll button itself, not its mark.
void ActionMenu::ShowControll(bool on) {
    auto it = ui_.dictButtonsActionUI.find({C::Living, A::Controll});
    if (it != ui_.dictButtonsActionUI.end()) SetActive(it->second.Get(), on);
}

// ---------------------------------------------------------------------------------------------
// Dispatch.

void ActionMenu::OnClickAction(CategoryItemType categoryItem, ActionObjectType actionType,
                               IBaseActionObject* targetObjectAction) {
    // A target passed in stands for an object other than the selected one, so the selection need
    // not exist then. Without it, a click with nothing selected ends here.
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) return;
    GameObject* selected = field->objectSelected.Get();
    if (!targetObjectAction && !GameplayMgr::Exists(selected)) return;
    if (RemoteConfigMgr::GetValueRemoteConfig<double>(FirebaseRemoteKey::OffAdsMenuAction) < 0) RequestInterstitial();
    const bool fromMini = targetObjectAction != nullptr;
    // The target may still be null after the check above, when the selected object has no actions.
    // The branches for one object test it for that reason.
    IBaseActionObject* target = fromMini ? targetObjectAction : ActionOf(selected);
    const auto& selection = field->multilObjectSelected;
    const bool several = selection.size() > 1;
    AnalyticsLogMgr::FireBaseLogEvent("ClickActionSingleObject", {{"ActionType", EnumName(actionType)}});

    // The verb on every selected object that still exists.
    auto eachSelected = [&selection](const auto& verb) {
        // A copy: a verb may change the selection.
        auto list = selection;
        // Each entry is looked up just before its turn, so an object that an earlier verb removed
        // is skipped.
        for (const auto& s : list)
            if (IBaseActionObject* action = ActionOf(s.Get())) verb(*action);
    };
    // The one-object form's mark (and the mini marks when a held object was passed) from the
    // target's state after the call.
    auto markState = [&](A action) {
        // Reads the state back instead of assuming that the call worked, so the mark stays right
        // if the object did not change. The target is used unchecked: callers make sure that it is
        // there.
        bool on = target->GetStateAction(action);
        SetMark(categoryItem, action, on);
        if (fromMini) SetMiniMarks(categoryItem, action, on);
        return on;
    };
    // A panel switch or the follow: several objects flip the button's mark; one flips its own
    // state through `flip`, and the mark shows its state after.
    auto toggled = [&](A action, const auto& flip) {
        // For several objects nothing but the mark flips; `flip` is not called. With no target the
        // answer is false, which makes the callers hide their panel or stop the follow.
        if (several) return ToggleMark(categoryItem, action);
        if (!target) return false;
        flip(!target->GetStateAction(action));
        bool on = target->GetStateAction(action);
        SetMark(categoryItem, action, on);
        return on;
    };

    switch (actionType) {
        case A::Active:
            // Several objects all get the same order, taken from the mark, and are not flipped one
            // by one. With one lamp on, one off and the mark off, a click leaves both on.
            if (several) {
                bool on = ToggleMark(categoryItem, A::Active);
                eachSelected([on](IBaseActionObject& a) { on ? a.Active() : a.Deactive(); });
            } else if (target) {
                if (target->GetStateAction(A::Active)) target->Deactive();
                else target->Active();
                markState(A::Active);
            }
            Close();
            break;
        case A::AutoAttack:
            // The choice goes by the number of humans, not of selected objects. A single human is
            // switched from its own state; otherwise the mark decides for the whole selection.
            if (field->GetTotalHumanSelected() == 1) {
                if (IBaseActionObject* human = ActionOf(field->objectSelected.Get())) {
                    human->AutoAttack(!human->GetStateAction(A::AutoAttack));
                    bool on = human->GetStateAction(A::AutoAttack);
                    SetMark(categoryItem, A::AutoAttack, on);
                    if (on) {
                        ui_.panels.ShowPanelChangeRangeAttack();
                        SetMark(categoryItem, A::Walk, true);
                    } else {
                        ui_.panels.HidePanelChangeRangeAttack();
                    }
                }
            } else {
                bool on = ToggleMark(categoryItem, A::AutoAttack);
                if (on) ui_.panels.ShowPanelChangeRangeAttack();
                else ui_.panels.HidePanelChangeRangeAttack();
                SetMark(categoryItem, A::Walk, on);
                eachSelected([on](IBaseActionObject& a) { a.AutoAttack(on); });
            }
            // Actions that open or close a panel keep the circle up, and the panels are placed
            // again because the height of their stack has changed.
            PlacePanels();
            break;
        case A::AutoAim:
            if (several) {
                bool on = ToggleMark(categoryItem, A::AutoAim);
                eachSelected([on](IBaseActionObject& a) { a.AutoAim(on, kAutoAimRange, kAutoAimOffset); });
            } else if (target) {
                target->AutoAim(!target->GetStateAction(A::AutoAim), kAutoAimRange, kAutoAimOffset);
                markState(A::AutoAim);
            }
            Close();
            break;
        case A::Freeze:
            if (several) {
                bool on = ToggleMark(categoryItem, A::Freeze);
                eachSelected([on](IBaseActionObject& a) { a.Pin(on); });
            } else if (target) {
                target->Pin(!target->GetStateAction(A::Freeze));
                markState(A::Freeze);
            }
            Close();
            break;
        case A::ChangeGravity: {
            // The function captures a target that may be null. It is safe to make, because
            // `toggled` returns before calling it when there is no target.
            bool on = toggled(A::ChangeGravity, [target](bool v) { target->ShowChangeGravity(v); });
            if (on) ui_.panels.ShowPanelChangeGravity();
            else ui_.panels.HidePanelChangeGravity();
            PlacePanels();
            break;
        }
        case A::CameraFollow: {
            bool on = toggled(A::CameraFollow, [target](bool v) { target->CameraFollow(v); });
            if (on) field->MakeCameraFollow(field->multilObjectSelected);
            else field->DisableCamFollow();
            Close();
            break;
        }
        case A::Resize: {
            bool on = toggled(A::Resize, [target](bool v) { target->ShowResize(v); });
            if (on) ui_.panels.ShowPanelScale();
            else ui_.panels.HidePanelScale();
            break;
        }
        // Clears the marks of all categories, not just the one clicked, together with the open
        // menus.
        case A::Clean:
            eachSelected([](IBaseActionObject& a) { a.Clear(); });
            ui_.HideAllMenuControll();
            for (auto& [key, button] : ui_.dictButtonsActionUI) SetActive(UIGameplay::ActiveMark(button.Get()), false);
            Close();
            break;
        case A::SetTeam: {
            GameObject* panel = ui_.panelSetTeam.Get();
            if (panel && panel->activeSelf()) ui_.panels.HidePanelSetTeam();
            else ui_.panels.ShowPanelSetTeam();
            PlacePanels();
            break;
        }
        case A::Flip: {
            // The parts of one ragdoll flip it once, as a whole.
            std::vector<GameObject*> wholes;
            // An item flips at once, while a body part just notes its whole, once. With an arm and
            // a leg of one ragdoll selected, flipping per part would turn it twice and so back
            // again; noted this way it turns once, after the loop.
            auto list = selection;
            for (const auto& s : list) {
                GameObject* g = s.Get();
                if (BaseBodyPartController* part = PartOf(g)) {
                    GameObject* whole = part->GetParentObject();
                    if (whole && std::find(wholes.begin(), wholes.end(), whole) == wholes.end())
                        wholes.push_back(whole);
                } else if (IBaseActionObject* action = ActionOf(g)) {
                    action->Flip();
                }
            }
            for (GameObject* whole : wholes)
                if (IBaseActionObject* action = ActionOf(whole)) action->Flip();
            Close();
            break;
        }
        case A::Walk:
        case A::Sit: {
            const A other = actionType == A::Walk ? A::Sit : A::Walk;
            auto run = [actionType](IBaseActionObject& a, bool on) {
                if (actionType == A::Walk) a.RunAnimWalk(on);
                else a.RunAnimSit(on);
            };
            // For one human both marks are read back, since starting one animation may end the
            // other. In the other branch nothing is read back, so the opposite mark is cleared by
            // hand.
            if (field->GetTotalHumanSelected() == 1) {
                if (IBaseActionObject* human = ActionOf(field->objectSelected.Get())) {
                    run(*human, !human->GetStateAction(actionType));
                    SetMark(categoryItem, A::Walk, human->GetStateAction(A::Walk));
                    SetMark(categoryItem, A::Sit, human->GetStateAction(A::Sit));
                }
            } else {
                bool on = ToggleMark(categoryItem, actionType);
                SetMark(categoryItem, other, false);
                eachSelected([&run, on](IBaseActionObject& a) { run(a, on); });
            }
            Close();
            break;
        }
        case A::CleanAnim:
            eachSelected([](IBaseActionObject& a) { a.ClearAnim(); });
            SetMark(categoryItem, A::Walk, false);
            SetMark(categoryItem, A::Sit, false);
            Close();
            break;
        case A::QuickHoldWeapon: {
            // Only while a finger holds the object: after its release the recorded object stays in
            // holdingObject, and handing it over then would snatch it from wherever it lies.
            GameObject* held = field->holdingObject.Get();
            if (several || !GameplayMgr::Exists(held) || !field->relativeJointHoldObject) break;
            Transform* near =
                field->FindNearestHumanLive(held->transform(), kQuickHoldRadius, nullptr, TeamLivingType::None);
            HumanController* human = near ? near->gameObject()->GetComponent<HumanController>() : nullptr;
            auto* body = held->GetComponent<Rigidbody2D>();
            // All conditions are tested before the drop, so when no free human is near the object
            // stays in the player's grip. The drop then comes before the handover, so that the
            // grip and the human do not hold the body together.
            if (!human || human->IsHoldingWeapon() || !body) break;
            field->ForceDropObject();
            human->HoldWeapon(body);
            break;
        }
        case A::Controll: {
            GameObject* chosen = nullptr;
            if (!several) {
                chosen = PartOf(selected) ? selected : nullptr;
            } else {
                for (const auto& s : selection)
                    if (PartOf(s.Get())) {
                        chosen = s.Get();
                        break;
                    }
            }
            // For several objects this is the first body part in the order of selection. The human
            // is reached through that part, and without one nothing is changed.
            BaseBodyPartController* part = PartOf(chosen);
            HumanController* human = part ? part->GetHumanControll() : nullptr;
            if (!human) break;
            // Set before the panel is opened, so the chosen human is already in place when it
            // appears.
            field->humanSelected = human;
            GameMgr* game = GameMgr::instance;
            // The control panel takes the screen's place; while it cannot be shown the screen stays,
            // so the player is never left without one.
            GameObject* panel = game && game->popupMgr
                                    ? game->popupMgr->ShowPopup(UIName::UIControllHuman, CanvasType::CanvasGameplay)
                                    : nullptr;
            if (panel) SimplePool::Despawn(ui_.gameObject());
            if (IBaseActionObject* action = ActionOf(human->gameObject())) action->ClearAnim();
            field->MakeCameraFollow(field->multilObjectSelected);
            break;
        }
        // These have no effect here. They are listed because the switch has no default, which lets
        // a compiler warn when a new action is added without a case.
        case A::Record:
        case A::Crawl:
            break;
    }
}

// Starts the held form of the action on a single target, even when several objects are selected.
// Actions other than Active get no verb here, and Bind attaches this handler to the Active button
// alone.
void ActionMenu::OnPointerDownAction(CategoryItemType, ActionObjectType actionType,
                                     IBaseActionObject* targetObjectAction) {
    GameplayMgr* field = GameplayMgr::Current();
    GameObject* selected = field ? field->objectSelected.Get() : nullptr;
    if (!targetObjectAction && !GameplayMgr::Exists(selected)) return;
    RequestInterstitial();
    IBaseActionObject* target = targetObjectAction ? targetObjectAction : ActionOf(selected);
    if (actionType == A::Active && target) target->HoldActive();
}

// The counterpart of the press. The target is looked up anew on release and is not remembered from
// the press.
void ActionMenu::OnPointerUpAction(CategoryItemType, ActionObjectType actionType,
                                   IBaseActionObject* targetObjectAction) {
    GameplayMgr* field = GameplayMgr::Current();
    GameObject* selected = field ? field->objectSelected.Get() : nullptr;
    if (!targetObjectAction && !GameplayMgr::Exists(selected)) return;
    RequestInterstitial();
    IBaseActionObject* target = targetObjectAction ? targetObjectAction : ActionOf(selected);
    if (actionType == A::Active && target) target->StopHoldActive();
}

// A shortcut for handing the held object to the nearest human. It passes the same checks as a
// click, so something has to be selected. The category has no influence, as this action sets no
// mark.
void ActionMenu::Update() {
    if (Input::GetKeyDown(Key::H)) OnClickAction(C::FireArm, A::QuickHoldWeapon, nullptr);
}

}  // namespace Tumbleworks
