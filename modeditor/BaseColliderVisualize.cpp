/*
 * Keeps three views of one collider shape in step: child objects as handles, a line as outline and
 * a row of input fields. SetParaUI binds a row; from then on an edit runs OnParaChange, which
 * reads the fields, moves the handles through PlaceFromValues and redraws through
 * UpdateVisualCollider. The shape's own methods decide which fields exist and how many points the
 * line has. The helpers below reach handles by child index, so the order of the children matters.
 */
#include "modeditor/BaseColliderVisualize.h"

#include "framework/TransformExtension.h"
#include "modeditor/ModEditorRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/InputField.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

void BaseColliderVisualize::Awake() {
    mainLine = gameObject()->GetComponent<LineRenderer>();
    if (LineRenderer* line = mainLine.Get()) {
        // The points passed to SetLinePoint are world positions.
        line->useWorldSpace = true;
        line->SetPositionCount(LinePointCount());
    }
}

// A null row binds no fields, but the shape is still reset and drawn.
void BaseColliderVisualize::SetParaUI(Transform* row) {
    if (row) {
        FindFields(row);
        Ref<BaseColliderVisualize> self = this;
        for (const Ref<InputField>& field : Fields())
            if (InputField* f = field.Get()) {
                // A row may have served another outline; without this, its edits would still reach
                // that one too.
                f->onEndEdit.RemoveAllListeners();
                f->onEndEdit.AddListener([self](const std::string&) {
                    if (BaseColliderVisualize* outline = self.Get()) outline->OnParaChange();
                });
            }
    }
    ResetVisualCollider();
    UpdateVisualCollider(0);
}

// All fields or none: "1.5", "" and "2" give 1.5, 0 and 2, while "1.5", "abc" and "2" move
// nothing. Empty fields are filled with 0 before the reading, so they show it even when another
// field stops the change.
void BaseColliderVisualize::OnParaChange() {
    std::vector<Ref<InputField>> fields = Fields();
    for (const Ref<InputField>& field : fields)
        if (InputField* f = field.Get(); f && f->text().empty()) f->SetTextWithoutNotify("0");
    std::vector<float> values;
    for (const Ref<InputField>& field : fields) {
        InputField* f = field.Get();
        auto v = f ? ModEditorRules::ReadDecimal(f->text()) : std::nullopt;
        // Nothing is taken from a row with an unreadable field, so the floats keep matching
        // the handles (what a save falls back to).
        if (!v) return;
        values.push_back(*v);
    }
    PlaceFromValues(values);
    UpdateVisualCollider(0);
}

void BaseColliderVisualize::ChangeColorVisual(Color color) {
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>()) r->color = color;
    // Both ends get the same colour, and GetDataSave relies on that by storing only the start
    // colour.
    if (LineRenderer* line = mainLine.Get()) {
        line->startColor = color;
        line->endColor = color;
    }
}

void BaseColliderVisualize::GetDataSave(DataColliderSave& record) const {
    record.type = Kind();
    // Without a line the record keeps the colour it came with.
    if (LineRenderer* line = mainLine.Get()) record.colorCollider = line->startColor;
}

// Null for an index outside the children; the helpers below turn that into (0, 0) on reading and
// into no action on writing.
Transform* BaseColliderVisualize::Handle(int i) const {
    return i >= 0 && i < transform()->childCount() ? transform()->GetChild(i) : nullptr;
}

Vector2 BaseColliderVisualize::HandleLocal(int i) const {
    Transform* h = Handle(i);
    if (!h) return {};
    Vector3 p = h->localPosition();
    return {p.x, p.y};
}

void BaseColliderVisualize::SetHandleLocal(int i, Vector2 p) {
    // Flattens z to 0, as the world version does.
    if (Transform* h = Handle(i)) h->SetLocalPosition({p.x, p.y, 0});
}

Vector2 BaseColliderVisualize::HandleWorld(int i) const {
    Transform* h = Handle(i);
    if (!h) return {};
    Vector3 p = h->position();
    return {p.x, p.y};
}

void BaseColliderVisualize::SetHandleWorld(int i, Vector2 p) {
    if (Transform* h = Handle(i)) h->SetPosition({p.x, p.y, 0});
}

void BaseColliderVisualize::SetLinePoint(int i, Vector2 world) {
    if (LineRenderer* line = mainLine.Get()) {
        // The count is put right first, so that index i exists when the point is set.
        if (line->positionCount() != LinePointCount()) line->SetPositionCount(LinePointCount());
        line->SetPosition(i, {world.x, world.y, 0});
    }
}

std::vector<Vector2> BaseColliderVisualize::LinePoints() const {
    std::vector<Vector2> out;
    if (LineRenderer* line = mainLine.Get())
        for (const Vector3& p : line->positions()) out.push_back({p.x, p.y});
    return out;
}

// A missing field is logged and comes back as an empty reference, which WriteField and ReadField
// accept.
Ref<InputField> BaseColliderVisualize::FindField(Transform* row, std::string_view name) {
    Transform* t = TransformExtension::FindTransformRecursive(row, name);
    InputField* field = t ? t->gameObject()->GetComponent<InputField>() : nullptr;
    if (!field) Log::Error("BaseColliderVisualize: the row has no field \"" + std::string(name) + "\"");
    return field;
}

void BaseColliderVisualize::WriteField(const Ref<InputField>& field, float value) {
    // The text is rounded, so reading it back can differ slightly from the handle's exact
    // position.
    if (InputField* f = field.Get()) f->SetTextWithoutNotify(ModEditorRules::FormatRounded(value));
}

// The fallback covers both a missing field and unreadable text: "abc" with a fallback of 1.5 gives
// 1.5.
float BaseColliderVisualize::ReadField(const Ref<InputField>& field, float fallback) {
    InputField* f = field.Get();
    if (!f) return fallback;
    return ModEditorRules::ReadDecimal(f->text()).value_or(fallback);
}

}  // namespace Tumbleworks
