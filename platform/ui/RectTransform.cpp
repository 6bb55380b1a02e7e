/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and writes its pivot
 * into the Transform's local position. Setters store new values and call Apply, which places this
 * element and then its descendants, or ApplySelf when only the position changed. Changes made
 * directly on the Transform come back through OnTransformChanged, which solves for the anchored
 * position instead. The two directions share written_, parentSeen_, synced_ and applying_, which
 * tell the class's own writes from outside ones. Size is computed on demand from the parent chain
 * and is not stored.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Platform {

RectTransform* RectOf(const GameObject* g) { return g ? g->GetComponent<RectTransform>() : nullptr; }
RectTransform* RectOf(const Component* c) { return c ? RectOf(c->gameObject()) : nullptr; }

namespace {
uint64_t ParentId(const GameObject* g) { return g->parent() ? g->parent()->instanceId() : 0; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return RectOf(p);
}

// Size is the anchors' span of the parent plus the size delta: a parent 400 wide, anchors 0.25 to
// 0.75 and delta 20 give 220, and with pivot 0.5 x is -110. Without a parent rectangle the span
// counts as zero, so the delta is the whole size.
Rect RectTransform::rect() const {
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    Vector2 s{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
              parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point, in the parent's local space, from which the anchored position is measured. With
// stretched anchors the pivot picks a place between them: anchors 0 and 1 with pivot 0.5 give the
// middle of the parent.
Vector2 RectTransform::AnchorReference() const {
    Rect pr{};
    if (RectTransform* p = parentRect()) pr = p->rect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::ApplySelf() {
    if (!gameObject()) return;
    LayoutRebuilder::MarkDirty();
    Vector2 ref = AnchorReference();
    Vector3 local{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, anchoredPosition_.z};
    // The bookkeeping is brought up to date before the early return, so it also holds when the
    // Transform already has this position.
    written_ = local;
    synced_ = true;
    parentSeen_ = ParentId(gameObject());
    Transform* t = transform();
    if (t->localPosition() == local) return;
    // While this is set OnTransformChanged returns at once, so the write below is not taken for an
    // outside move.
    applying_ = true;
    t->SetLocalPosition(local);
    applying_ = false;
}

// Parent first, then children, since a child's reference point depends on this rectangle. A child
// without a RectTransform ends the descent on its branch.
void RectTransform::Apply() {
    ApplySelf();
    if (!gameObject()) return;
    for (auto& child : gameObject()->children())
        if (RectTransform* r = RectOf(child.get())) r->Apply();
}

void RectTransform::OnTransformChanged() {
    // Someone placed the object through its Transform: keep the anchored position in step so the
    // next layout pass does not snap it back.
    if (applying_ || !synced_) return;
    Vector3 local = transform()->localPosition();
    bool reparented = ParentId(gameObject()) != parentSeen_;
    if (local == written_) {
        // Moved under another parent with its local pose kept: place it in the new parent.
        if (reparented) Apply();
        return;
    }
    // Inverse of ApplySelf: with the reference at x 50 and the object moved to x 80, the anchored
    // x becomes 30.
    Vector2 ref = AnchorReference();
    anchoredPosition_ = {local.x - ref.x, local.y - ref.y, local.z};
    LayoutRebuilder::MarkDirty();
    written_ = local;
    parentSeen_ = ParentId(gameObject());
}

// Setters re-lay out only on a real change, so the per-frame layout pass stays cheap.
void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // synced_ is part of the test so that setting a value equal to the default still lays out an
    // element that was never applied.
    if (min == anchorMin_ && max == anchorMax_ && synced_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
// The anchored position is kept, so the rectangle shifts: with point anchors, a width of 100 and
// position 0, going from pivot 0.5 to 0 moves the left edge from -50 to 0.
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_ && synced_) return;
    pivot_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) { SetAnchoredPosition3D({v.x, v.y, anchoredPosition_.z}); }
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    if (v == anchoredPosition_ && synced_) return;
    anchoredPosition_ = v;
    // Children depend on this rectangle's size and pivot, not on where it stands, so they need no
    // new layout here.
    ApplySelf();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_ && synced_) return;
    sizeDelta_ = v;
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves the lower-left corner and leaves offsetMax alone. With position 10, delta 100 and pivot
// 0.5 the offsets are -40 and 60; setting -20 gives d 20, delta 80 and position 20, and the upper
// offset is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_.x += d.x * (1 - pivot_.x);
    anchoredPosition_.y += d.y * (1 - pivot_.y);
    Apply();
}
// Mirror of SetOffsetMin: the position takes the pivot's share of the growth, which keeps
// offsetMin fixed.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_.x += d.x * pivot_.x;
    anchoredPosition_.y += d.y * pivot_.y;
    Apply();
}

// Solves the formula in rect() for the delta: size 300 in a parent 400 wide with anchors 0 and 1
// gives -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    if (axis == 0) sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Apply();
}

void RectTransform::SetInsetFromTopLeft(Vector2 inset, Vector2 size) {
    anchorMin_ = anchorMax_ = {0, 1};
    sizeDelta_ = size;
    anchoredPosition_.x = inset.x + size.x * pivot_.x;
    // With y up, moving down from the top edge is negative: inset 10, height 40 and pivot 0.5 give
    // -30, so the top edge lies at -10.
    anchoredPosition_.y = -inset.y - size.y * (1 - pivot_.y);
    Apply();
}

void RectTransform::SetAlongAxisFromTopLeft(int axis, float inset, float size) {
    float& aMin = axis == 0 ? anchorMin_.x : anchorMin_.y;
    float& aMax = axis == 0 ? anchorMax_.x : anchorMax_.y;
    float& sd = axis == 0 ? sizeDelta_.x : sizeDelta_.y;
    float& pos = axis == 0 ? anchoredPosition_.x : anchoredPosition_.y;
    float pv = axis == 0 ? pivot_.x : pivot_.y;
    // The current size must be read before the anchors change, because rect() depends on them.
    if (size < 0) size = axis == 0 ? rect().width : rect().height;
    float anchor = axis == 0 ? 0.0f : 1.0f;
    float place = axis == 0 ? inset + size * pv : -inset - size * (1 - pv);
    if (aMin == anchor && aMax == anchor && sd == size && pos == place && synced_) return;
    aMin = aMax = anchor;
    sd = size;
    pos = place;
    Apply();
}

// Pivot and anchored z are kept.
void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_.x = anchoredPosition_.y = 0;
    Apply();
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    const Matrix3& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y});
}

// For a rotated element this box is larger than the element: a 100 by 100 square turned 45 degrees
// gives about 141 by 141.
Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    Vector2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
    const Matrix3& m = transform()->localToWorldMatrix();
    // A scale of zero on an axis makes the matrix impossible to invert; local is then left
    // unwritten.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().MultiplyPoint(screenPoint);
    return true;
}

// Tested in local space, so a rotated element is hit only inside its real outline, not in the
// corners of screenRect().
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

void RectTransform::DescribeType(ComponentTypeBuilder<RectTransform>& t) {
    using R = RectTransform;
    t.Property<Vector2>("anchorMin", &R::anchorMin, &R::SetAnchorMin);
    t.Property<Vector2>("anchorMax", &R::anchorMax, &R::SetAnchorMax);
    t.Property<Vector2>("pivot", &R::pivot, &R::SetPivot);
    // Registered with the three-component accessors, so the z offset is kept too.
    t.Property<Vector3>("anchoredPosition", &R::anchoredPosition3D, &R::SetAnchoredPosition3D);
    t.Property<Vector2>("sizeDelta", &R::sizeDelta, &R::SetSizeDelta);
}

}  // namespace Platform
