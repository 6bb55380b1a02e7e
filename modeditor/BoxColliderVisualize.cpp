/*
 * Keeps a box outline, its four corner handles and its number fields in step. Values become
 * handles through PlaceFromValues; UpdateVisualCollider then turns the handles into line points,
 * floats and field texts. Placing handles alone therefore leaves the line and the fields as they
 * were. Saving reads the fields and falls back on the floats.
 */
#include "modeditor/BoxColliderVisualize.h"

#include <cmath>

#include "framework/UltilsFuntion.h"
#include "modeditor/ModEditorRules.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/InputField.h"

using namespace Platform;
using VexaFramework::UltilsFuntion;

namespace Tumbleworks {

namespace {
// The pixel check and the bounds measurement share this threshold, so a picture that passes the
// check has pixels to measure.
constexpr float kFitAlpha = 0.1f;
}

void BoxColliderVisualize::FindFields(Transform* row) {
    input_x = FindField(row, "inputFieldX");
    input_y = FindField(row, "inputFieldY");
    input_Width = FindField(row, "inputFieldWidth");
    input_Height = FindField(row, "inputFieldHeight");
}

void BoxColliderVisualize::ResetVisualCollider() { PlaceHandles(0, 0, 0.1f, 0.1f); }

void BoxColliderVisualize::PlaceHandles(float x, float y, float w, float h) {
    SetHandleLocal(0, {x - w / 2, y - h / 2});
    SetHandleLocal(1, {x + w / 2, y - h / 2});
    SetHandleLocal(2, {x + w / 2, y + h / 2});
    SetHandleLocal(3, {x - w / 2, y + h / 2});
}

void BoxColliderVisualize::PlaceFromValues(const std::vector<float>& v) {
    if (v.size() < 4) return;
    localx = v[0];
    localy = v[1];
    width = v[2];
    height = v[3];
    PlaceHandles(localx, localy, width, height);
}

void BoxColliderVisualize::UpdateVisualCollider(int k) {
    Vector2 moved = HandleLocal(k);
    // The neighbours keep the rectangle: one shares the moved corner's y, the other its x.
    static constexpr int kSameY[] = {1, 0, 3, 2};
    static constexpr int kSameX[] = {3, 2, 1, 0};
    // With corners (-1, 1), (3, 1), (3, 3), (-1, 3), dragging handle 0 to (0, 0) sets handle 1 to
    // (3, 0) and handle 3 to (0, 3); the opposite corner stays put and the box becomes 3 by 3
    // around (1.5, 1.5).
    if (k >= 0 && k < kHandleCount) {
        Vector2 a = HandleLocal(kSameY[k]), b = HandleLocal(kSameX[k]);
        SetHandleLocal(kSameY[k], {a.x, moved.y});
        SetHandleLocal(kSameX[k], {moved.x, b.y});
    }
    for (int i = 0; i < kHandleCount; ++i) SetLinePoint(i, HandleWorld(i));
    // The fifth point repeats the first corner to close the outline.
    SetLinePoint(4, HandleWorld(0));
    Vector2 h0 = HandleLocal(0), h1 = HandleLocal(1), h2 = HandleLocal(2);
    localx = (h0.x + h1.x) / 2;
    localy = (h1.y + h2.y) / 2;
    // A corner dragged past its opposite turns the difference negative, hence the absolute value.
    width = std::fabs(h0.x - h1.x);
    height = std::fabs(h1.y - h2.y);
    WriteField(input_x, localx);
    WriteField(input_y, localy);
    WriteField(input_Width, width);
    WriteField(input_Height, height);
}

void BoxColliderVisualize::GetDataSave(DataColliderSave& record) const {
    BaseColliderVisualize::GetDataSave(record);
    record.para1 = ReadField(input_x, localx);
    record.para2 = ReadField(input_y, localy);
    record.para3 = ReadField(input_Width, width);
    record.para4 = ReadField(input_Height, height);
}

void BoxColliderVisualize::LoadDataCollider(const DataColliderSave& record) {
    PlaceFromValues({record.para1, record.para2, record.para3, record.para4});
    // The handles already form a rectangle, so this moves none of them and just refreshes the
    // line, floats and fields.
    UpdateVisualCollider(0);
}

void BoxColliderVisualize::AutoFitWithSpriteRenderer(Transform* spriteRenderer) {
    auto* renderer = spriteRenderer ? spriteRenderer->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    const Texture* picture = renderer && renderer->sprite ? renderer->sprite->texture.get() : nullptr;
    if (!picture || !ModEditorRules::HasPixelAbove(*picture, kFitAlpha)) {
        // Nothing painted: the bounds would be meaningless, so the box starts from its reset shape.
        ResetVisualCollider();
        UpdateVisualCollider(0);
        return;
    }
    auto [lower, upper] = UltilsFuntion::GetBoundsSpriteRenderWithoutAlpha(*renderer, kFitAlpha);
    // Handles are offsets from this object, so the measured corners are converted to its local
    // space first.
    Vector3 lo = transform()->InverseTransformPoint({lower.x, lower.y, 0});
    Vector3 hi = transform()->InverseTransformPoint({upper.x, upper.y, 0});
    SetHandleLocal(0, {lo.x, lo.y});
    SetHandleLocal(1, {hi.x, lo.y});
    SetHandleLocal(2, {hi.x, hi.y});
    SetHandleLocal(3, {lo.x, hi.y});
    UpdateVisualCollider(0);
}

}  // namespace Tumbleworks
