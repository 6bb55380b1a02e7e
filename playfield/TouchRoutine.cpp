/*
 * Turns the frame's touches into taps, object drags, camera pans, pinches, box selections and
 * drags out of the item menu. Step reads the touches, and TouchDown decides what the gesture is
 * and records it in field_.resultPointerDown. MoveSelectObject and EndSelectObject then act on
 * that value until the release sets it back to None. fingerId1Touch names the finger that owns the
 * gesture; a second finger serves the zoom. An item dragged from the menu is made by MenuDragTest
 * and registered or destroyed by EndMenuDrag.
 */
#include "playfield/TouchRoutine.h"

#include <algorithm>
#include <cmath>

#include "framework/GameConfig.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IHumanController.h"
#include "playfield/ILiveObject.h"
#include "playfield/IPartOfBigObject.h"
#include "playfield/IUIGameplay.h"
#include "playfield/IVehiclePart.h"
#include "playfield/RectMultilSelectController.h"
#include "services/FirebaseRemoteKey.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
using R = HandPointerDownResult;

float Now() { return Time::time(); }

bool IsLiquidLevel(ObjectID id) {
    return id == ObjectID::LevelWater || id == ObjectID::LevelAcid || id == ObjectID::LevelLava;
}

bool InsideGround(Vector2 p) { return Physics2D::OverlapPoint(p, LayermaskConfig::maskGround) != nullptr; }

// The existence test comes before the component lookup because a remembered hit can outlive its
// object during a gesture.
IGeneralObject* General(GameObject* g) { return GameplayMgr::Exists(g) ? g->GetComponent<IGeneralObject>() : nullptr; }

// The thing a double tap is about: a body part still on its body stands for its human, so two taps
// on one ragdoll count as a double tap even when the first tap swung another of its parts under
// the finger.
GameObject* DoubleTapOwner(GameObject* g) {
    if (!g) return nullptr;
    auto* part = g->GetComponent<IBodyPartController>();
    // A part that has come off its body stands for itself.
    if (!part || part->IsBreaked()) return g;
    auto* whole = g->GetComponent<IPartOfBigObject>();
    GameObject* human = whole ? whole->GetParentObject() : nullptr;
    return human ? human : g;
}

void HideHighLight(GameObject* g) {
    if (IGeneralObject* general = General(g)) general->HideHighLight();
}

void ShowHighLight(GameObject* g, Color color) {
    if (IGeneralObject* general = General(g)) general->ShowHighLight(color);
}

/// Moves a transform share of the way to the point (z 0) when it is farther than the threshold.
void Follow(Transform* t, Vector2 to) {
    Vector2 at = t->position();
    if (Vector2::Distance(at, to) <= TouchRoutine::kFollowThreshold) return;
    // The share is taken from the distance still left, so the steps shrink as the target nears and
    // the threshold ends them.
    Vector2 p = Vector2::Lerp(at, to, TouchRoutine::kSmoothing);
    t->SetPosition({p.x, p.y, 0});
}
}  // namespace

bool TouchRoutine::Paused() const {
    GameMgr* game = GameMgr::instance;
    return game && game->generalVariables && game->generalVariables->isPauseGame;
}

Vector2 TouchRoutine::World(Vector2 screen) const {
    Camera* cam = field_.mainCam.Get();
    return cam ? Vector2(cam->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
}

// Pans and pinches measure through this camera because they change the main one: points read
// through a camera that moves or zooms would shift with each step. The main camera serves only
// when there is no static one.
Vector2 TouchRoutine::StaticWorld(Vector2 screen) const {
    Camera* cam = field_.camStatic ? field_.camStatic.Get() : field_.mainCam.Get();
    return cam ? Vector2(cam->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
}

bool TouchRoutine::Owns(const Touch& touch) const { return touch.fingerId == fingerId1Touch; }

// ---------------------------------------------------------------------------------------------
// The frame's step.

bool TouchRoutine::Step() {
    int count = Input::touchCount();
    // With no finger left the whole gesture state is cleared, so a gesture whose release was never
    // seen cannot leak into the next one. An owner of -1 means no finger.
    if (count == 0) {
        hitResult = {};
        hitTargetConnect = {};
        field_.resultPointerDown = R::None;
        field_.DespawnPowerItem();
        objectDrag = nullptr;
        fingerId1Touch = -1;
        return false;
    }
    if (count == 1) {
        Touch t = Input::GetTouch(0);
        // A lone finger becomes the owner when it has just come down or when nobody owns the
        // gesture. If finger 0 owned a pinch and lifted, fingerId1Touch is still 0, so the
        // remaining finger 1 fails the test below.
        if (fingerId1Touch == -1 || t.phase == TouchPhase::Began) fingerId1Touch = t.fingerId;
        // A finger left over from a pinch whose owner lifted drives nothing until all lift.
        if (!Owns(t)) return false;
        switch (t.phase) {
            case TouchPhase::Began:
                // The only path on which Step can return true: a touch that began on the interface
                // while a menu drag was pending.
                return TouchDown(t, 0);
            case TouchPhase::Moved:
                MoveSelectObject(t);
                break;
            case TouchPhase::Ended:
                EndSelectObject(&t);
                break;
            case TouchPhase::Canceled:
                EndSelectObject(&t, true);
                break;
            case TouchPhase::Stationary:
                break;
        }
        return false;
    }
    // Three or more touches are ignored, and the state waits until fewer remain.
    if (count == 2) TwoFingers();
    return false;
}

void TouchRoutine::EndOfStep() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->generalVariables || !game->generalVariables->isAdsShowOverlay) return;
    // Ends the gesture as a cancel, so no tap places an item and no connection is made. Clearing
    // the flag afterwards makes this happen once each time it is raised.
    EndSelectObject(nullptr, true);
    game->generalVariables->isAdsShowOverlay = false;
}

// ---------------------------------------------------------------------------------------------
// Touch-down.

bool TouchRoutine::TouchDown(const Touch& touch, int index) {
    hitResult = {};
    hitTargetConnect = {};
    timeTouchDown = Now();
    isTouchNoMove = true;
    Vector2 world = World(touch.position);
    startTouchDown = world;
    // The call gives true when the touch is clear of the interface, hence the negation; TwoFingers
    // reads it the same way.
    beganOverUI_ = !UltilsFuntion::isClickOverUITouch(index);
    if (beganOverUI_) {
        // ItemUI has to be set before the touch arrives here, otherwise the touch belongs to the
        // interface alone. The stored point is where the menu drag starts.
        if (field_.resultPointerDown == R::ItemUI) {
            worldTouchPos = world;
            return true;
        }
        field_.resultPointerDown = R::None;
        return false;
    }
    worldTouchPos = world;
    if (field_.categorySelected == CategoryItemType::Power) {
        // A liquid level is not spawned under the finger. The touch starts as a pan, and a short,
        // still tap reaches SpawnItemAtPos on release.
        if (IsLiquidLevel(field_.itemSelected)) {
            BeginPan(touch);
            return false;
        }
        field_.ClearMultilSelected();
        field_.SpawnPowerItemAtPos(worldTouchPos);
        // None is also the state of a power in use: MoveSelectObject steers the item in that case,
        // and the release takes it away.
        field_.resultPointerDown = R::None;
        return false;
    }
    if (CastHit hit = field_.CheckCastObject(worldTouchPos)) {
        TouchOnObject(hit);
        return false;
    }
    if (RemoteConfigMgr::GetValueRemoteConfig<int>(FirebaseRemoteKey::ShowNewMenuAction) > 0)
        IUIGameplay::Current().HideMenuAction();
    // The old time must be compared before the next line refreshes it, or every press on empty
    // space would count as a double click.
    if (Now() - field_.lastTimeObjectSelected < GameConfig::deltaTimeDoubleClick) field_.DoubleClickInSpace();
    field_.lastTimeObjectSelected = Now();
    BeginPan(touch);
    return false;
}

// While the game is paused, a press adds the object to the selection or takes it out. While it
// runs, the press ties the object to the finger, and a second quick press selects it. In both
// states the Tool category also starts a connection preview.
void TouchRoutine::TouchOnObject(const CastHit& hit) {
    GameObject* obj = hit.object();
    field_.resultPointerDown = R::Object;
    hitResult = hit;
    field_.holdingObject = obj;
    // Moved before the joint is made, so that the offset the joint works out is measured from this
    // touch and not from an earlier one.
    if (Rigidbody2D* finger = field_.rigiTarget.Get())
        finger->transform()->SetPosition({worldTouchPos.x, worldTouchPos.y, 0});
    bool paused = Paused();
    if (!paused) {
        field_.DestroyFingerJoint();
        if (obj->GetComponent<Rigidbody2D>() && field_.rigiTarget) {
            auto* joint = obj->AddComponent<RelativeJoint2D>();
            joint->SetLinearOffset({0, 0});
            joint->SetAngularOffset(0);
            joint->SetAutoConfigureOffset(true);  // last: setting an offset turns it off
            joint->SetCorrectionScale(kFingerCorrection);
            joint->SetConnectedBody(field_.rigiTarget.Get());
            joint->SetMaxForce(kFingerMaxForce);
            // With no torque the finger pulls the object along but does not hold its angle, so it
            // can swing.
            joint->SetMaxTorque(0);
            field_.relativeJointHoldObject = joint;
        }
    }
    IGeneralObject* general = obj->GetComponent<IGeneralObject>();
    if (general) general->HoldObject();
    float now = Now();
    auto& selection = field_.multilObjectSelected;
    if (paused) {
        auto it = std::find_if(selection.begin(), selection.end(), [obj](const auto& r) { return r.Get() == obj; });
        if (it != selection.end()) {
            if (general) general->HideHighLight();
            selection.erase(it);
        } else {
            if (general) general->ShowHighLight(GameConfig::ColorHighlightYellow);
            selection.push_back(obj);
        }
        // The menu follows what is left after the toggle. Pressing one of two selected objects
        // leaves the other, which becomes objectSelected and gets the single menu.
        if (selection.size() == 1) {
            field_.objectSelected = selection.front();
            field_.ShowMenuActionSingleObject();
        } else if (selection.size() >= 2) {
            field_.ShowMenuActionMultilObject();
        }
    } else {
        // Compared before the last object and time are updated below. They are updated on every
        // press, so the third of three quick presses counts as a double tap as well.
        if (DoubleTapOwner(obj) == DoubleTapOwner(field_.lastObjectSelected.Get()) &&
            now - field_.lastTimeObjectSelected < GameConfig::deltaTimeDoubleClick && general) {
            HideHighLight(field_.objectSelected.Get());
            GameObject* chosen = obj;
            // A part still joined to its main vehicle selects the whole vehicle, provided the
            // vehicle's object can be found.
            if (auto* part = obj->GetComponent<IVehiclePart>(); part && part->IsConnectedMainVehicle())
                if (GameObject* vehicle = part->GetParentControll()) chosen = vehicle;
            field_.objectSelected = chosen;
            // Emptied before the push, so that the selection ends up holding the chosen object
            // alone.
            field_.ClearMultilSelected();
            selection.push_back(chosen);
            field_.ShowMenuActionSingleObject();
        }
        field_.lastObjectSelected = obj;
        field_.lastTimeObjectSelected = now;
    }
    if (field_.categorySelected == CategoryItemType::Tool) {
        if (general) general->ShowHighLight(GameConfig::ColorHighlightBlue);
        GameMgr* game = GameMgr::instance;
        auto line = game ? game->prefabMgr->GetPrefab(PrefabName::LineConnectPreview) : nullptr;
        // The line starts at the touched point; MoveSelectObject stretches it towards the finger
        // and ReturnPreviewLine gives it back to the pool.
        if (GameObject* g = line ? SimplePool::Spawn(line, Vector3{hit.point.x, hit.point.y, 0}, 0) : nullptr)
            field_.lineConnectPreview = g->transform();
    }
}

// Stores where the finger and the camera started. The pan is worked out from these two points on
// each move and not from the previous frame, so small errors do not add up.
void TouchRoutine::BeginPan(const Touch& touch) {
    field_.resultPointerDown = R::Move;
    posTouchDownCamStatic = StaticWorld(touch.position);
    Camera* cam = field_.mainCam.Get();
    if (cam) startPosCam = cam->transform()->position();
    // Equal sizes make a finger's travel through the static camera match the distance seen on the
    // map.
    if (cam && field_.camStatic) field_.camStatic->orthographicSize = cam->orthographicSize;
}

// ---------------------------------------------------------------------------------------------
// The drag out of the item menu.

void TouchRoutine::MenuDragTest() {
    // The finger was lifted during the wait: there is nothing to drag.
    if (Input::touchCount() == 0) {
        field_.resultPointerDown = R::None;
        return;
    }
    Vector2 p = World(Input::GetTouch(0).position);
    float dx = p.x - worldTouchPos.x;
    float dy = p.y - worldTouchPos.y;
    Camera* cam = field_.mainCam.Get();
    float size = cam ? cam->orthographicSize : 1;
    // The drag must go far enough to the right and be sideways rather than up or down. The
    // distance grows with the camera size: a view of size 10 needs twice the world distance of a
    // view of size 5, which is the same stretch of screen.
    bool rightward =
        dx > size * GameConfig::MinDistanceDragObject / 5 && dx > GameConfig::PercentXYDragObject * std::fabs(dy);
    if (!rightward) {
        field_.resultPointerDown = R::None;
        return;
    }
    ObjectID id = field_.objectID;
    const auto& living = GameConfig::itemsLiving;
    bool isLiving = std::find(living.begin(), living.end(), id) != living.end();
    std::optional<int> freeLayer = field_.FirstFreeHumanLayer();
    GameMgr* game = GameMgr::instance;
    // Tested before anything is made, so a refused item leaves nothing to remove.
    if (isLiving && !freeLayer) {
        if (game && game->popupMgr) game->popupMgr->ShowPopupText("Limit Human", CanvasType::CanvasPopupGeneral);
        return;  // the gesture stays a menu drag; a later release makes nothing
    }
    auto prefab = field_.ItemTemplate(id);
    if (!prefab) {
        field_.resultPointerDown = R::None;
        return;
    }
    worldTouchPos = p;
    GameObject* obj = Instantiator::Instantiate(*prefab, Vector3{p.x, p.y, 0}, 0);
    if (!obj) {
        field_.resultPointerDown = R::None;
        return;
    }
    objectDrag = obj;
    // The layer is only looked up here. TakeHumanLayer is called on release, once the item is
    // known to stay.
    if (auto* live = obj->GetComponent<ILiveObject>(); live && freeLayer) live->SetInitLayer(*freeLayer);
    // The human interface is asked first, and only one of the two receives BeginDrag.
    if (auto* human = obj->GetComponent<IHumanController>()) human->BeginDrag();
    else if (auto* general = obj->GetComponent<IGeneralObject>()) general->BeginDrag();
}

void TouchRoutine::EndMenuDrag(Vector2 endPoint) {
    GameObject* obj = objectDrag.Get();
    // Let go of first, so that neither a later move nor Abandon treats the item as still being
    // dragged.
    objectDrag = nullptr;
    if (!GameplayMgr::Exists(obj)) return;
    ObjectID id = field_.objectID;  // registered as the item that was made
    if (auto* live = obj->GetComponent<ILiveObject>()) {
        // A living item released inside the ground is destroyed before EndDrag, so it never enters
        // the field's lists.
        if (InsideGround(endPoint)) {
            Engine::Get().Destroy(obj);
            return;
        }
        live->EndDrag();
        // Only a human keeps a human layer of its own; a creature shares the one it was given.
        const auto& humans = GameConfig::humansId;
        // Stays -1 for a creature, and for a human when no layer can be taken.
        int taken = -1;
        if (std::find(humans.begin(), humans.end(), id) != humans.end())
            if (std::optional<int> layer = field_.TakeHumanLayer()) taken = *layer;
        field_.livingObjects.push_back(obj);
        field_.AddObjectToList(obj, PrefabKey(id), taken);
    } else if (auto* general = obj->GetComponent<IGeneralObject>()) {
        if (InsideGround(worldTouchPos)) {
            Engine::Get().Destroy(obj);
            return;
        }
        general->EndDrag();
        field_.AddObjectToList(obj, PrefabKey(id));
    }
}

// ---------------------------------------------------------------------------------------------
// A finger moved.

void TouchRoutine::Hold() {
    // A long, still press on empty space becomes a box selection. What the press had started is
    // undone first, because the gesture changes its kind here.
    field_.DestroyFingerJoint();
    if (field_.categorySelected == CategoryItemType::Power) field_.DespawnPowerItem();
    if (field_.resultPointerDown == R::Object && field_.categorySelected == CategoryItemType::Tool) {
        ReturnPreviewLine();
        HideHighLight(hitTargetConnect.object());
    }
    field_.ClearMultilSelected();
    if (SpriteRenderer* sprite = field_.rectangeMultilSelect.Get()) {
        GameObject* rect = sprite->gameObject();
        // The box is reset before it is shown, so that it does not begin with the size and
        // overlaps of the previous selection.
        sprite->size = {0, 0};
        if (RectMultilSelectController* controller = field_.rectController()) {
            // Overlaps count from here until the release turns them off again.
            controller->isIgnoreTrigger = false;
            controller->ZeroCollider();
        }
        rect->SetActive(true);
        rect->transform()->SetPosition({startTouchDown.x, startTouchDown.y, 0});
    }
    field_.resultPointerDown = R::MultilSelect;
}

void TouchRoutine::MoveSelectObject(const Touch& touch) {
    // A touch that began over the interface never reaches the field, unless it drags an item out.
    if (beganOverUI_ && field_.resultPointerDown != R::ItemUI) return;
    // The hold is tested only here: a finger that reports no movement is not seen holding.
    if (!beganOverUI_ && isTouchNoMove && !hitResult && field_.resultPointerDown != R::MultilSelect &&
        field_.itemSelected != ObjectID::Pull && Now() - timeTouchDown > GameConfig::MaxDeltaTimeTouchDragSelect)
        Hold();

    worldTouchPos = World(touch.position);
    // Once cleared, the flag stays false until the next touch-down. A finger that wanders off and
    // returns to its start is therefore neither a tap nor a hold.
    if (Vector2::Distance(worldTouchPos, startTouchDown) > GameConfig::MaxDeltaDistanceTouchClick)
        isTouchNoMove = false;

    CategoryItemType category = field_.categorySelected;
    switch (field_.resultPointerDown) {
        case R::None: {
            GameObject* power = field_.itemPowerTemp.Get();
            if (category != CategoryItemType::Power || !GameplayMgr::Exists(power)) break;
            // Fire turns towards the finger and Pull moves with it; other power items do not react
            // to the move here.
            if (field_.itemSelected == ObjectID::Fire)
                TransformExtension::LookAtPivotY(power->transform(), worldTouchPos);
            else if (field_.itemSelected == ObjectID::Pull)
                power->transform()->SetPosition({worldTouchPos.x, worldTouchPos.y, 0});
            break;
        }
        case R::Object:
            if (category != CategoryItemType::Tool) {
                // Moves the finger's body and not the object itself; the joint made in
                // TouchOnObject pulls the object after it.
                if (Rigidbody2D* finger = field_.rigiTarget.Get()) Follow(finger->transform(), worldTouchPos);
                GameObject* held = hitResult.object();
                // A press made while paused creates no joint, so the object is placed directly.
                // Where ground lies within the radius it is not moved and keeps its last position.
                if (held && Paused() &&
                    !Physics2D::OverlapCircle(worldTouchPos, kPauseGroundRadius, LayermaskConfig::maskGround))
                    held->transform()->SetPosition({worldTouchPos.x, worldTouchPos.y, 0});
            } else if (Transform* line = field_.lineConnectPreview.Get()) {
                Vector3 scale = line->localScale();
                // The x scale is the line's length: a finger 3 units from the line's start gives a
                // scale of 3. The turn towards the finger follows separately.
                line->SetLocalScale({Vector2::Distance(line->position(), worldTouchPos), scale.y, scale.z});
                TransformExtension::LookAtPivotX(line, worldTouchPos);
                CastHit c = field_.CheckCastObject(worldTouchPos);
                if (c) {
                    // Moving straight from one target to another must dim the first, since the
                    // branch for empty space below is not reached.
                    if (hitTargetConnect && !(hitTargetConnect == c)) HideHighLight(hitTargetConnect.object());
                    hitTargetConnect = c;
                    // The object the link starts from is not lit as its own target.
                    if (c.Get() != hitResult.Get()) ShowHighLight(c.object(), GameConfig::ColorHighlightBlue);
                } else if (hitTargetConnect) {
                    HideHighLight(hitTargetConnect.object());
                    hitTargetConnect = {};
                }
            }
            break;
        case R::ItemUI:
            // Nothing is dragged until MenuDragTest has made the item, so earlier moves only
            // update the touch point.
            if (GameObject* drag = objectDrag.Get()) Follow(drag->transform(), worldTouchPos);
            break;
        case R::Move: {
            Camera* cam = field_.mainCam.Get();
            // A camera that follows an object is not panned by hand.
            if (field_.isCamFollowingObject || !cam) break;
            Vector2 f = StaticWorld(touch.position);
            // The camera goes against the finger, so the map seems to move with it. With the
            // camera at x 10, a finger going from 2 to 5 asks for 10 - 5 + 2 = 7, before the
            // limits are applied.
            Vector2 wanted = field_.ClampCameraPosition(startPosCam - f + posTouchDownCamStatic, cam->orthographicSize);
            currentPosCam = {wanted.x, wanted.y, kCameraDepth};
            Transform* tr = cam->transform();
            tr->SetPosition(Vector3::Lerp(tr->position(), currentPosCam, kSmoothing));
            break;
        }
        case R::MultilSelect:
            // The size keeps its sign: a drag from (4, 4) to (1, 6) gives (-3, 2).
            if (SpriteRenderer* sprite = field_.rectangeMultilSelect.Get())
                sprite->size = worldTouchPos - startTouchDown;
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// A finger lifted.

void TouchRoutine::ReturnPreviewLine() {
    if (Transform* line = field_.lineConnectPreview.Get()) SimplePool::Despawn(line->gameObject());
    // Cleared together with the line, or a later move could stretch an object that is back in the
    // pool.
    field_.lineConnectPreview = nullptr;
}

void TouchRoutine::EndSelectObject(const Touch* touch, bool cancelled) {
    // A touch that began on the interface and is no menu drag has started nothing on the field, so
    // there is nothing to finish.
    if (beganOverUI_ && field_.resultPointerDown != R::ItemUI) {
        field_.resultPointerDown = R::None;
        return;
    }
    // Without a touch, as when EndOfStep calls, the last known point stands in.
    Vector2 end = touch ? World(touch->position) : worldTouchPos;
    field_.DestroyFingerJoint();
    if (field_.categorySelected == CategoryItemType::Power) field_.DespawnPowerItem();
    switch (field_.resultPointerDown) {
        case R::Move:
            // A pan that stayed still and was short is really a tap, and this is where the tap
            // places the selected item.
            if (!cancelled && isTouchNoMove && Now() - timeTouchDown < GameConfig::MaxDeltaTimeTouchSpawnItem)
                field_.SpawnItemAtPos(end + GameConfig::OffsetDropItem);
            break;
        case R::ItemUI:
            // Runs for a cancelled touch too, because the item already exists and has to be either
            // registered or destroyed.
            EndMenuDrag(end);
            break;
        case R::Object:
            // The counterpart of HoldObject in TouchOnObject, sent only if the object still
            // exists.
            if (IGeneralObject* general = General(hitResult.object())) general->DropObject();
            if (field_.categorySelected == CategoryItemType::Tool) {
                ReturnPreviewLine();
                HideHighLight(hitResult.object());
                HideHighLight(hitTargetConnect.object());
                // The target may be empty when the finger lifts over no object; the release point
                // is passed along as well.
                if (!cancelled) field_.MakeConnection2Object(hitResult, hitTargetConnect, end);
            }
            break;
        case R::None:
        case R::MultilSelect:
            break;
    }
    field_.resultPointerDown = R::None;
    RectMultilSelectController* controller = field_.rectController();
    if (controller && controller->totalObjectSelected > 0) field_.ShowMenuActionMultilObject();
    if (controller) controller->isIgnoreTrigger = true;  // first, so the overlaps hiding ends are ignored
    if (SpriteRenderer* sprite = field_.rectangeMultilSelect.Get()) sprite->gameObject()->SetActive(false);
    IUIGameplay::Current().HideMenuMiniAction();
}

// Drops the gesture without completing it: nothing is placed, connected or registered, and an item
// being dragged is destroyed where EndSelectObject might have kept it.
void TouchRoutine::Abandon() {
    // An item still on its way out of the menu is in no registry that a clear would empty.
    if (GameObject* drag = objectDrag.Get(); GameplayMgr::Exists(drag)) Engine::Get().Destroy(drag);
    objectDrag = nullptr;
    field_.DestroyFingerJoint();
    field_.DespawnPowerItem();
    ReturnPreviewLine();
    if (RectMultilSelectController* controller = field_.rectController()) controller->isIgnoreTrigger = true;
    if (SpriteRenderer* sprite = field_.rectangeMultilSelect.Get()) sprite->gameObject()->SetActive(false);
    hitResult = {};
    hitTargetConnect = {};
}

// ---------------------------------------------------------------------------------------------
// Two fingers.

void TouchRoutine::TwoFingers() {
    Touch touches[2] = {Input::GetTouch(0), Input::GetTouch(1)};
    for (int i = 0; i < 2; ++i) {
        const Touch& t = touches[i];
        switch (t.phase) {
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Only the owner's lift ends the gesture, while the lift of either finger ends the
                // zoom.
                if (Owns(t)) EndSelectObject(&t, t.phase == TouchPhase::Canceled);
                isStartScale = false;
                break;
            case TouchPhase::Moved:
                // When both fingers move in one frame Zoom runs twice, which does no harm: the
                // size is worked out from the start of the pinch and not from the last size.
                if (isStartScale && UltilsFuntion::isClickOverUITouch(1)) Zoom();
                if (Owns(t)) MoveSelectObject(t);
                break;
            case TouchPhase::Began:
                if (i == 1 && UltilsFuntion::isClickOverUITouch(1)) {
                    // A gesture that became a pinch is no longer a tap or a hold of its first finger.
                    isTouchNoMove = false;
                    isStartScale = true;
                    // The start distance and start size are the fixed base for Zoom until a finger
                    // lifts.
                    startDistane2Touch =
                        Vector2::Distance(StaticWorld(touches[0].position), StaticWorld(touches[1].position));
                    Camera* cam = field_.mainCam.Get();
                    startCameraSize = cam ? cam->orthographicSize : 0;
                }
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

void TouchRoutine::Zoom() {
    Camera* cam = field_.mainCam.Get();
    if (!cam) return;
    float d = Vector2::Distance(StaticWorld(Input::GetTouch(0).position), StaticWorld(Input::GetTouch(1).position));
    // With a start size of 5, a start distance of 4 and a distance of 6 now, the size asked for is
    // 5 - 2 / kPinchDivisor, then clamped. Bringing the fingers back to their first distance
    // brings back the first size.
    cam->orthographicSize = GameplayMgr::ClampCameraSize(startCameraSize - (d - startDistane2Touch) / kPinchDivisor);
    // A wider view may now reach past the map: held in as a pan would be (follow ignores the limits).
    if (field_.isCamFollowingObject) return;
    Transform* tr = cam->transform();
    Vector3 at = tr->position();
    Vector2 kept = field_.ClampCameraPosition({at.x, at.y}, cam->orthographicSize);
    // The limits concern x and y only, so the camera keeps its own depth.
    tr->SetPosition({kept.x, kept.y, at.z});
}

}  // namespace Tumbleworks
