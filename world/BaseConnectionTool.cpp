/*
 * Holds the state of a joint link between two bodies, or between one body and a fixed world point,
 * and clears it when the tool is disabled. BeginLink records the joint and ends, and the liveness,
 * range and anchor queries read them back. For persistence, SaveLink writes end paths and numbers,
 * ReadSaved checks them and finds the ends again, and Reconnect asks the play field to build the
 * joint anew.
 */
#include "world/BaseConnectionTool.h"

#include <algorithm>
#include <cmath>

#include "framework/SimplePool.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/routine/Routines.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;
using VexaFramework::SimplePool;
using VexaFramework::UltilsFuntion;

namespace Tumbleworks {

bool BaseConnectionTool::Alive(const Transform* t) {
    if (!t) return false;
    const GameObject* g = t->gameObject();
    // An inactive end counts as gone, so deactivating a linked object ends the link just as
    // destroying it does.
    return g && !g->IsDestroying() && g->activeInHierarchy();
}

bool BaseConnectionTool::IsLinkAlive() const {
    const Joint2D* joint = jointConnect.Get();
    if (!joint || joint->IsDestroying() || joint->broken()) return false;
    if (!Alive(trPoint1.Get())) return false;
    return !twoBodies_ || Alive(trPoint2.Get());
}

Vector2 BaseConnectionTool::WorldAnchor1() const {
    const Transform* t = trPoint1.Get();
    if (!t) return {};
    // The anchor is kept in the end's local space, so the world point follows the body's movement,
    // rotation and scale.
    Vector3 w = t->TransformPoint({anchorLocal1_.x, anchorLocal1_.y, 0});
    return {w.x, w.y};
}

Vector2 BaseConnectionTool::WorldAnchor2() const {
    if (!twoBodies_) return fixedPosConnect;
    const Transform* t = trPoint2.Get();
    if (!t) return {};
    Vector3 w = t->TransformPoint({anchorLocal2_.x, anchorLocal2_.y, 0});
    return {w.x, w.y};
}

bool BaseConnectionTool::IsInsideRange(const Rect& rangeBound) const {
    const Transform* end1 = trPoint1.Get();
    if (end1) {
        Vector3 p = end1->position();
        if (UltilsFuntion::IsPosInRange({p.x, p.y}, rangeBound, 0.1f)) return true;
    }
    if (const Transform* end2 = trPoint2.Get()) {
        Vector3 p = end2->position();
        return UltilsFuntion::IsPosInRange({p.x, p.y}, rangeBound, 0.2f);
    }
    // The fixed point is tested only for a one-body link whose end 1 still exists. A two-body link
    // that has lost end 2 gets false here instead of being judged by a point it does not use.
    return !twoBodies_ && end1 && UltilsFuntion::IsPosInRange(fixedPosConnect, rangeBound, 0.2f);
}

void BaseConnectionTool::BeginLink(Joint2D* joint, Transform* end1, Transform* end2) {
    jointConnect = joint;
    trPoint1 = end1;
    trPoint2 = end2;
    // Remembered separately because an empty trPoint2 alone cannot tell a fixed-point link from
    // one whose second body has since been destroyed.
    twoBodies_ = end2 != nullptr;
}

void BaseConnectionTool::RestartRoutine(Routine routine) {
    // The old routine is stopped first so that two of them never drive the same link.
    Routines::Stop(corouUpdate_);
    corouUpdate_ = Routines::Start(this, std::move(routine));
}

void BaseConnectionTool::EndLife() {
    if (GameplayMgr* field = GameplayMgr::Current()) field->RemoveObjectToList(gameObject());
    SimplePool::Despawn(gameObject());
}

void BaseConnectionTool::OnDisable() {
    Routines::Stop(corouUpdate_);
    corouUpdate_ = {};
    // A joint already being destroyed is left alone, so it is not destroyed a second time.
    if (Joint2D* joint = jointConnect.Get(); joint && !joint->IsDestroying()) {
        joint->SetEnabled(false);  // the bodies are free at once, not at the end of the frame
        Engine::Get().Destroy(joint);
    }
    // A pooled tool can be enabled again, so nothing of the last link may remain for the next one
    // to read.
    jointConnect = nullptr;
    trPoint1 = nullptr;
    trPoint2 = nullptr;
    twoBodies_ = false;
}

// The order written here is the saved format ReadSaved depends on: indices 0 and 1 are the end
// paths, 2 to 7 the six numbers. A change on one side needs the same change on the other.
void BaseConnectionTool::SaveLink(std::vector<ParaValue>& out, Vector2 anchor, Vector2 connectedAnchor,
                                  Vector2 fixedValue) const {
    const Transform* end1 = trPoint1.Get();
    const Transform* end2 = trPoint2.Get();
    out.emplace_back(end1 ? UltilsFuntion::GetChildHierachyPath(*end1->gameObject()) : std::string());
    // The empty text written for a missing or inactive end 2 is read back as a link without a
    // second body.
    out.emplace_back(end2 && Alive(end2) ? UltilsFuntion::GetChildHierachyPath(*end2->gameObject()) : std::string());
    for (float v : {anchor.x, anchor.y, connectedAnchor.x, connectedAnchor.y, fixedValue.x, fixedValue.y})
        out.emplace_back(v);
}

std::optional<BaseConnectionTool::SavedLink> BaseConnectionTool::ReadSaved(const std::vector<std::string>& paras,
                                                                           size_t count) const {
    // Saved values come from files and the store: a wrong list leaves the tool out, never a
    // half-made link.
    const std::string who = "connection tool " + gameObject()->name + ": ";
    if (paras.size() != count) {
        Log::Warning(who + "expected " + std::to_string(count) + " saved values, got " + std::to_string(paras.size()));
        return std::nullopt;
    }
    float v[7] = {};
    // Numbers start at index 2, so value i lands in v[i - 2]: index 2 goes to v[0], and with count
    // 9 the rest length at index 8 goes to v[6]. The bound i < 9 keeps writes inside the seven
    // slots.
    for (size_t i = 2; i < count && i < 9; ++i) {
        std::optional<float> f = Invariant::ParseFloat(paras[i]);
        // Infinity and NaN are refused as well as unreadable text, since these values become the
        // anchors of a physics joint.
        if (!f || !std::isfinite(*f)) {
            Log::Warning(who + "saved value " + std::to_string(i) + " is not a number");
            return std::nullopt;
        }
        v[i - 2] = *f;
    }
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) return std::nullopt;
    const Transform* parent = transform()->parent();
    SavedLink link;
    GameObject* end1 = field->GetObjectInMap(paras[0], parent);
    GameObject* end2 = paras[1].empty() ? nullptr : field->GetObjectInMap(paras[1], parent);
    // An empty second path is valid and means no second body; a path that is given but finds
    // nothing fails the whole read.
    if (!end1 || (!paras[1].empty() && !end2)) {
        Log::Warning(who + "a saved end is not in the map");
        return std::nullopt;
    }
    link.end1 = end1->transform();
    link.end2 = end2 ? end2->transform() : nullptr;
    link.anchor = {v[0], v[1]};
    link.connectedAnchor = {v[2], v[3]};
    link.fixedValue = {v[4], v[5]};
    // A saved 0 becomes 0.0001 here. With 8 values restLength stays unset, so a caller can tell an
    // absent length from a small one.
    if (count > 8) link.restLength = std::max(v[6], kMinRestLength);
    return link;
}

void BaseConnectionTool::Reconnect(const SavedLink& link, Vector2 fixedPoint) {
    // The fixed point is a separate argument, not taken from link.fixedValue, so each tool decides
    // what its saved value means before passing a point on.
    if (GameplayMgr* field = GameplayMgr::Current())
        field->MakeConnection2Object(idTool, gameObject(), link.end1, link.end2, link.anchor, link.connectedAnchor,
                                     fixedPoint);
}

}  // namespace Tumbleworks
