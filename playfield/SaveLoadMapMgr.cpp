/*
 * Saves the selected objects as a group file with a thumbnail and builds such a group again at a
 * given point. Saving runs PlanSave, which picks members and a bounding box, then MakeGroup, which
 * turns them into records, and at the end of the frame WriteGroup reads the capture camera's
 * picture and writes both files. Dropping checks the id, the file and the templates first, then
 * Build makes the members under a temporary container; an exception there leads to Rollback.
 * container_ is set just for the length of a drop, and FindObjectInGroup depends on it.
 */
#include "playfield/SaveLoadMapMgr.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/FileUltil.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IBaseClothes.h"
#include "playfield/IPartOfBigObject.h"
#include "playfield/ISaveChildObject.h"
#include "playfield/ISaveLoadObject.h"
#include "playfield/IToolConnect.h"
#include "playfield/SaveGroupFile.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// A box from (0, 0) to (2, 2) given the corners (-1, 1) and (1, 3) becomes (-1, 0) to (2, 3).
void Encapsulate(Rect& box, Vector2 lo, Vector2 hi) {
    Vector2 a{std::min(box.x, lo.x), std::min(box.y, lo.y)};
    Vector2 b{std::max(box.Max().x, hi.x), std::max(box.Max().y, hi.y)};
    box = Rect::MinMax(a, b);
}

/// The object's sprites (it and its active descendants), then its position.
void Grow(Rect& box, const GameObject& g) {
    for (SpriteRenderer* r : g.GetComponentsInChildren<SpriteRenderer>()) {
        Rect b = r->bounds();
        Encapsulate(box, b.Min(), b.Max());
    }
    // The position counts as well, so an object without a sprite still widens the box.
    Vector2 at = g.transform()->position();
    Encapsulate(box, at, at);
}

/// Members get their names back however the records were made.
struct NameRestore {
    std::vector<std::pair<Ref<GameObject>, std::string>> names;
    // Runs on a normal return and also when making a record throws; objects destroyed meanwhile
    // are skipped.
    ~NameRestore() {
        for (auto& [obj, name] : names)
            if (GameObject* g = obj.Get()) g->name = name;
    }
};

/// The capture camera goes off when the last holder lets go: after the write, or when the
/// routine that holds it is ended without running.
struct CaptureCameraOff {
    Ref<Camera> camera;
    explicit CaptureCameraOff(Camera* c) : camera(c) {}
    ~CaptureCameraOff() { Off(); }
    void Off() {
        if (Camera* c = camera.Get()) c->SetEnabled(false);
    }
};

// No key comes back for an unknown objectType or for an id that is not a name of its enumeration.
std::optional<PrefabKey> KeyOf(const ModelObjectData& r) {
    if (r.objectType == ModelObjectData::kTypeObjectID)
        if (auto v = ParseEnumIgnoreCase<ObjectID>(r.id)) return PrefabKey(*v);
    if (r.objectType == ModelObjectData::kTypePrefabName)
        if (auto v = ParseEnumIgnoreCase<PrefabName>(r.id)) return PrefabKey(*v);
    return std::nullopt;
}

// The states are replayed as the calls that switch them on; values outside the cases are ignored
// rather than refused.
void Replay(IBaseActionObject& actions, ActionObjectType state) {
    switch (state) {
        case ActionObjectType::Active:
            actions.Active();
            break;
        case ActionObjectType::AutoAttack:
            actions.AutoAttack(true);
            break;
        case ActionObjectType::AutoAim:
            actions.AutoAim(true, SaveLoadMapMgr::kReplayAimRange, SaveLoadMapMgr::kReplayAimOffset);
            break;
        case ActionObjectType::Freeze:
            actions.Pin(true);
            break;
        case ActionObjectType::Walk:
            actions.RunAnimWalk(true);
            break;
        case ActionObjectType::Sit:
            actions.RunAnimSit(true);
            break;
        default:
            // Gravity, size and facing come back through the body values, scale and rotation.
            break;
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Saving.

SaveLoadMapMgr::SavePlan SaveLoadMapMgr::PlanSave(const std::vector<Ref<GameObject>>& selection) const {
    // Two passes: the first settles the members and the box from the selection, the second adds
    // tools and clothes that lie in the finished box. Without a play field or an existing selected
    // object the plan comes back without members.
    SavePlan plan;
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) return plan;
    bool started = false;
    // Two selected parts of one whole lead to the same member, which must be saved once.
    auto add = [&plan](GameObject* g) {
        if (std::find(plan.members.begin(), plan.members.end(), g) == plan.members.end()) plan.members.push_back(g);
    };
    for (const auto& s : selection) {
        GameObject* g = s.Get();
        if (!GameplayMgr::Exists(g)) continue;
        // The box starts around the first existing object. Starting from an empty box at the
        // origin would stretch it from there to the group.
        if (!started) {
            Vector2 at = g->transform()->position();
            plan.bounds = {at.x - kBoundsStartSize / 2, at.y - kBoundsStartSize / 2, kBoundsStartSize,
                           kBoundsStartSize};
            started = true;
        }
        Grow(plan.bounds, *g);
        GameObject* member = nullptr;
        // Registered objects are saved as themselves; a part that is not registered is saved
        // through its whole, if that is.
        if (field->FindEntry(g)) {
            member = g;
        } else if (auto* part = g->GetComponent<IPartOfBigObject>()) {
            GameObject* whole = part->GetParentObject();
            if (GameplayMgr::Exists(whole) && field->FindEntry(whole)) member = whole;
        }
        if (!member) continue;
        // A part saved as its whole: the box covers the whole, so the thumbnail shows what is saved.
        if (member != g) Grow(plan.bounds, *member);
        add(member);
    }
    if (!started) return plan;
    // Neither kind has to be selected, and the box does not grow for them, so which ones join does
    // not depend on the order of allObjects.
    for (const auto& e : field->allObjects) {
        GameObject* g = e.object.Get();
        if (!GameplayMgr::Exists(g)) continue;
        auto* tool = g->GetComponent<IToolConnect>();
        auto* clothes = g->GetComponent<IBaseClothes>();
        if ((tool && tool->IsInsideRange(plan.bounds)) || (clothes && clothes->IsInRange(plan.bounds, 0))) add(g);
    }
    return plan;
}

ModelGroupObjectData SaveLoadMapMgr::MakeGroup(const std::string& groupName, const SavePlan& plan) const {
    ModelGroupObjectData group;
    group.name = groupName;
    GameplayMgr* field = GameplayMgr::Current();
    // Declared before the names change, so its destructor gives the old names back once the
    // records exist.
    NameRestore restore;
    int counter = kMemberCounterStart;
    // Every member has its saved name before any record is made, so name paths in extra values
    // name the other members as saved.
    for (GameObject* m : plan.members) {
        // The old name is stored before it is overwritten; the first member becomes
        // kMemberCounterStart + 1, as the counter is raised before use.
        restore.names.emplace_back(m, m->name);
        m->name = std::to_string(++counter);
    }
    Vector2 c = plan.bounds.Center();
    Vector3 centre{c.x, c.y, 0};
    for (GameObject* m : plan.members) {
        const GameplayMgr::RegistryEntry* entry = field ? field->FindEntry(m) : nullptr;
        ModelObjectData record(m->transform(), entry ? entry->id : std::nullopt, centre);
        // Children are stored in transform order without a key, because Build finds them again by
        // index alone. Their reference point is zero instead of the group's centre.
        if (m->GetComponent<ISaveChildObject>())
            for (int k = 0; k < m->transform()->childCount(); ++k)
                record.childObjects.emplace_back(m->transform()->GetChild(k), std::nullopt, Vector3{});
        group.objects.push_back(std::move(record));
    }
    return group;
}

SaveLoadMapMgr::SaveResult SaveLoadMapMgr::SaveGroupObjects(const std::string& groupName,
                                                            std::function<void()> onSaved) {
    // The checks of this method come first, so a save refused by them changes neither the camera
    // nor the selection.
    std::optional<std::string> fileId = SaveGroupFile::MakeFileId(groupName);
    if (!fileId) {
        Log::Warning("SaveLoadMapMgr: the name \"" + groupName + "\" leaves no file name");
        Toast(kToastNoName);
        return SaveResult::NoName;
    }
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) return SaveResult::NothingToSave;
    SavePlan plan = PlanSave(field->multilObjectSelected);
    if (plan.members.empty()) return SaveResult::NothingToSave;
    Camera* capture = gameMgr ? gameMgr->captureCamera.Get() : nullptr;
    if (!capture || !capture->targetTexture) {
        Log::Error("SaveLoadMapMgr: the scene has no capture camera with a target texture");
        Toast(kToastSaveFailed);
        return SaveResult::NoCapture;
    }

    // The plan holds plain pointers, so the records are made from it right away; the delayed write
    // then works on the records and no longer touches the objects.
    ModelGroupObjectData group = MakeGroup(groupName, plan);
    Vector2 c = plan.bounds.Center();
    capture->transform()->SetPosition({c.x, c.y, kCaptureDepth});
    // Half the longer side: a box of 6 by 4 gives 3, which on a square target covers the full
    // width and leaves room above and below.
    capture->orthographicSize = std::max(plan.bounds.width, plan.bounds.height) / 2;
    capture->SetEnabled(true);
    field->ClearMultilSelected();
    WriteGroup(std::move(group), *fileId, onSaved);
    // The files are not written yet. Later failures reach the player as a toast, not through this
    // result.
    return SaveResult::Saving;
}

void SaveLoadMapMgr::WriteGroup(ModelGroupObjectData group, const std::string& fileId,
                                const std::function<void()>& onSaved) {
    auto off = std::make_shared<CaptureCameraOff>(gameMgr->captureCamera.Get());
    // The camera was switched on in this frame, so its picture is read at the end of it. The
    // routine owns the group, the id and onSaved because they must outlive this call.
    gameMgr->WaitEndOfFrame([this, off, group = std::move(group), fileId, onSaved]() mutable {
        Camera* capture = off->camera.Get();
        std::shared_ptr<Texture> shot =
            capture && capture->targetTexture ? UltilsFuntion::ToTexture2D(*capture->targetTexture) : nullptr;
        off->Off();
        if (shot) group.iconTextureData = PngCodec::Encode(*shot);
        // A missing camera or picture ends here, before a file is touched.
        if (group.iconTextureData.empty()) {
            Log::Error("SaveLoadMapMgr: no thumbnail for the group \"" + fileId + "\"");
            Toast(kToastSaveFailed);
            return;
        }
        // Nothing is written that the reader would refuse.
        const std::string text = SaveGroupFile::Write(group);
        // Validate limits the parts, the size test the whole text; a group can pass the first and
        // still be too long as JSON.
        if (RecordStatus s = SaveGroupFile::Validate(group); !s || text.size() > SaveGroupFile::kMaxFileBytes) {
            Log::Error("SaveLoadMapMgr: the group \"" + fileId +
                       "\" is beyond what a group file may hold: " + (s ? std::string("too large") : s.error));
            Toast(kToastSaveFailed);
            return;
        }
        const std::string groupPath = SaveGroupFile::GroupPath(fileId);
        const std::string thumbnailPath = SaveGroupFile::ThumbnailPath(fileId);
        // Asked before writing, for the failure case below: a thumbnail that belongs to no record
        // is deleted again, while one beside an older record stays, since that record remains.
        bool hadGroup = FileUltil::IsFileExists(groupPath);
        // The thumbnail first, the record last: the record's arrival is the commit, so a kill in
        // between leaves at most a thumbnail without a record, which the listing clears away.
        // FileUltil logs what failed; the player hears of it here.
        if (!FileUltil::WriteFile(thumbnailPath, group.iconTextureData, true)) {
            Toast(kToastSaveFailed);
            return;
        }
        if (!FileUltil::WriteFile(groupPath, text, true)) {
            if (!hadGroup) FileUltil::DeleteFile(thumbnailPath);
            Toast(kToastSaveFailed);
            return;
        }
        // onSaved runs ahead of onAddSaveFile, so when a group is replaced the removal of its old
        // entry is announced before the new one.
        if (onSaved) onSaved();
        if (gameMgr->gameEvents) gameMgr->gameEvents->onAddSaveFile.Invoke(fileId, group.name);
    });
}

// ---------------------------------------------------------------------------------------------
// Dropping.

Transform* SaveLoadMapMgr::containTemp() const {
    GameObject* c = container_.Get();
    return c ? c->transform() : nullptr;
}

// Resolves a path among the members of the drop in progress; outside a drop there is no container
// and the answer is null.
GameObject* SaveLoadMapMgr::FindObjectInGroup(std::string_view path) const {
    Transform* container = containTemp();
    GameplayMgr* field = GameplayMgr::Current();
    return container && field ? field->GetObjectInMap(path, container) : nullptr;
}

SaveLoadMapMgr::DropResult SaveLoadMapMgr::SpawnGroupSaveAtPos(const std::string& id, Vector2 posSpawn) {
    // Ids come from the folder's listing or the store; one that is not a plain name goes nowhere.
    // The listing's own rule, so a group the screen lists can always be dropped.
    if (!SaveGroupFile::IsSavedGroupId(id)) {
        Refuse(id, "not a saved-group file id");
        return DropResult::Refused;
    }
    const std::string path = SaveGroupFile::GroupPath(id);
    // A tile whose file went away since the listing: the player hears why nothing came.
    if (!FileUltil::IsFileExists(path)) {
        Refuse(id, "the file is gone");
        return DropResult::NoFile;
    }
    std::optional<std::string> text = FileUltil::ReadFile(path, SaveGroupFile::kMaxFileBytes);
    if (!text) {
        Refuse(id, "unreadable or too large");
        return DropResult::Refused;
    }
    if (text->empty()) {
        Refuse(id, "the file is empty");
        return DropResult::NoFile;
    }
    ModelGroupObjectData group;
    if (RecordStatus s = SaveGroupFile::Read(*text, group); !s) {
        Refuse(id, s.error);
        return DropResult::Refused;
    }
    // Every id must name something that can be built before anything is.
    for (size_t i = 0; i < group.objects.size(); ++i) {
        const ModelObjectData& r = group.objects[i];
        if (r.id.empty()) continue;
        std::optional<PrefabKey> key = KeyOf(r);
        if (!key) continue;  // a record of another kind builds nothing
        std::shared_ptr<const Template> prefab;
        // A lookup that throws invalid_argument is treated like one that returns null; other
        // exceptions pass through to the caller.
        try {
            prefab = gameMgr->prefabMgr->GetPrefab(*key);
        } catch (const std::invalid_argument&) {
        }
        if (!prefab) {
            Refuse(id, "objects[" + std::to_string(i) + "]: " + r.id + " has no template");
            return DropResult::Refused;
        }
    }

    GameplayMgr* field = GameplayMgr::Current();
    if (!field) {
        Refuse(id, "no play field");
        return DropResult::Failed;
    }
    std::vector<Ref<GameObject>> built;
    const std::vector<int> freeLayers = field->layerHumanAvailables;
    // Set before Build, which parents the members to it and resolves their name paths through it.
    container_ = GameObject::Create(kContainerName);
    try {
        Build(group, posSpawn, built);
    } catch (const std::exception& e) {
        Log::Error(std::string("catch spawn group: ") + e.what());
        Rollback(built);
        field->layerHumanAvailables = freeLayers;  // in their order, as before the drop
        Toast(kToastLoadRefused);
        return DropResult::Failed;
    }
    Transform* container = containTemp();
    // Members leave the container before it is destroyed, or they would go with it. One that has
    // been given another parent during Build is left where it is.
    for (auto& b : built)
        if (GameObject* g = b.Get(); g && g->transform()->parent() == container)
            g->transform()->SetParent(nullptr, true);
    Engine::Get().Destroy(container_.Get());
    container_ = nullptr;
    Log::Info("spawn group success");
    return DropResult::Dropped;
}

void SaveLoadMapMgr::Build(const ModelGroupObjectData& group, Vector2 posSpawn, std::vector<Ref<GameObject>>& built) {
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) throw std::runtime_error("no play field");
    Transform* container = containTemp();
    // Runs parallel to group.objects: a skipped record leaves a null slot, so the second pass
    // still pairs object and record by index.
    std::vector<Ref<GameObject>> slots(group.objects.size());

    // First pass: every member exists before any is given its extra values.
    for (size_t i = 0; i < group.objects.size(); ++i) {
        const ModelObjectData& r = group.objects[i];
        if (r.id.empty()) continue;
        GameObject* obj = nullptr;
        if (r.objectType == ModelObjectData::kTypeObjectID) {
            obj = field->SpawnItemAtPos(r, posSpawn);
            built.emplace_back(obj);
        } else if (r.objectType == ModelObjectData::kTypePrefabName) {
            PrefabName name = UltilsFuntion::ParseEnum<PrefabName>(r.id);
            obj = SimplePool::Spawn(gameMgr->prefabMgr->GetPrefab(name), Vector3{0, 0, 0}, 0);
            if (!obj) throw std::runtime_error(r.id + " could not be made");
            // Noted before a later step can throw, so Rollback finds the object.
            built.emplace_back(obj);
            obj->name = r.objectName;
            // Offsets are stored from the group's centre: dropped at (5, 2), a member with pos (1,
            // -1) lands at (6, 1).
            obj->transform()->SetLocalPosition({posSpawn.x + r.pos.x, posSpawn.y + r.pos.y, 0});
            obj->transform()->SetLocalEulerAngles(r.rot);
            obj->transform()->SetLocalScale(r.scale);
            field->AddObjectToList(obj, PrefabKey(name));
        } else {
            continue;
        }
        obj->transform()->SetParent(container, true);
        slots[i] = obj;
        if (auto* body = obj->GetComponent<Rigidbody2D>()) {
            body->SetGravityScale(r.gravityScale);
            if (r.mass > 0) body->SetMass(r.mass);
        }
    }

    // Second pass: states, extra values (name paths resolve among this drop's members), children.
    for (size_t i = 0; i < group.objects.size(); ++i) {
        GameObject* obj = slots[i].Get();
        if (!obj) continue;
        const ModelObjectData& r = group.objects[i];
        if (auto* actions = obj->GetComponent<IBaseActionObject>())
            for (ActionObjectType state : r.listActiveActions) Replay(*actions, state);
        if (auto* saver = obj->GetComponent<ISaveLoadObject>()) saver->SetParasObject(r.paras, r);
        Transform* tr = obj->transform();
        // Stops at the shorter of the two, so a template whose number of children differs from the
        // record is still loaded; surplus records and surplus children are passed over.
        for (int k = 0; k < static_cast<int>(r.childObjects.size()) && k < tr->childCount(); ++k) {
            const ModelObjectData& c = r.childObjects[static_cast<size_t>(k)];
            Transform* child = tr->GetChild(k);
            child->SetLocalPosition({c.pos.x, c.pos.y, 0});
            child->SetLocalEulerAngles(c.rot);
            child->SetLocalScale(c.scale);
            if (auto* saver = child->gameObject()->GetComponent<ISaveLoadObject>()) saver->SetParasObject(c.paras, c);
        }
    }
}

void SaveLoadMapMgr::Rollback(std::vector<Ref<GameObject>>& built) {
    GameplayMgr* field = GameplayMgr::Current();
    // Newest first, so objects are undone in reverse order of their making.
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
        GameObject* g = it->Get();
        if (!g) continue;
        if (field) {
            // These three lists let go of the object before it is pooled or destroyed, so none of
            // them keeps a leftover entry.
            field->RemoveObjectToList(g);
            std::erase_if(field->livingObjects, [g](const Ref<GameObject>& r) { return r.Get() == g; });
            std::erase_if(field->multilObjectSelected, [g](const Ref<GameObject>& r) { return r.Get() == g; });
        }
        if (g->GetComponent<SimplePool::PoolMember>()) {
            // Out of the container first, or its end would take the pooled instance with it.
            g->transform()->SetParent(nullptr, true);
            SimplePool::Despawn(g);
        } else if (!g->IsDestroying()) {
            Engine::Get().Destroy(g);
        }
    }
    built.clear();
    // The container goes last, when the pooled members are out of it.
    if (GameObject* c = container_.Get()) Engine::Get().Destroy(c);
    container_ = nullptr;
}

// Used by the drop's checks before an object is built. The reason goes to the log; the player sees
// one fixed text.
void SaveLoadMapMgr::Refuse(const std::string& fileId, const std::string& why) const {
    Log::Warning("SaveLoadMapMgr: saved group \"" + fileId + "\" refused: " + why);
    Toast(kToastLoadRefused);
}

// Without a game manager or popup manager the message is dropped, so error paths can call this
// without checking for either.
void SaveLoadMapMgr::Toast(const char* text) const {
    if (gameMgr && gameMgr->popupMgr) gameMgr->popupMgr->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
}

}  // namespace Tumbleworks
