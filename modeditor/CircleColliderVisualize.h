/*
 * Declares the circle kind of collider outline, whose shape is held in handles, floats and number
 * fields at once.
 */
#pragma once
#include "modeditor/BaseColliderVisualize.h"

namespace Tumbleworks {

/// A circle outline: handles left, bottom, right, top; the fields centre x, centre y, radius.
class CircleColliderVisualize : public BaseColliderVisualize {
public:
    // Segments of the drawn circle; 32 gives steps of 11.25 degrees.
    int maxDepartCircle = 32;
    Platform::Ref<Platform::InputField> input_x, input_y, input_radius;
    // Last values placed or measured, used in saving when a field's text cannot be read. The
    // defaults match the reset shape.
    float localx = 0, localy = 0, radius = 0.05f;

    void ResetVisualCollider() override;
    void UpdateVisualCollider(int handle) override;
    void GetDataSave(DataColliderSave& record) const override;
    void LoadDataCollider(const DataColliderSave& record) override;
    ColliderType Kind() const override { return ColliderType::Circle; }

protected:
    int LinePointCount() const override { return maxDepartCircle + 1; }
    void FindFields(Platform::Transform* row) override;
    std::vector<Platform::Ref<Platform::InputField>> Fields() const override {
        return {input_x, input_y, input_radius};
    }
    void PlaceFromValues(const std::vector<float>& v) override;
};

}  // namespace Tumbleworks
