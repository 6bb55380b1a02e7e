/*
 * Runs a play session: it loads a map, places items on it, keeps track of them, and serves
 * selection, camera, weather and linking. EnterGame resets the old session, spawns and measures
 * the map, then starts the touch loop, whose TouchRoutine works on this object. ClickItem and
 * ClickSaveItem only store a choice, which SpawnItemAtPos reads later. Placed objects go into
 * allObjects, living ones also into livingObjects, and the layer a human took is noted in its
 * entry. These lists hold references, so an entry can outlive its object.
 */
#include "playfield/GameplayMgr.h"

#include <algorithm>
#include <stdexcept>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routines.h"
#include "playfield/IApplyMobData.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IBaseClothes.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IClothesPartController.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IHumanController.h"
#include "playfield/ILiveObject.h"
#include "playfield/IPartOfBigObject.h"
#include "playfield/IToolConnect.h"
#include "playfield/IUIGameplay.h"
#include "playfield/LayerCollisionConfig.h"
#include "playfield/ModelObjectData.h"
#include "playfield/RectMultilSelectController.h"
#include "playfield/SaveLoadMapMgr.h"
#include "playfield/ToolConnectJoint.h"
#include "playfield/TouchRoutine.h"
#include "services/AnalyticsLogMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kFingerBodyMass = 100000;
// Share of the remaining way the camera covers per frame: from x 0 towards a target at x 10 it
// moves to 9, then to 9.9.
constexpr float kFollowShare = 0.9f;
constexpr float kCameraDepth = -10;

/// First object with that name in the active scene, active or not.
GameObject* FindInScene(const std::string& name) {
    // Roots are tried in order, each before its own descendants, so a name used twice gives the
    // match under the earlier root.
    for (auto& root : Engine::Get().activeScene().roots()) {
        if (root->name == name) return root.get();
        if (GameObject* g = root->FindDeep(name, true)) return g;
    }
    return nullptr;
}

void DestroyObject(GameObject* g) {
    // Objects already on their way out are skipped, so the same one may be passed twice, as
    // DestroyObjectSelected does.
    if (g && !g->IsDestroying()) Engine::Get().Destroy(g);
}

float Clamp(float value, float lower, float upper) {
    // The lower limit wins when the view is larger than the map.
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}
}  // namespace

GameplayMgr::GameplayMgr() = default;
GameplayMgr::~GameplayMgr() = default;

GameplayMgr* GameplayMgr::Current() {
    // Null when there is no game yet or when the registered manager is of another type.
    GameMgr* game = GameMgr::instance;
    return game ? dynamic_cast<GameplayMgr*>(game->gameplayMgr.Get()) : nullptr;
}

// An object whose destruction has begun can still be reached through a pointer. It counts as
// absent from that moment, so lists can be read before the object is really gone.
bool GameplayMgr::Exists(const GameObject* obj) { return obj && !obj->IsDestroying(); }

void GameplayMgr::DescribeType(ComponentTypeBuilder<GameplayMgr>& t) {
    t.Field("camStatic", &GameplayMgr::camStaticName);
}

// ---------------------------------------------------------------------------------------------
// Creation, pause and the touch routine.

void GameplayMgr::Awake() {
    LayerCollisionConfig::Apply();
    configLayerHuman.clear();
    configLayerHuman.push_back(Layers::NameToLayer(LayermaskConfig::Layer_Human));
    // The first entry carries the bare layer name, so numbering starts at 1: with a count of 3 the
    // list holds the plain name, then the name with 1 and with 2. Layers are later handed out in
    // this order.
    for (int i = 1; i < kHumanLayerCount; ++i)
        configLayerHuman.push_back(Layers::NameToLayer(LayermaskConfig::Layer_Human + std::to_string(i)));

    GameMgr* game = GameMgr::instance;
    if (game) game->gameplayMgr = this;
    // The height test avoids a division by zero. A screen of 1920 by 1080 gives about 1.78, which
    // ClampCameraPosition multiplies by the camera size to get half the view's width.
    if (Screen::height() > 0) screenRatio = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());

    GameObject* target = GameObject::Create("target");
    auto* body = target->AddComponent<Rigidbody2D>();
    // A kinematic body is moved by code alone, so neither gravity nor the objects it meets shift
    // it.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetMass(kFingerBodyMass);
    body->SetGravityScale(0);
    rigiTarget = body;

    mainCam = game && game->mainCamera ? game->mainCamera.Get() : Camera::main();
    if (GameObject* cam = FindInScene(camStaticName)) camStatic = cam->GetComponent<Camera>();
    if (!camStatic) Log::Warning("GameplayMgr: the scene has no static camera \"" + camStaticName + "\"");
    // Copied once here, so both cameras start with the same view height.
    if (camStatic && mainCam) camStatic->orthographicSize = mainCam->orthographicSize;

    auto rectangle = game ? game->prefabMgr->GetPrefab(PrefabName::RectangeMultilSelect) : nullptr;
    if (GameObject* rect = rectangle ? Instantiator::Instantiate(*rectangle) : nullptr) {
        rectangeMultilSelect = rect->GetComponent<SpriteRenderer>();
        if (auto* controller = rect->GetComponent<RectMultilSelectController>()) controller->isIgnoreTrigger = true;
        rect->SetActive(false);
    } else {
        Log::Error("GameplayMgr: no selection rectangle template");
    }
}

void GameplayMgr::OnEnable() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    // Both handlers hold this object's pointer. The tokens are kept because OnDisable needs them
    // to take the handlers off again before the manager goes away.
    pauseToken_ = game->gameEvents->onPauseGame.Add([this] { PauseGame(); });
    resumeToken_ = game->gameEvents->onResumeGame.Add([this] { ResumeGame(); });
}

void GameplayMgr::OnDisable() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    game->gameEvents->onPauseGame.Remove(pauseToken_);
    game->gameEvents->onResumeGame.Remove(resumeToken_);
}

void GameplayMgr::OnDestroy() {
    GameMgr* game = GameMgr::instance;
    // Another manager may have registered itself in the meantime. Only the own entry is cleared,
    // so that one stays reachable through Current.
    if (game && game->gameplayMgr.Get() == this) game->gameplayMgr = nullptr;
}

void GameplayMgr::DestroyFingerJoint() {
    if (RelativeJoint2D* joint = relativeJointHoldObject.Get()) {
        // Switched off as well as destroyed, so the joint stops pulling on the held object even if
        // its removal comes later.
        joint->SetEnabled(false);
        Engine::Get().Destroy(joint);
    }
    relativeJointHoldObject = nullptr;
}

void GameplayMgr::PauseGame() { DestroyFingerJoint(); }

void GameplayMgr::ResumeGame() {}

void GameplayMgr::StartCheckInputAction() {
    // Ending the old run first keeps two touch loops from handling the same input when this is
    // called twice.
    Routines::Stop(corouInputAction);
    corouInputAction = Routines::Start(this, ieInputAction());
}

void GameplayMgr::StopCheckInputAction() {
    Routines::Stop(corouInputAction);
    corouInputAction = {};
}

// An endless loop with one Step per frame. Its local pointer shares ownership of the TouchRoutine,
// which therefore lives on across the waits, while touch_ lets ResetGame abandon the same object
// from outside. When Step returns true, the loop pauses and then runs the drag test, and EndOfStep
// follows in both cases. The wait uses real time, so slow motion doesn't stretch it.
Routine GameplayMgr::ieInputAction() {
    std::shared_ptr<TouchRoutine> touch = std::make_shared<TouchRoutine>(*this);
    touch_ = touch;
    for (;;) {
        if (touch->Step()) {
            // A press on an item button: the drag test waits in real time, touches unseen.
            co_await WaitForRealSeconds(TouchRoutine::kMenuDragWait);
            touch->MenuDragTest();
        }
        touch->EndOfStep();
        co_await NextFrame();
    }
}

// With no direction and no distance, the cast only tests the circle around the point, so a touch
// slightly beside an object still finds it. The result may be an empty hit.
CastHit GameplayMgr::CheckCastObject(Vector2 point) const {
    return CastHit(
        Physics2D::CircleCast(point, TouchRoutine::kSelectRadius, Vector2{}, 0, LayermaskConfig::maskCanSelect));
}

void GameplayMgr::OnPointerDownItem(ObjectID id) {
    objectID = id;
    resultPointerDown = HandPointerDownResult::ItemUI;
}

void GameplayMgr::OnPointerUpItem(ObjectID) {}

void GameplayMgr::ForceDropObject() {
    // With nothing held, resultPointerDown has to keep its value, since it may stand for another
    // kind of press such as ItemUI.
    if (!relativeJointHoldObject) return;
    DestroyFingerJoint();
    resultPointerDown = HandPointerDownResult::None;
}

RectMultilSelectController* GameplayMgr::rectController() const {
    SpriteRenderer* sprite = rectangeMultilSelect.Get();
    return sprite ? sprite->gameObject()->GetComponent<RectMultilSelectController>() : nullptr;
}

void GameplayMgr::SetWeatherContainer(Transform* container) { trContainWheather = container; }

// ---------------------------------------------------------------------------------------------
// Entering and resetting a map.

void GameplayMgr::EnterGame(int indexMap) {
    // Runs before the index is checked, so an unknown map leaves an empty field without a touch
    // loop, not the old session.
    ResetGame();
    if (indexMap < 0 || indexMap >= VexaFramework::EnumCount<MapName>()) {
        Log::Warning("GameplayMgr: no map " + std::to_string(indexMap));
        return;
    }
    GameMgr* game = GameMgr::instance;
    auto prefab = game ? game->prefabMgr->GetPrefab(static_cast<MapName>(indexMap)) : nullptr;
    if (!prefab) {
        // The message counts maps from 1, so index 0 reads as map 1.
        Log::Error("GameplayMgr: map " + std::to_string(indexMap + 1) + " has no template");
        return;
    }
    goMap = SimplePool::Spawn(prefab, Vector3{0, 0, 0}, 0);
    // The map's scenery never moves: it is drawn once for the camera's view, not every frame.
    if (GameObject* map = goMap.Get())
        for (SpriteRenderer* r : map->GetComponentsInChildren<SpriteRenderer>(true)) r->staticLayer = true;
    // Needs goMap to be set, and comes before the touch loop so that the camera limits belong to
    // the new map when input starts.
    MeasureMapBounds();
    StartCheckInputAction();
}

void GameplayMgr::MeasureMapBounds() {
    // The box always holds the origin: it grows from a point there.
    Vector2 lo{}, hi{};
    if (GameObject* map = goMap.Get())
        for (Collider2D* c : map->GetComponentsInChildren<Collider2D>()) {
            // Colliders reaching from x 3 to x 8 give a box from 0 to 8 because of that starting
            // point. Without a map or colliders both corners stay at the origin.
            Rect b = c->bounds();
            lo = {std::min(lo.x, b.Min().x), std::min(lo.y, b.Min().y)};
            hi = {std::max(hi.x, b.Max().x), std::max(hi.y, b.Max().y)};
        }
    minBoundMap = lo;
    maxBoundMap = hi;
}

// Brings the manager back to its state before any map. The touch run is told to abandon its work
// first, because it may still refer to objects that ClearEverything destroys, and StopAll ends its
// routine only afterwards.
void GameplayMgr::ResetGame() {
    GameMgr* game = GameMgr::instance;
    if (game && game->generalVariables) {
        game->generalVariables->isPauseGame = false;
        game->generalVariables->isSlowMotion = false;
    }
    UltilsFuntion::ChangeTimeScale(1);
    if (touch_) touch_->Abandon();
    ClearEverything();
    // Nothing stays chosen after a reset, a saved group or a user-made item no more than an item.
    itemSelected = ObjectID::None;
    saveFileIdSelected.reset();
    mobFileSelected.reset();
    livingObjects.clear();
    allObjects.clear();
    objectSelected = nullptr;
    DisableCamFollow();
    Routines::StopAll(this);
    // StopAll works by owner and knows nothing of this field, so the handle is emptied by hand.
    corouInputAction = {};
    if (Transform* line = lineConnectPreview.Get()) DestroyObject(line->gameObject());
    lineConnectPreview = nullptr;
    resultPointerDown = HandPointerDownResult::None;
    // The map came from SimplePool, so it goes back there and is not destroyed like the placed
    // objects.
    if (GameObject* map = goMap.Get()) SimplePool::Despawn(map);
    goMap = nullptr;
    multilObjectSelected.clear();
}

// ---------------------------------------------------------------------------------------------
// Camera.

Vector2 GameplayMgr::ClampCameraPosition(Vector2 wanted, float cameraSize) const {
    // An orthographic size is half the view's height. With size 5, ratio 2 and a map from x -30 to
    // 30, half the width is 10, so the centre may move from -20 to 20 and a wanted 25 becomes 20.
    float halfWidth = cameraSize * screenRatio;
    return {Clamp(wanted.x, minBoundMap.x + halfWidth, maxBoundMap.x - halfWidth),
            Clamp(wanted.y, minBoundMap.y + cameraSize, maxBoundMap.y - cameraSize)};
}

float GameplayMgr::ClampCameraSize(float cameraSize) {
    return std::clamp(cameraSize, GameConfig::MinZoomCamera, GameConfig::MaxZoomCamera);
}

void GameplayMgr::MakeCameraFollow(const std::vector<Ref<GameObject>>& targets) {
    Routines::Stop(corouCamFollow);
    // Compared by address, not by content. Following the selection reads multilObjectSelected
    // itself, so later changes to it count, while another list is copied and stays as it was
    // passed. The copy also means the caller needn't keep its list alive.
    followSelection_ = &targets == &multilObjectSelected;
    followTargets_ = followSelection_ ? std::vector<Ref<GameObject>>{} : targets;
    // Set before the routine starts, because a run that finds no targets clears it again.
    isCamFollowingObject = true;
    corouCamFollow = Routines::Start(this, ieCamFollow());
}

void GameplayMgr::DisableCamFollow() {
    Routines::Stop(corouCamFollow);
    corouCamFollow = {};
    isCamFollowingObject = false;
}

Routine GameplayMgr::ieCamFollow() {
    for (;;) {
        // Chosen anew in each turn, so no reference to a list is held across the wait, and
        // emptying the selection ends the follow.
        const auto& targets = followSelection_ ? multilObjectSelected : followTargets_;
        if (targets.empty()) {
            isCamFollowingObject = false;
            corouCamFollow = {};
            co_return;
        }
        Vector2 sum{};
        int alive = 0;
        for (const auto& t : targets)
            if (GameObject* g = t.Get()) {
                sum += Vector2(g->transform()->position());
                ++alive;
            }
        // The mean counts only targets that still exist: two at x 2 and x 6 plus a destroyed one
        // give 4. The test keeps the division away from zero when none is left.
        Vector2 centre = alive > 0 ? sum / static_cast<float>(alive) : Vector2{};
        if (Camera* cam = mainCam.Get()) {
            Transform* tr = cam->transform();
            Vector3 from = tr->position();
            tr->SetPosition(Vector3::Lerp(from, Vector3{centre.x, centre.y, kCameraDepth}, kFollowShare));
        }
        co_await NextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Weather.

void GameplayMgr::OffWheather() {
    for (auto& [type, effect] : dictWheatherObject)
        if (GameObject* g = effect.Get()) g->SetActive(false);
}

void GameplayMgr::ChangeWheather(WheatherType type) {
    // Everything goes off first, so changing the weather never leaves the previous effect running,
    // and None needs nothing more.
    OffWheather();
    if (type == WheatherType::None) return;
    // Indexing adds an empty entry for a type not met before; the branch for a missing template
    // erases it again. An effect made once is reused until something destroys it, and then the
    // reference reads null and a new one is built.
    GameObject* effect = dictWheatherObject[type].Get();
    if (!effect) {
        GameMgr* game = GameMgr::instance;
        const GameDataMgr* data = game ? game->gameDataMgr.get() : nullptr;
        auto row = data ? data->dictDataWheathers.find(type) : decltype(data->dictDataWheathers)::const_iterator{};
        std::shared_ptr<Template> prefab;
        if (data && row != data->dictDataWheathers.end()) prefab = Resources::Load<Template>(row->second.prefabPath);
        if (!prefab || !prefab->valid()) {
            // A weather row is content: one that names nothing is left out, said once.
            if (weatherReported_.insert(type).second)
                Log::Error("GameplayMgr: weather " + EnumName(type) + " has no template");
            dictWheatherObject.erase(type);
            return;
        }
        Transform* parent = trContainWheather.Get();
        effect = Instantiator::Instantiate(*prefab, parent ? parent->gameObject() : nullptr);
        if (!effect) return;
        // These are local values, so under a container the effect sits exactly on it at scale 1,
        // whatever the template had stored.
        effect->transform()->SetLocalPosition({0, 0, 0});
        effect->transform()->SetLocalScale({1, 1, 1});
        dictWheatherObject[type] = effect;
    }
    effect->SetActive(true);
    // Runs for a reused effect too, so switching back to a weather starts its particles again.
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>()) ps->Play(false);
}

// ---------------------------------------------------------------------------------------------
// Registry, human layers, undo and clearing.

const GameplayMgr::RegistryEntry* GameplayMgr::FindEntry(const GameObject* obj) const {
    // Null has to be turned away first: entries whose object is gone also read as null and would
    // match it.
    if (!obj) return nullptr;
    for (const auto& e : allObjects)
        if (e.object.Get() == obj) return &e;
    return nullptr;
}

void GameplayMgr::AddObjectToList(GameObject* obj, RegistryId id, int takenHumanLayer) {
    // An object has one entry at most. A second call for it changes nothing, not even the id or
    // the layer.
    if (!obj || FindEntry(obj)) return;
    allObjects.push_back({obj, id, takenHumanLayer});
}

void GameplayMgr::GiveBackHumanLayer(RegistryEntry& entry) {
    // A value of -1 means no layer is held. Setting it after the hand-back makes a second call for
    // the same entry do nothing, so the layer isn't listed as free twice.
    if (entry.takenHumanLayer < 0) return;
    layerHumanAvailables.push_back(entry.takenHumanLayer);
    entry.takenHumanLayer = -1;
}

void GameplayMgr::RemoveObjectToList(GameObject* obj) {
    if (!obj) return;
    for (size_t i = 0; i < allObjects.size(); ++i)
        if (allObjects[i].object.Get() == obj) {
            // Has to come before the erase, which drops the only note of the layer. The layer
            // joins the end of the free list, so those that have waited longer are taken before
            // it.
            GiveBackHumanLayer(allObjects[i]);
            allObjects.erase(allObjects.begin() + static_cast<long>(i));
            return;
        }
}

std::optional<int> GameplayMgr::FirstFreeHumanLayer() const {
    // Looks without taking, so a creature can use the layer while it stays free. A TakeHumanLayer
    // call straight after returns the same one, since both read the front.
    if (layerHumanAvailables.empty()) return std::nullopt;
    return layerHumanAvailables.front();
}

std::optional<int> GameplayMgr::TakeHumanLayer() {
    if (layerHumanAvailables.empty()) {
        Log::Warning("GameplayMgr: no free human layer to take");
        return std::nullopt;
    }
    int layer = layerHumanAvailables.front();
    layerHumanAvailables.erase(layerHumanAvailables.begin());
    return layer;
}

GameObject* GameplayMgr::GetObjectInMap(std::string_view objName, const Transform* trParent) const {
    // For "Man/arm/hand" an object named "Man" is sought among the placed ones, then "arm/hand"
    // below it. Without a slash the whole text is the name. A null trParent accepts objects under
    // any parent.
    size_t slash = objName.find('/');
    std::string_view first = objName.substr(0, slash);
    for (const auto& e : allObjects) {
        GameObject* g = e.object.Get();
        if (!Exists(g)) continue;
        if (trParent && g->transform()->parent() != trParent) continue;
        if (g->name != first) continue;
        if (slash == std::string_view::npos) return g;
        Transform* found = TransformExtension::FindTransformWithPath(g->transform(), objName.substr(slash + 1));
        // The first object with a matching name decides: if the rest of the path is missing under
        // it, the answer is null and later ones of that name are not tried.
        return found ? found->gameObject() : nullptr;
    }
    return nullptr;
}

int GameplayMgr::CountObjectInMap(ObjectID id) const {
    // Objects being destroyed are left out, so the number is already right straight after a
    // removal, even if an entry is still listed.
    int n = 0;
    for (const auto& e : allObjects)
        if (GameObject* g = e.object.Get(); Exists(g))
            if (auto* general = g->GetComponent<IGeneralObject>(); general && general->GetObjectId() == id) ++n;
    return n;
}

int GameplayMgr::CountObjectInmapOfCategory(CategoryItemType category) const {
    int n = 0;
    for (const auto& e : allObjects)
        if (GameObject* g = e.object.Get(); Exists(g))
            if (auto* general = g->GetComponent<IGeneralObject>(); general && general->GetCategoryItem() == category)
                ++n;
    return n;
}

void GameplayMgr::ClearEverything() {
    for (const auto& e : allObjects) DestroyObject(e.object.Get());
    // The full set replaces the free list in one go. That is why the entries can be cleared below
    // without giving back their layers one by one.
    layerHumanAvailables = configLayerHuman;
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) game->gameEvents->onResetGame.Invoke();
    allObjects.clear();
    livingObjects.clear();
    multilObjectSelected.clear();
}

void GameplayMgr::ClearMultilSelected() {
    // The highlights go while the references are still there; clearing the list alone would leave
    // objects lit that no longer count as selected.
    for (const auto& s : multilObjectSelected)
        if (GameObject* g = s.Get(); Exists(g))
            if (auto* general = g->GetComponent<IGeneralObject>()) general->HideHighLight();
    multilObjectSelected.clear();
}

void GameplayMgr::DestroyEntryAt(size_t index) {
    // The object is read and its layer given back before the erase, since both are known only
    // through the entry. The index must lie within allObjects.
    GameObject* g = allObjects[index].object.Get();
    GiveBackHumanLayer(allObjects[index]);
    allObjects.erase(allObjects.begin() + static_cast<long>(index));
    DestroyObject(g);
}

void GameplayMgr::DestroyObjectSelected() {
    // Drops the registry entry if there is one, then the object itself. An object that was never
    // registered is reached only by the last call; for a registered one that call does nothing, as
    // its destruction has begun. The break matters because the erase has shifted the indexes.
    auto removeWhole = [this](GameObject* whole, bool living) {
        for (size_t i = 0; i < allObjects.size(); ++i)
            if (allObjects[i].object.Get() == whole) {
                DestroyEntryAt(i);
                break;
            }
        if (living) std::erase_if(livingObjects, [whole](const Ref<GameObject>& r) { return r.Get() == whole; });
        DestroyObject(whole);
    };
    for (const auto& s : multilObjectSelected) {
        GameObject* g = s.Get();
        if (!Exists(g)) continue;
        // With an arm and a leg of one ragdoll selected, the arm removes the whole body and its
        // entry. The leg then finds no entry for that body, so nothing is given back again.
        if (g->GetComponent<IBodyPartController>()) {
            // A ragdoll goes as a whole; its layer comes back through its registry entry, once.
            auto* part = g->GetComponent<IPartOfBigObject>();
            GameObject* whole = part ? part->GetParentObject() : nullptr;
            removeWhole(whole ? whole : g, true);
        } else if (auto* piece = g->GetComponent<IClothesPartController>()) {
            GameObject* set = piece->GetparentControll();
            removeWhole(set ? set : g, false);
        } else {
            removeWhole(g, false);
        }
    }
    multilObjectSelected.clear();
}

void GameplayMgr::Undo() {
    // The selection may include the object about to go, so it is emptied first.
    ClearMultilSelected();
    while (!allObjects.empty() && !Exists(allObjects.back().object.Get())) allObjects.pop_back();
    if (allObjects.empty()) return;
    // Entries stand in the order they were added, so the last is the newest object and repeated
    // calls walk back through the session.
    DestroyEntryAt(allObjects.size() - 1);
}

// ---------------------------------------------------------------------------------------------
// Spawning.

GameObject* GameplayMgr::SpawnItemAtPos(const ModelObjectData& record, Vector2 posSpawn) {
    // Makes one object from a saved record. The caller gets either a registered object under its
    // saved name or an exception: the checks up here run before anything is created, and a later
    // failure is cleaned up in the catch block.
    auto parsed = ParseEnumIgnoreCase<ObjectID>(record.id);
    if (!parsed) throw std::invalid_argument("not an item: " + record.id);
    ObjectID id = *parsed;
    GameMgr* game = GameMgr::instance;
    if (!game || !game->prefabMgr || !game->gameDataMgr) throw std::invalid_argument("no game to spawn into");
    auto prefab = game->prefabMgr->GetPrefab(id);  // throws for an id without a template entry
    if (!prefab) throw std::invalid_argument("item " + record.id + " has no template");
    const GameDataMgr::DataItem* row = game->gameDataMgr->FindDataItem(id);
    if (!row) throw std::invalid_argument("item " + record.id + " has no row");

    // The saved position is an offset from the drop point: a record at (2, 1) placed at (10, 0)
    // lands at (12, 1).
    Vector3 q{posSpawn.x + record.pos.x, posSpawn.y + record.pos.y, 0};
    GameObject* obj = Instantiator::Instantiate(*prefab, q, row->rotationSpawnZ);
    if (!obj) throw std::invalid_argument("item " + record.id + " could not be made");
    obj->transform()->SetLocalPosition(q);
    int taken = -1;
    try {
        bool living = std::find(GameConfig::itemsLiving.begin(), GameConfig::itemsLiving.end(), id) !=
                      GameConfig::itemsLiving.end();
        if (living) {
            std::optional<int> free = FirstFreeHumanLayer();
            // Unlike a drop by hand, loading doesn't stop at the human limit. With no layer free
            // the first configured one is shared, and with none configured the layer is 0.
            int layer = free ? *free : (configLayerHuman.empty() ? 0 : configLayerHuman.front());
            if (auto* live = obj->GetComponent<ILiveObject>()) {
                live->SetInitLayer(layer);
                live->EndDrag();
            }
            bool human =
                std::find(GameConfig::humansId.begin(), GameConfig::humansId.end(), id) != GameConfig::humansId.end();
            // Only a human that got a free layer takes it off the list. Creatures and humans on a
            // shared layer stay at -1, so removing them later gives nothing back.
            if (human && free) taken = TakeHumanLayer().value_or(-1);
            livingObjects.push_back(obj);
        } else {
            Log::Info("spawn saved item " + record.id);
            if (auto* general = obj->GetComponent<IGeneralObject>()) general->EndDrag();
        }
        obj->name = record.objectName;
        AddObjectToList(obj, PrefabKey(id), taken);
        // Applied after creation and EndDrag, so the saved rotation replaces the one from the item
        // row.
        obj->transform()->SetLocalEulerAngles(record.rot);
        obj->transform()->SetLocalScale(record.scale);
    } catch (...) {
        // A layer taken before the entry existed has nothing to return it, so it goes back here.
        // Once the entry exists, RemoveObjectToList returns it instead. Only one of the two
        // applies, which keeps the layer from being listed twice.
        if (taken >= 0 && !FindEntry(obj)) layerHumanAvailables.push_back(taken);
        RemoveObjectToList(obj);
        std::erase_if(livingObjects, [obj](const Ref<GameObject>& r) { return r.Get() == obj; });
        DestroyObject(obj);
        throw;
    }
    return obj;
}

// ---------------------------------------------------------------------------------------------
// Nearest-target searches.

struct GameplayMgr::SearchRules {
    // With the default values of these fields no filter applies: null and -1 exclude nothing, and
    // team None lets all teams pass even with useTeam set. Callers therefore name only the filters
    // they want.
    const GameObject* excludeObj = nullptr;
    int excludeLayer = -1;
    bool humansOnly = false;
    bool alive = false;
    bool useTeam = false;
    TeamLivingType team = TeamLivingType::None;
    bool front = false;
};

// One pass in which the radius shrinks to the distance of the best match so far. With radius 10
// and objects at 7, 9 and 4, the 7 is kept, the 9 is then too far and the 4 wins. At equal
// distance the later entry replaces the earlier. Without an asker, or with nothing in range, the
// result is null.
Transform* GameplayMgr::Scan(const Transform* trTarget, float radius, const SearchRules& rules) const {
    if (!trTarget) return nullptr;
    Vector2 from = trTarget->position();
    float askerFacing = trTarget->localScale().x;
    float r = radius;
    Transform* best = nullptr;
    for (const auto& entry : livingObjects) {
        GameObject* g = entry.Get();
        if (!Exists(g)) continue;
        if (g == rules.excludeObj) continue;
        if (rules.excludeLayer >= 0 && g->layer() == rules.excludeLayer) continue;
        if (rules.humansOnly && !g->GetComponent<IHumanController>()) continue;
        Vector2 at = g->transform()->position();
        float d = Vector2::Distance(from, at);
        if (d > r) continue;
        auto* live = g->GetComponent<ILiveObject>();
        if (rules.alive && (!live || live->IsDied())) continue;
        // When the asker has a team, its own side is skipped, and so is an object without
        // ILiveObject, which has no team to compare.
        if (rules.useTeam && rules.team != TeamLivingType::None && (!live || live->GetTeamType() == rules.team))
            continue;
        // The sign of the asker's x scale is the way it faces. At scale -1 a target 3 units to the
        // left gives -3 times -1, so 3, and passes; one to the right gives -3. The same x gives 0
        // and isn't in front.
        if (rules.front && !((at.x - from.x) * askerFacing > 0)) continue;
        best = g->transform();
        r = d;
    }
    return best;
}

Transform* GameplayMgr::FindNearestLiveObject(const Transform* trTarget, float radius, const GameObject* excludeObj,
                                              bool isLiving, bool isFront) const {
    return Scan(trTarget, radius, {.excludeObj = excludeObj, .alive = isLiving, .front = isFront});
}

Transform* GameplayMgr::FindNearestLiveObject(const Transform* trTarget, float radius, int excludeLayer, bool isLiving,
                                              bool isFront) const {
    return Scan(trTarget, radius, {.excludeLayer = excludeLayer, .alive = isLiving, .front = isFront});
}

Transform* GameplayMgr::FindNearestLiveObject(const Transform* trTarget, float radius, const GameObject* excludeObj,
                                              TeamLivingType originTeam, bool isLiving) const {
    return Scan(trTarget, radius, {.excludeObj = excludeObj, .alive = isLiving, .useTeam = true, .team = originTeam});
}

Transform* GameplayMgr::FindNearestHumanLive(const Transform* trTarget, float radius, const GameObject* excludeObj,
                                             TeamLivingType originTeam) const {
    return Scan(trTarget, radius,
                {.excludeObj = excludeObj, .humansOnly = true, .alive = true, .useTeam = true, .team = originTeam});
}

Transform* GameplayMgr::FindNearestHuman(const Transform* trTarget, float radius) const {
    // A dead human is only the second choice: even a nearer one is passed over while a living one
    // is within the radius.
    Transform* alive = Scan(trTarget, radius, {.humansOnly = true, .alive = true});
    return alive ? alive : Scan(trTarget, radius, {.humansOnly = true});
}

// ---------------------------------------------------------------------------------------------
// Choosing and spawning items.

namespace {
bool Contains(const std::vector<ObjectID>& list, ObjectID id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

float SpawnRotation(ObjectID id) {
    GameMgr* game = GameMgr::instance;
    const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(id) : nullptr;
    // An item without a row is spawned unrotated.
    return row ? row->rotationSpawnZ : 0;
}

bool Inside(Vector2 p, uint32_t mask) { return Physics2D::OverlapPoint(p, mask) != nullptr; }
}  // namespace

void GameplayMgr::ClickItem(CategoryItemType category, ObjectID id) { ClickItem(category, id, nullptr); }

// A choice is either an item, with mob data for a user-made one, or a saved group. This method and
// ClickSaveItem each clear what the other sets, because SpawnItemAtPos lets a saved group go
// before an item.
void GameplayMgr::ClickItem(CategoryItemType category, ObjectID id, std::shared_ptr<DataMobFile> dataMob) {
    categorySelected = category;
    itemSelected = id;
    mobFileSelected = std::move(dataMob);
    saveFileIdSelected.reset();
}

void GameplayMgr::ClickSaveItem(const std::string& id) {
    categorySelected = CategoryItemType::Living;
    itemSelected = ObjectID::None;
    mobFileSelected.reset();
    saveFileIdSelected = id;
}

// Turns the exception for an id without a template entry into null, so callers have one test for
// both an unknown and an unbuilt item.
std::shared_ptr<const Template> GameplayMgr::ItemTemplate(ObjectID id) const {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->prefabMgr) return nullptr;
    try {
        // A template that is not built yet is reported by the registry, once.
        return game->prefabMgr->GetPrefab(PrefabKey(id));
    } catch (const std::invalid_argument&) {
        Log::Warning("GameplayMgr: " + EnumName(id) + " is not an item with a template");
        return nullptr;
    }
}

void GameplayMgr::SpawnItemAtPos(Vector2 p) {
    // Powers and tools are chosen like items but not dropped: a power is placed by
    // SpawnPowerItemAtPos, and a tool is used by MakeConnection2Object.
    if (categorySelected == CategoryItemType::Power || categorySelected == CategoryItemType::Tool) return;
    if (itemSelected == ObjectID::None && !saveFileIdSelected) return;
    IUIGameplay& ui = IUIGameplay::Current();
    if (ui.IsShowingMenuAction()) return;
    // From here the tap counts as one on the field, so the old selection goes even if the place
    // turns out to be blocked.
    ClearMultilSelected();
    // Ground blocks a drop except where it overlaps water.
    if (Inside(p, LayermaskConfig::maskGround) && !Inside(p, LayermaskConfig::maskWater)) return;
    if (Inside(p, LayermaskConfig::maskCanSelect)) return;
    // An item that is not built yet is refused before the puff and the event claim a drop.
    if (!saveFileIdSelected && !ItemTemplate(itemSelected)) return;
    GameMgr* game = GameMgr::instance;
    if (auto effect = game ? game->prefabMgr->GetPrefab(PrefabName::EffectSpawnItem) : nullptr)
        SimplePool::Spawn(effect, Vector3{p.x, p.y, 0}, 0);
    // The saved group is placed by the map manager, so neither the drop event nor the first-use
    // pages below apply to it.
    if (saveFileIdSelected) {
        if (game && game->saveLoadMapMgr) game->saveLoadMapMgr->SpawnGroupSaveAtPos(*saveFileIdSelected, p);
        return;
    }
    AnalyticsLogMgr::FireBaseLogEvent("DropItem", {{"ItemId", EnumName(itemSelected)}});
    bool living = Contains(GameConfig::itemsLiving, itemSelected);
    bool made = living ? SpawnLiving(p) : SpawnOther(p);
    if (made) ShowFirstUseTutorial(living);
}

bool GameplayMgr::SpawnLiving(Vector2 p) {
    // A creature is refused too when no layer is free, although only humans use layers up.
    std::optional<int> layer = FirstFreeHumanLayer();
    if (!layer) {
        if (GameMgr* game = GameMgr::instance; game && game->popupMgr)
            game->popupMgr->ShowPopupText("Limit Human", CanvasType::CanvasPopupGeneral);
        return true;  // the first-use pages still follow a refused human
    }
    auto prefab = ItemTemplate(itemSelected);
    GameObject* obj =
        prefab ? Instantiator::Instantiate(*prefab, Vector3{p.x, p.y, 0}, SpawnRotation(itemSelected)) : nullptr;
    if (!obj) return false;
    auto* live = obj->GetComponent<ILiveObject>();
    if (live) live->SetInitLayer(*layer);
    // The flip comes before EndDrag, so the object already faces its final way when the drag ends.
    if (obj->GetComponent<IGeneralObject>() && IUIGameplay::Current().IsFlipSelectedItem())
        if (auto* action = obj->GetComponent<IBaseActionObject>()) action->Flip();
    if (live) live->EndDrag();
    // Only a human keeps the layer; a creature shares it with the next human.
    int taken = -1;
    if (Contains(GameConfig::humansId, itemSelected))
        if (std::optional<int> t = TakeHumanLayer()) taken = *t;
    livingObjects.push_back(obj);
    AddObjectToList(obj, PrefabKey(itemSelected), taken);
    // Comes last, when the object has its layer and its registry entry.
    if (auto* mob = obj->GetComponent<IApplyMobData>(); mob && mobFileSelected) mob->ApplyMobData(*mobFileSelected);
    return true;
}

bool GameplayMgr::SpawnOther(Vector2 p) {
    auto prefab = ItemTemplate(itemSelected);
    GameObject* obj =
        prefab ? Instantiator::Instantiate(*prefab, Vector3{p.x, p.y, 0}, SpawnRotation(itemSelected)) : nullptr;
    if (!obj) return false;
    bool flip = IUIGameplay::Current().IsFlipSelectedItem();
    if (auto* general = obj->GetComponent<IGeneralObject>()) {
        if (flip)
            if (auto* action = obj->GetComponent<IBaseActionObject>()) action->Flip();
        general->EndDrag();
    }
    if (auto* clothes = obj->GetComponent<IBaseClothes>()) {
        clothes->SetIdObject(itemSelected);
        if (flip) {
            Vector3 scale = obj->transform()->localScale();
            // The absolute value makes x negative whatever it was: 2 and -2 both become -2, so
            // clothes that Flip has already mirrored are not turned back.
            obj->transform()->SetLocalScale({-std::fabs(scale.x), scale.y, scale.z});
        }
    }
    AddObjectToList(obj, PrefabKey(itemSelected));
    if (auto* mob = obj->GetComponent<IApplyMobData>(); mob && mobFileSelected) mob->ApplyMobData(*mobFileSelected);
    return true;
}

void GameplayMgr::ShowFirstUseTutorial(bool living) {
    auto unseen = [](TutorialType t) { return !PrefsMgr::IsShowTutType(t); };
    // The chain picks one page at most per drop, and a page already seen lets the next test have
    // its turn. The new object is already in the lists, and the counts must match exactly: the
    // auto-attack page can come with two living objects, but not with three.
    std::optional<TutorialType> page;
    if (living) {
        if (unseen(TutorialType::ShowMenuAction)) page = TutorialType::ShowMenuAction;
        else if (unseen(TutorialType::HumanAutoAttack) && livingObjects.size() == 2)
            page = TutorialType::HumanAutoAttack;
        else if (unseen(TutorialType::UsePower) && CountObjectInMap(ObjectID::PlasticMan) == 2)
            page = TutorialType::UsePower;
    } else {
        GameMgr* game = GameMgr::instance;
        CategoryItemType c =
            game && game->gameDataMgr ? game->gameDataMgr->GetCategoryWeapon(itemSelected) : CategoryItemType::FireArm;
        using C = CategoryItemType;
        using T = TutorialType;
        if (unseen(T::HoldAndUseMiniBar) && c == C::FireArm) page = T::HoldAndUseMiniBar;
        else if (unseen(T::HumanHoldWeapon) && c == C::Stabbing) page = T::HumanHoldWeapon;
        else if (unseen(T::MultilSelect) && c == C::Explosive) page = T::MultilSelect;
        else if (unseen(T::UseConnectTool) && c == C::Material) page = T::UseConnectTool;
        else if (unseen(T::ResizeObject) && c == C::Material && CountObjectInmapOfCategory(C::Material) == 3)
            page = T::ResizeObject;
        else if (unseen(T::ActiveSyringe) && c == C::Chemical) page = T::ActiveSyringe;
        else if (unseen(T::WearClothes) && c == C::Clothes) page = T::WearClothes;
        else if (unseen(T::UseYonduArrow) && itemSelected == ObjectID::YonduArrow) page = T::UseYonduArrow;
    }
    if (page) IUIGameplay::Current().ShowTutorialPage(*page);
}

void GameplayMgr::SpawnPowerItemAtPos(Vector2 p) {
    auto prefab = ItemTemplate(itemSelected);
    if (!prefab) return;
    // A power isn't entered in allObjects, so undo and the counts pass it by, and this reference
    // is what DespawnPowerItem works with.
    itemPowerTemp = SimplePool::Spawn(prefab, Vector3{p.x, p.y, 0}, SpawnRotation(itemSelected));
}

void GameplayMgr::DespawnPowerItem() {
    GameObject* power = itemPowerTemp.Get();
    if (!Exists(power) || !power->activeSelf()) return;
    // Only Fire and Pull go back to the pool here; for other powers just the reference is dropped
    // and the object is left alone. The test reads itemSelected, so this has to run before another
    // item is chosen.
    if (itemSelected == ObjectID::Fire || itemSelected == ObjectID::Pull) SimplePool::Despawn(power);
    itemPowerTemp = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Linking objects with connection tools.

namespace {
Vector2 LocalPoint(GameObject* g, Vector2 world) {
    // Joint anchors are given in their object's own space. For an unrotated object at (5, 0) with
    // scale 1, the world point (7, 1) becomes (2, 1).
    return g->transform()->InverseTransformPoint({world.x, world.y, 0});
}

void HideHighLightOf(GameObject* g) {
    if (auto* general = GameplayMgr::Exists(g) ? g->GetComponent<IGeneralObject>() : nullptr) general->HideHighLight();
}
}  // namespace

// Turns a finished drag into a link: a joint on the first object, tied to a second object or to a
// fixed point, and a pooled tool object that draws it. The hits, the distance and the template are
// checked before the joint is added, so a refusal leaves no joint without its picture.
void GameplayMgr::MakeConnection2Object(const CastHit& hitResult, const CastHit& hitTargetConnect,
                                        Vector2 worldTouchPos) {
    // Over the object it started on, through any of its colliders, there is nothing to tie to.
    if (!hitResult || (hitTargetConnect && hitTargetConnect.object() == hitResult.object())) return;
    Vector2 a = hitResult.point;
    const ToolConnectJoint::ToolJoint* toolJoint = ToolConnectJoint::Find(itemSelected);
    // A drag of exactly the minimum distance is still too short and makes no link.
    if (!toolJoint || Vector2::Distance(a, worldTouchPos) <= GameConfig::MinDistanceConnectTool) return;
    GameMgr* game = GameMgr::instance;
    std::shared_ptr<const Template> prefab;
    if (game)
        prefab = toolJoint->ownTemplate ? ItemTemplate(itemSelected) : game->prefabMgr->GetPrefab(toolJoint->prefab);
    if (!prefab) return;  // the tool's template is not built: no joint without its link
    GameObject* first = hitResult.object();
    Joint2D* joint = ToolConnectJoint::Add(*toolJoint, first, LocalPoint(first, a));
    if (!joint) {
        Log::Warning("GameplayMgr: " + first->name + " has no body to link");
        return;
    }
    GameObject* second = hitTargetConnect.object();
    GameObject* tool = SimplePool::Spawn(prefab, Vector3{0, 0, 0}, 0);
    IToolConnect* connect = tool ? tool->GetComponent<IToolConnect>() : nullptr;
    if (second) {
        HideHighLightOf(second);
        joint->SetConnectedBody(second->GetComponent<Rigidbody2D>());
        Vector2 connected = LocalPoint(second, hitTargetConnect.point);
        joint->SetConnectedAnchor(connected);
        if (connect)
            connect->MakeConnection(joint, first->transform(), second->transform(), joint->anchor(), connected);
    } else {
        joint->SetConnectedBody(nullptr);
        // With no connected body the anchor is read as a world point, so the touch position goes
        // in unconverted and the first object is tied to that spot.
        joint->SetConnectedAnchor(worldTouchPos);
        if (connect)
            connect->MakeConnection(joint, first->transform(), Vector3{worldTouchPos.x, worldTouchPos.y, 0},
                                    joint->anchor());
    }
    if (tool && !connect) Log::Warning("GameplayMgr: the template of " + EnumName(itemSelected) + " draws no link");
    ToolConnectJoint::FinishBreakLimits(*toolJoint, joint);
    // The drawn link is registered like an item, so undo and clearing reach it.
    if (tool) AddObjectToList(tool, PrefabKey(itemSelected));
}

// For callers that already have the tool object and the anchors. Both anchors are local to their
// objects, while fixedPosConnect is a world point used when there is no target. Unlike the version
// for a drag, it neither tests the distance nor spawns or registers the tool.
void GameplayMgr::MakeConnection2Object(ObjectID idTool, GameObject* toolObject, Transform* trRoot, Transform* trTarget,
                                        Vector2 anchorPos, Vector2 connectAnchorPos, Vector2 fixedPosConnect) {
    const ToolConnectJoint::ToolJoint* toolJoint = ToolConnectJoint::Find(idTool);
    if (!toolJoint || !trRoot) return;
    Joint2D* joint = ToolConnectJoint::Add(*toolJoint, trRoot->gameObject(), anchorPos);
    if (!joint) {
        Log::Warning("GameplayMgr: " + trRoot->gameObject()->name + " has no body to link");
        return;
    }
    IToolConnect* connect = toolObject ? toolObject->GetComponent<IToolConnect>() : nullptr;
    if (trTarget) {
        HideHighLightOf(trTarget->gameObject());
        joint->SetConnectedBody(trTarget->gameObject()->GetComponent<Rigidbody2D>());
        joint->SetConnectedAnchor(connectAnchorPos);
        if (connect) connect->MakeConnection(joint, trRoot, trTarget, anchorPos, connectAnchorPos);
    } else {
        joint->SetConnectedBody(nullptr);
        joint->SetConnectedAnchor(fixedPosConnect);
        if (connect)
            connect->MakeConnection(joint, trRoot, Vector3{fixedPosConnect.x, fixedPosConnect.y, 0}, anchorPos);
    }
    ToolConnectJoint::FinishBreakLimits(*toolJoint, joint);
}

// ---------------------------------------------------------------------------------------------
// Selection and the action menus.

void GameplayMgr::ShowMenuActionSingleObject() {
    GameObject* selected = objectSelected.Get();
    auto* general = Exists(selected) ? selected->GetComponent<IGeneralObject>() : nullptr;
    if (!general) return;
    // Done before the category test, so a power or a tool is lit as well, though it opens no menu.
    general->ShowHighLight(GameConfig::ColorHighlightYellow);
    CategoryItemType category = general->GetCategoryItem();
    if (category == CategoryItemType::Power || category == CategoryItemType::Tool) return;
    IUIGameplay& ui = IUIGameplay::Current();
    ui.ShowMenuAction(category);
    ui.SetActiveButtonSave(false);
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) game->gameEvents->onHideRangeAttack.Invoke();
    if (category == CategoryItemType::Living)
        if (auto* action = selected->GetComponent<IBaseActionObject>()) action->CheckAutoAttack();
}

void GameplayMgr::ShowMenuActionMultilObject() {
    if (multilObjectSelected.empty()) return;
    const auto& priority = GameConfig::PriorityMenuActionCategory;
    CategoryItemType c = CategoryItemType::Material;
    bool anyMenu = false;
    for (const auto& s : multilObjectSelected) {
        GameObject* g = s.Get();
        auto* general = Exists(g) ? g->GetComponent<IGeneralObject>() : nullptr;
        if (!general) continue;
        CategoryItemType category = general->GetCategoryItem();
        auto mine = priority.find(category);
        if (mine == priority.end()) continue;  // powers and tools have no menu
        anyMenu = true;
        // One menu serves the whole selection, chosen by the highest priority. If Material had 1
        // and Living 3, a crate, a man and another crate would end with the Living menu and the
        // man as objectSelected. On a tie the later object replaces the earlier.
        if (mine->second >= priority.at(c)) {
            objectSelected = g;
            c = category;
        }
        if (category == CategoryItemType::Living)
            if (auto* action = g->GetComponent<IBaseActionObject>()) action->CheckAutoAttack();
    }
    // With nothing that has a menu left (all gone, or only tools and powers), a menu would act on
    // an objectSelected from before, outside the selection: none opens, as for a single tool.
    if (!anyMenu) return;
    IUIGameplay& ui = IUIGameplay::Current();
    ui.ShowMenuAction(c);
    ui.SetActiveButtonSave(multilObjectSelected.size() > 1);
}

void GameplayMgr::DoubleClickInSpace() {
    ClearMultilSelected();
    IUIGameplay& ui = IUIGameplay::Current();
    ui.HideAllMenuControll();
    ui.HideMenuActionAndMenuItem();
    // Comes last, because the hiding calls before it would otherwise close the item menu again.
    ui.ForceShowMenuItem();
}

// Counts bodies, not parts: a head and an arm of the same human give 1. With exactly one human it
// also changes objectSelected to the whole body, so a menu opened next acts on that and not on a
// part.
int GameplayMgr::GetTotalHumanSelected() {
    std::vector<GameObject*> humans;
    for (const auto& s : multilObjectSelected) {
        GameObject* g = s.Get();
        if (!Exists(g) || !g->GetComponent<IBodyPartController>()) continue;
        auto* part = g->GetComponent<IPartOfBigObject>();
        GameObject* whole = part ? part->GetParentObject() : nullptr;
        if (whole && std::find(humans.begin(), humans.end(), whole) == humans.end()) humans.push_back(whole);
    }
    if (humans.size() == 1) objectSelected = humans.front();
    return static_cast<int>(humans.size());
}

void GameplayMgr::AutoAttackAll(bool isActive) {
    // Reaches every living object on the map, selected or not, apart from those being destroyed.
    for (const auto& l : livingObjects) {
        GameObject* g = l.Get();
        if (!Exists(g) || !g->GetComponent<IGeneralObject>()) continue;
        if (auto* action = g->GetComponent<IBaseActionObject>()) action->AutoAttack(isActive);
    }
}

}  // namespace Tumbleworks
