#pragma once
#include "modeditor/BaseColliderVisualize.h"

namespace Tumbleworks {

/// A capsule outline: handles left, bottom, right, top ends; the fields centre x, centre y, width,
/// height. The caps lie on the shorter axis; no side gets shorter than minSizeCapsule.
class CapsuleColliderVisualize : public BaseColliderVisualize {
public:
    int maxDepartCircle = 32;
    Platform::Ref<Platform::InputField> input_x, input_y, input_width, input_height;
    float minSizeCapsule = 0.02f;
    float localx = 0, localy = 0, width = 0.1f, height = 0.16f;

    void ResetVisualCollider() override;
    void UpdateVisualCollider(int handle) override;
    void GetDataSave(DataColliderSave& record) const override;
    void LoadDataCollider(const DataColliderSave& record) override;
    ColliderType Kind() const override { return ColliderType::Capsule; }

protected:
    int LinePointCount() const override { return maxDepartCircle + 4; }
    void FindFields(Platform::Transform* row) override;
    std::vector<Platform::Ref<Platform::InputField>> Fields() const override {
        return {input_x, input_y, input_width, input_height};
    }
    void PlaceFromValues(const std::vector<float>& v) override;
};

}  // namespace Tumbleworks
