/*
 * Keeps a circle's four handles, its line and its number fields in step. Whichever handle moves,
 * it and its opposite define a diameter, from which the centre, the radius and the other two
 * handles follow. Loading places the handles first and then runs the same update, which draws the
 * line and writes the fields.
 */
#include "modeditor/CircleColliderVisualize.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

using namespace Platform;

namespace Tumbleworks {

void CircleColliderVisualize::FindFields(Transform* row) {
    input_x = FindField(row, "inputFieldX");
    input_y = FindField(row, "inputFieldY");
    input_radius = FindField(row, "inputFieldRadius");
}

void CircleColliderVisualize::ResetVisualCollider() {
    SetHandleLocal(0, {-0.05f, 0});
    SetHandleLocal(1, {0, -0.05f});
    SetHandleLocal(2, {0.05f, 0});
    SetHandleLocal(3, {0, 0.05f});
}

void CircleColliderVisualize::UpdateVisualCollider(int k) {
    Vector2 m;
    float r;
    if (k == 0 || k == 2) {
        int other = 2 - k;
        Vector2 moved = HandleWorld(k), o = HandleWorld(other);
        // The dragged handle slides along its own axis only. With the left handle at (-0.05, 0),
        // dragging the right one to (0.15, 0.3) puts it at (0.15, 0): centre (0.05, 0), radius
        // 0.1.
        SetHandleWorld(k, {moved.x, o.y});
        Vector2 a = HandleWorld(0), b = HandleWorld(2);
        m = (a + b) * 0.5f;
        r = (b - a).Magnitude() / 2;
        SetHandleWorld(1, {m.x, m.y - r});
        SetHandleWorld(3, {m.x, m.y + r});
    } else {
        int other = k == 1 ? 3 : 1;
        Vector2 moved = HandleWorld(k), o = HandleWorld(other);
        SetHandleWorld(k, {o.x, moved.y});
        Vector2 a = HandleWorld(1), b = HandleWorld(3);
        m = (a + b) * 0.5f;
        // A distance, so the radius stays non-negative even when a handle is dragged past its
        // opposite.
        r = (b - a).Magnitude() / 2;
        SetHandleWorld(0, {m.x - r, m.y});
        SetHandleWorld(2, {m.x + r, m.y});
    }
    for (int i = 0; i < maxDepartCircle; ++i) {
        float a = 2 * std::numbers::pi_v<float> / static_cast<float>(maxDepartCircle) * static_cast<float>(i);
        SetLinePoint(i, {m.x + r * std::cos(a), m.y + r * std::sin(a)});
    }
    // Repeats the point at angle 0 to close the line; that is why LinePointCount is one above the
    // segment count.
    SetLinePoint(maxDepartCircle, {m.x + r, m.y});
    // The line uses the world centre, whereas the fields show it relative to this object.
    Vector3 local = transform()->InverseTransformPoint({m.x, m.y, 0});
    localx = local.x;
    localy = local.y;
    radius = r;
    WriteField(input_x, localx);
    WriteField(input_y, localy);
    WriteField(input_radius, radius);
}

void CircleColliderVisualize::GetDataSave(DataColliderSave& record) const {
    BaseColliderVisualize::GetDataSave(record);
    record.para1 = ReadField(input_x, localx);
    record.para2 = ReadField(input_y, localy);
    record.para3 = ReadField(input_radius, radius);
}

void CircleColliderVisualize::LoadDataCollider(const DataColliderSave& record) {
    PlaceFromValues({record.para1, record.para2, record.para3});
    // Loaded handles already lie on one circle, so treating handle 0 as moved leaves the shape
    // unchanged.
    UpdateVisualCollider(0);
}

void CircleColliderVisualize::PlaceFromValues(const std::vector<float>& v) {
    if (v.size() < 3) return;
    localx = v[0];
    localy = v[1];
    radius = v[2];
    SetHandleLocal(0, {localx - radius, localy});
    SetHandleLocal(1, {localx, localy - radius});
    SetHandleLocal(2, {localx + radius, localy});
    SetHandleLocal(3, {localx, localy + radius});
}

}  // namespace Tumbleworks
