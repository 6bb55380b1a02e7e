/*
 * Stores position, Euler angles and scale relative to the parent and derives world values on
 * demand. A setter checks its input, writes the local fields and calls Invalidate, which marks the
 * whole subtree dirty; the next world read goes through localToWorldMatrix, which brings the
 * ancestors up to date first and caches matrix, rotation, depth and scale together. World setters
 * go the other way, turning a world value into a local one through the parent. The tree itself
 * belongs to GameObject, which parent and child calls are passed on to.
 */
#include "platform/core/Transform.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace Platform {

namespace {
// fmod keeps the sign, so -90 becomes 270. A tiny negative angle plus 360 can round to 360 itself,
// which the last line turns into 0 to keep the result below 360.
float Wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A parent whose world matrix maps everything to a point (a scale of 0) has no inverse.
bool Singular(const Matrix3& m) { return !(std::fabs(m.Determinant()) >= 1e-12f) || !std::isfinite(m.Determinant()); }
}  // namespace

// True means the caller must stop. Setters ask before they write, so a refused value leaves the
// transform as it was.
bool Transform::Refuse(bool ok, const char* what) const {
    if (ok) return false;
    // Bodies, shapes and everything drawn read these values: a bad one must not get in.
    Log::Warning(std::string("Transform '") + gameObject()->name + "': " + what + " refused");
    return true;
}

// Goes through the whole subtree even where it is already dirty, so version_ moves on every change
// and not just on the first since a read. An object is marked before its components are told, so a
// component reading its own world pose in the callback gets the new one.
void Transform::Invalidate(bool notify) {
    dirty_ = true;
    ++version_;
    if (notify)
        for (auto& c : gameObject()->components())
            if (c.get() != this) c->OnTransformChanged();
    for (auto& child : gameObject()->children()) child->transform()->Invalidate(notify);
}

const Matrix3& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix3 local =
            Matrix3::TRS({localPosition_.x, localPosition_.y}, localEuler_.z, {localScale_.x, localScale_.y});
        if (const Transform* p = parent()) {
            // This call must come first: it refreshes the parent's cached rotation, depth and
            // scale, which the lines below read directly.
            world_ = p->localToWorldMatrix() * local;
            // Angles are added rather than taken from the matrix, so they are not wrapped: 270
            // under a parent at 180 reads 450.
            worldRotZ_ = p->worldRotZ_ + localEuler_.z;
            worldZ_ = p->worldZ_ + localPosition_.z;
            Vector3 ps = p->lossy_;
            // A per-axis product, which leaves out the skew that a rotated child gets under an
            // unevenly scaled parent.
            lossy_ = {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
        } else {
            world_ = local;
            worldRotZ_ = localEuler_.z;
            worldZ_ = localPosition_.z;
            lossy_ = localScale_;
        }
        dirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (Refuse(Finite(p), "non-finite position")) return;
    localPosition_ = p;
    Invalidate(true);
}
void Transform::SetLocalEulerAngles(Vector3 e) {
    if (Refuse(Finite(e), "non-finite rotation")) return;
    localEuler_ = e;
    Invalidate(true);
}
void Transform::SetLocalRotationZ(float degrees) {
    if (Refuse(Finite(degrees), "non-finite rotation")) return;
    localEuler_.z = degrees;
    Invalidate(true);
}
void Transform::SetLocalScale(Vector3 s) {
    if (Refuse(Finite(s), "non-finite scale")) return;
    localScale_ = s;
    Invalidate(true);
}

Vector3 Transform::position() const {
    // Also refreshes worldZ_, so it has to run before the return reads it.
    const Matrix3& m = localToWorldMatrix();
    return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vector3 p) {
    if (Refuse(Finite(p), "non-finite position")) return;
    if (const Transform* par = parent()) {
        const Matrix3& m = par->localToWorldMatrix();
        // Inverse would answer the identity here, and the world point would be stored as a local
        // one.
        if (Refuse(!Singular(m), "world position under a parent of scale 0")) return;
        Vector2 l = m.Inverse().MultiplyPoint({p.x, p.y});
        Vector3 local{l.x, l.y, p.z - par->worldZ_};
        // A finite point can still overflow when divided by a very small parent scale.
        if (Refuse(Finite(local), "position out of range")) return;
        localPosition_ = local;
    } else {
        localPosition_ = p;
    }
    Invalidate(true);
}

float Transform::rotationZ() const {
    localToWorldMatrix();
    return worldRotZ_;
}

void Transform::SetRotationZ(float degrees) {
    float parentRot = parent() ? parent()->rotationZ() : 0.0f;
    // Testing the difference catches a bad input and an overflow in the subtraction alike.
    if (Refuse(Finite(degrees - parentRot), "non-finite rotation")) return;
    // Asked for 90 under a parent at 30, this stores 60.
    localEuler_.z = degrees - parentRot;
    Invalidate(true);
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    // Adds the angles axis by axis up to the root and wraps only the sum, so z here lies in [0,
    // 360) while rotationZ may not.
    for (const Transform* p = parent(); p; p = p->parent()) e = e + p->localEuler_;
    return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

void Transform::SetEulerAngles(Vector3 e) {
    Vector3 pe{};
    for (const Transform* p = parent(); p; p = p->parent()) pe = pe + p->localEuler_;
    if (Refuse(Finite(e - pe), "non-finite rotation")) return;
    localEuler_ = e - pe;
    Invalidate(true);
}

Vector3 Transform::lossyScale() const {
    localToWorldMatrix();
    return lossy_;
}

// Built from the angle alone, so it has unit length and a negative scale does not flip it.
Vector2 Transform::right() const {
    float r = ToRadians(rotationZ());
    return {std::cos(r), std::sin(r)};
}

Vector2 Transform::up() const {
    float r = ToRadians(rotationZ());
    return {-std::sin(r), std::cos(r)};
}

// Depth is only offset, never scaled, matching how worldZ_ adds up along the parents.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 w = localToWorldMatrix().MultiplyPoint({local.x, local.y});
    return {w.x, w.y, worldZ_ + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = worldToLocalMatrix().MultiplyPoint({world.x, world.y});
    return {l.x, l.y, world.z - worldZ_};
}

// Only rotates, keeping the length; TransformVector applies scale as well.
Vector2 Transform::TransformDirection(Vector2 v) const {
    float r = ToRadians(rotationZ());
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vector2 Transform::InverseTransformDirection(Vector2 v) const {
    float r = -ToRadians(rotationZ());
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vector2 Transform::TransformVector(Vector2 v) const { return localToWorldMatrix().MultiplyVector(v); }

// Sets the planar pose without calling OnTransformChanged, though the subtree is still marked
// dirty and its versions move on. Depth, scale and the other two angles stay. On failure it
// returns false with nothing written and nothing logged.
bool Transform::SetWorldPoseSilently(Vector2 p, float rotZ) {
    if (const Transform* par = parent()) {
        const Matrix3& m = par->localToWorldMatrix();
        if (Singular(m)) return false;
        Vector2 l = m.Inverse().MultiplyPoint(p);
        // The parent's rotation is current because its matrix was fetched above.
        float z = rotZ - par->worldRotZ_;
        if (!Finite(l.x) || !Finite(l.y) || !Finite(z)) return false;
        localPosition_.x = l.x;
        localPosition_.y = l.y;
        localEuler_.z = z;
    } else {
        if (!Finite(p.x) || !Finite(p.y) || !Finite(rotZ)) return false;
        localPosition_.x = p.x;
        localPosition_.y = p.y;
        localEuler_.z = rotZ;
    }
    Invalidate(false);
    return true;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int i) const {
    GameObject* c = gameObject()->GetChild(i);
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject()->siblingIndex(); }
void Transform::SetSiblingIndex(int i) { gameObject()->SetSiblingIndex(i); }
void Transform::SetAsLastSibling() { gameObject()->SetSiblingIndex(1 << 30); }

// Takes one path part per round: "a/b" looks for a child "a", then for "b" below it. The first
// child of a matching name is final, so a second "a" holding the "b" is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->gameObject()->children())
            if (c->name == part) {
                next = c->transform();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Still being at the start means the path was empty, which finds nothing.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::FindDeep(std::string_view n) const {
    GameObject* g = gameObject()->FindDeep(n);
    return g ? g->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

// Starts at this transform, so it counts as its own child; a null p gives false.
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == p) return true;
    return false;
}

}  // namespace Platform
