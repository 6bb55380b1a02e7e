/*
 * Keeps a clamped choice among options, mirrors it into a caption text and builds the popup list
 * on demand. A click on the dropdown toggles Show and Hide; Show creates a blocker and a list
 * under the outermost canvas object, and a click on the blocker or an item closes both. Picking an
 * item goes on to SetValue, the path that fires onValueChanged; the other ways of changing the
 * value are silent.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {

int Dropdown::Clamp(int v) const {
    // With three options, 7 becomes 2 and -1 becomes 0; the empty case is split off because
    // std::clamp needs low <= high.
    return options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    v = Clamp(v);
    // Clamping before the comparison means an out-of-range request that lands on the current value
    // fires nothing.
    if (v == value_) return;
    SetValueWithoutNotify(v);
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionTextPath.empty() ? nullptr : ResolvePath(*this, caption_, captionTextPath);
    if (!caption) return;
    caption->SetText(options.empty() ? std::string() : options[static_cast<size_t>(Clamp(value_))].text);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    if (expanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (expanded() || options.empty()) return;
    GameObject* root = nullptr;
    // The loop does not stop at the first canvas found, so root ends up as the outermost one.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) root = g;
    RectTransform* self = RectOf(this);
    if (!root || !self) return;

    auto* blocker = GameObject::Create("Blocker", root);
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = Color::Clear();
    // The Ref is tested when the click comes, since the dropdown may be gone by then.
    blocker->AddComponent<Button>()->onClick.AddListener([self = Ref<Dropdown>(this)] {
        if (self) self->Hide();
    });
    blocker_ = blocker;

    // The list hangs from the dropdown's lower-left corner, as wide as the dropdown.
    auto* list = GameObject::Create("Dropdown List", root);
    auto* lr = list->AddComponent<RectTransform>();
    lr->SetPivot({0, 1});
    // Five options at the default itemHeight of 40 make a list 200 units high.
    lr->SetSizeDelta({self->size().x, itemHeight * static_cast<float>(options.size())});
    Vector2 corners[4];
    self->GetWorldCorners(corners);
    list->transform()->SetPosition({corners[0].x, corners[0].y, 0});
    list->AddComponent<Image>()->color = Color(0.95f, 0.95f, 0.95f, 1);
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = layout->childControlHeight = true;
    layout->childForceExpandWidth = layout->childForceExpandHeight = true;
    Text* caption = captionTextPath.empty() ? nullptr : ResolvePath(*this, caption_, captionTextPath);
    for (size_t i = 0; i < options.size(); ++i) {
        auto* item = GameObject::Create("Item " + std::to_string(i), list);
        item->AddComponent<RectTransform>()->SetSizeDelta({self->size().x, itemHeight});
        item->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? Color(0.8f, 0.88f, 1, 1) : Color::White();
        item->AddComponent<Button>()->onClick.AddListener([self = Ref<Dropdown>(this), i] {
            if (!self) return;
            // The list closes first, so onValueChanged listeners already see the dropdown
            // collapsed.
            self->Hide();
            self->SetValue(static_cast<int>(i));
        });
        auto* label = GameObject::Create("Item Label", item);
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->Stretch();
        labelRect->SetOffsetMin({10, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options[i].text);
        text->color = Color::Black();
        text->raycastTarget = false;
        text->alignment = TextAnchor::MiddleLeft;
        text->fontSize = caption ? caption->fontSize : 20;
    }
    list_ = list;
    LayoutGroup* lg = layout;
    lg->Arrange();
}

void Dropdown::Hide() {
    if (GameObject* b = blocker_.Get()) Engine::Get().Destroy(b);
    if (GameObject* l = list_.Get()) Engine::Get().Destroy(l);
    // Clearing the refs makes expanded() false at once, so Show can open a new list straight away.
    blocker_ = nullptr;
    list_ = nullptr;
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The popup's parent is the canvas object, not the dropdown, so it has to be closed explicitly
    // here.
    Hide();
    Selectable::OnDisable();
}

void to_json(nlohmann::json& j, const Dropdown::OptionData& o) { j = o.text; }
void from_json(const nlohmann::json& j, Dropdown::OptionData& o) {
    // Accepts a plain string, as to_json writes, or an object with a text key; a missing key gives
    // an empty string.
    o.text = j.is_string() ? j.get<std::string>() : j.value("text", std::string());
}

void Dropdown::DescribeType(ComponentTypeBuilder<Dropdown>& t) {
    using D = Dropdown;
    t.Base<Selectable>();
    t.Field("options", &D::options);
    t.Field("captionText", &D::captionTextPath);
    t.Field("itemHeight", &D::itemHeight);
    // The setter clamps to the options present at that moment, so options must be filled before
    // the value; it fires no event.
    t.Property<int>("value", &D::value, [](D& d, const int& v) { d.SetValueWithoutNotify(v); });
}

}  // namespace Platform
