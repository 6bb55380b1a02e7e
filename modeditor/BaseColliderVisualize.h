#pragma once
#include <string_view>
#include <vector>

#include "framework/DataColliderSave.h"
#include "modeditor/IColliderEditable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {
class InputField;
class LineRenderer;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The outline of one edited collider: a line renderer on the root, exactly four handles as its
/// children (local positions are offsets from the part's origin, unit scale), and the row of the
/// collider list whose number fields show the shape.
class BaseColliderVisualize : public Platform::Behaviour, public IColliderEditable {
public:
    static constexpr int kHandleCount = 4;

    Platform::Ref<Platform::LineRenderer> mainLine;

    void Awake() override;
    /// Handles to the kind's reset shape.
    virtual void ResetVisualCollider() {}
    void UpdateVisualCollider(int) override {}
    /// Takes the row's number fields, then starts from the reset shape and writes the fields.
    virtual void SetParaUI(Platform::Transform* row);
    void ChangeColorVisual(Platform::Color color) override;
    /// Type, colour and the shape's values as the fields hold them.
    virtual void GetDataSave(DataColliderSave& record) const;
    virtual void LoadDataCollider(const DataColliderSave&) {}
    /// The end of an edit of any of the row's fields: an empty field reads "0", ',' reads as '.';
    /// when every field reads, the handles follow the values and the fields are written back from
    /// them; otherwise the outline and the typed texts stay as they are.
    void OnParaChange();

    virtual ColliderType Kind() const = 0;
    Platform::Vector2 HandleLocal(int i) const;
    void SetHandleLocal(int i, Platform::Vector2 p);
    /// The line's points, world positions.
    std::vector<Platform::Vector2> LinePoints() const;

protected:
    virtual int LinePointCount() const = 0;
    virtual void FindFields(Platform::Transform* row) = 0;
    /// The row's number fields, in field order.
    virtual std::vector<Platform::Ref<Platform::InputField>> Fields() const = 0;
    /// The shape's values (in field order) into the floats and the handles.
    virtual void PlaceFromValues(const std::vector<float>& values) = 0;
    Platform::Transform* Handle(int i) const;
    Platform::Vector2 HandleWorld(int i) const;
    void SetHandleWorld(int i, Platform::Vector2 p);
    void SetLinePoint(int i, Platform::Vector2 world);
    static Platform::Ref<Platform::InputField> FindField(Platform::Transform* row, std::string_view name);
    static void WriteField(const Platform::Ref<Platform::InputField>& field, float value);
    /// The field's number; the last value read when the text cannot be read.
    static float ReadField(const Platform::Ref<Platform::InputField>& field, float fallback);
};

}  // namespace Tumbleworks
