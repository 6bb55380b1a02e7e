#pragma once
#include "modeditor/BaseColliderVisualize.h"

namespace Platform {
class InputField;
class SpriteRenderer;
}  // namespace Platform

namespace Tumbleworks {

/// A box outline: handles bottom-left, bottom-right, top-right, top-left; the fields centre x,
/// centre y, width, height.
class BoxColliderVisualize : public BaseColliderVisualize {
public:
    Platform::Ref<Platform::InputField> input_x, input_y, input_Width, input_Height;
    float localx = 0, localy = 0, width = 0.1f, height = 0.1f;

    void ResetVisualCollider() override;
    void UpdateVisualCollider(int handle) override;
    void GetDataSave(DataColliderSave& record) const override;
    void LoadDataCollider(const DataColliderSave& record) override;
    ColliderType Kind() const override { return ColliderType::Box; }
    /// Fits the box to the outer edges of the renderer's pixels above alpha 0.1; a picture with
    /// no such pixel gives the reset box.
    void AutoFitWithSpriteRenderer(Platform::Transform* spriteRenderer);
    /// Handles from a centre and a size.
    void PlaceHandles(float x, float y, float w, float h);

protected:
    int LinePointCount() const override { return 5; }
    void FindFields(Platform::Transform* row) override;
    std::vector<Platform::Ref<Platform::InputField>> Fields() const override {
        return {input_x, input_y, input_Width, input_Height};
    }
    void PlaceFromValues(const std::vector<float>& v) override;
};

}  // namespace Tumbleworks
