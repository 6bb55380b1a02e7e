#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Matrix3.h"
#include "platform/core/Vector3.h"

namespace Platform {

/// Position, Euler angles and scale of a scene object. Only z turns a 2D object; x and y are kept.
/// World rotation is the sum of the local z angles (mirroring is left out of it); world positions
/// and drawing use the full matrix, mirroring included. A non-finite value, or a world position
/// under a parent of scale 0 (which no local position reaches), is refused with a warning and the
/// last good pose stays.
class Transform : public Component {
public:
    bool IsTransform() const override { return true; }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    float localRotationZ() const { return localEuler_.z; }
    void SetLocalRotationZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    /// World Euler angles, each in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    /// World z angle without wrapping.
    float rotationZ() const;
    void SetRotationZ(float degrees);
    /// Signed product of the scales up the tree.
    Vector3 lossyScale() const;
    Vector2 right() const;
    Vector2 up() const;

    /// Full local-to-world matrix (mirroring included).
    const Matrix3& localToWorldMatrix() const;
    Matrix3 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Direction turned by the world rotation only.
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 InverseTransformDirection(Vector2 world) const;
    /// Vector through the full matrix without translation.
    Vector2 TransformVector(Vector2 local) const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float degreesZ) { SetLocalRotationZ(localEuler_.z + degreesZ); }

    // Hierarchy, forwarded to the scene objects.
    Transform* parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    /// Depth-first search of the whole subtree (this object excluded).
    Transform* FindDeep(std::string_view name) const;
    Transform* root() const;
    bool IsChildOf(const Transform* p) const;

    /// Bumped whenever the world matrix of this object changes.
    uint32_t version() const { return version_; }
    /// Writes a pose computed by the engine itself (a physics body) without notifying listeners.
    /// False (nothing written) when the pose is not finite or the parent has a scale of 0.
    bool SetWorldPoseSilently(Vector2 position, float rotationZ);

private:
    friend class GameObject;
    void Invalidate(bool notify);
    /// Logs and returns true when ok is false.
    bool Refuse(bool ok, const char* what) const;

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix3 world_{};
    mutable float worldRotZ_ = 0;
    mutable float worldZ_ = 0;
    mutable Vector3 lossy_{1, 1, 1};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
};

}  // namespace Platform
