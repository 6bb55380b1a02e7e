/*
 * Shapes a capsule from its four end handles and draws it as two half circles joined by straight
 * edges. Dragging works on world positions; the floats and fields are measured from the local
 * positions once the handles have settled. Values set by PlaceFromValues reach the line only
 * through a following UpdateVisualCollider.
 */
#include "modeditor/CapsuleColliderVisualize.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
// Angles are in degrees, counter-clockwise from the positive x axis.
Vector2 OnCircle(Vector2 c, float r, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}
}  // namespace

void CapsuleColliderVisualize::FindFields(Transform* row) {
    input_x = FindField(row, "inputFieldX");
    input_y = FindField(row, "inputFieldY");
    input_width = FindField(row, "inputFieldWidth");
    input_height = FindField(row, "inputFieldHeight");
}

void CapsuleColliderVisualize::ResetVisualCollider() {
    SetHandleLocal(0, {-0.05f, 0});
    SetHandleLocal(1, {0, -0.08f});
    SetHandleLocal(2, {0.05f, 0});
    SetHandleLocal(3, {0, 0.08f});
}

void CapsuleColliderVisualize::UpdateVisualCollider(int k) {
    const float s = minSizeCapsule;
    // Handles 0 and 2 set the width, 1 and 3 the height. The dragged end takes its partner's other
    // coordinate, and the remaining pair is centred between the two with its old length.
    if (k == 0 || k == 2) {
        Vector2 moved = HandleWorld(k);
        if (k == 0) {
            Vector2 right = HandleWorld(2);
            // The end stops minSizeCapsule short of its partner: with the right end at x 0.05, the
            // left one gets no further than 0.03.
            SetHandleWorld(0, {std::min(moved.x, right.x - s), right.y});
        } else {
            Vector2 left = HandleWorld(0);
            SetHandleWorld(2, {std::max(moved.x, left.x + s), left.y});
        }
        Vector2 h0 = HandleWorld(0), h2 = HandleWorld(2);
        // Handles 1 and 3 have not moved yet, so l is half of the old height.
        float cy = (h0.y + h2.y) / 2, l = (HandleWorld(3) - HandleWorld(1)).Magnitude() / 2;
        float mx = (h0.x + h2.x) / 2;
        SetHandleWorld(1, {mx, cy - l});
        SetHandleWorld(3, {mx, cy + l});
    } else {
        Vector2 moved = HandleWorld(k);
        if (k == 1) {
            Vector2 top = HandleWorld(3);
            SetHandleWorld(1, {top.x, std::min(moved.y, top.y - s)});
        } else {
            Vector2 bottom = HandleWorld(1);
            SetHandleWorld(3, {bottom.x, std::max(moved.y, bottom.y + s)});
        }
        Vector2 h1 = HandleWorld(1), h3 = HandleWorld(3);
        float cx = (h1.x + h3.x) / 2, l = (HandleWorld(2) - HandleWorld(0)).Magnitude() / 2;
        float my = (h1.y + h3.y) / 2;
        SetHandleWorld(0, {cx - l, my});
        SetHandleWorld(2, {cx + l, my});
    }
    Vector2 h0 = HandleWorld(0), h1 = HandleWorld(1), h2 = HandleWorld(2), h3 = HandleWorld(3);
    float w = (h2 - h0).Magnitude(), h = (h3 - h1).Magnitude();
    const float step = 360.0f / static_cast<float>(maxDepartCircle);
    const int half = maxDepartCircle / 2;
    // Equal sides take the upright branch, where the straight edges have no length and the outline
    // is a circle.
    if (h < w) {
        // Lying: the caps are left and right.
        float r = std::fabs(h1.y - h3.y) / 2, cy = (h1.y + h3.y) / 2;
        // Runs from the top over the left to the bottom, 90 to 270 degrees. With 32 segments this
        // fills points 0 to 16; point 17 ends the lower edge, 18 to 34 form the right cap and 35
        // closes the upper edge, 36 points in all.
        for (int i = 0; i <= half; ++i) SetLinePoint(i, OnCircle({h0.x + r, cy}, r, 90 + step * i));
        SetLinePoint(half + 1, {h2.x - r, h1.y});
        for (int i = 0; i <= half; ++i) SetLinePoint(half + 2 + i, OnCircle({h2.x - r, cy}, r, -90 + step * i));
        SetLinePoint(maxDepartCircle + 3, {h0.x + r, h3.y});
    } else {
        float r = std::fabs(h0.x - h2.x) / 2, cx = (h0.x + h2.x) / 2;
        // Negative steps run clockwise: the lower cap goes from right to left and the upper one
        // from left to right, so the joining edges do not cross.
        for (int i = 0; i <= half; ++i) SetLinePoint(i, OnCircle({cx, h1.y + r}, r, 0 - step * i));
        SetLinePoint(half + 1, {h0.x, h3.y - r});
        for (int i = 0; i <= half; ++i) SetLinePoint(half + 2 + i, OnCircle({cx, h3.y - r}, r, -180 - step * i));
        SetLinePoint(maxDepartCircle + 3, {h2.x, h1.y + r});
    }
    Vector2 l0 = HandleLocal(0), l1 = HandleLocal(1), l2 = HandleLocal(2), l3 = HandleLocal(3);
    localx = (l0.x + l2.x) / 2;
    localy = (l0.y + l2.y) / 2;
    width = std::fabs(l0.x - l2.x);
    height = std::fabs(l1.y - l3.y);
    WriteField(input_x, localx);
    WriteField(input_y, localy);
    WriteField(input_width, width);
    WriteField(input_height, height);
}

void CapsuleColliderVisualize::GetDataSave(DataColliderSave& record) const {
    BaseColliderVisualize::GetDataSave(record);
    record.para1 = ReadField(input_x, localx);
    record.para2 = ReadField(input_y, localy);
    record.para3 = ReadField(input_width, width);
    record.para4 = ReadField(input_height, height);
}

void CapsuleColliderVisualize::LoadDataCollider(const DataColliderSave& record) {
    PlaceFromValues({record.para1, record.para2, record.para3, record.para4});
    // Draws the line and fills the fields; since handle 0 counts as dragged, a narrower width is
    // widened to minSizeCapsule here.
    UpdateVisualCollider(0);
}

void CapsuleColliderVisualize::PlaceFromValues(const std::vector<float>& v) {
    if (v.size() < 4) return;
    localx = v[0];
    localy = v[1];
    width = v[2];
    height = v[3];
    SetHandleLocal(0, {localx - width / 2, localy});
    SetHandleLocal(1, {localx, localy - height / 2});
    SetHandleLocal(2, {localx + width / 2, localy});
    SetHandleLocal(3, {localx, localy + height / 2});
}

}  // namespace Tumbleworks
