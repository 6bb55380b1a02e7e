#pragma once
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Text;

/// A choice among text options. A click opens a list of buttons under it (over a full-screen
/// blocker that closes it); picking an option sets the value. The caption text shows the
/// chosen option. Setting a different value fires onValueChanged once.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static void DescribeType(ComponentTypeBuilder<Dropdown>& t);
    struct OptionData {
        std::string text;
    };
    std::vector<OptionData> options;
    std::string captionTextPath;
    float itemHeight = 40;
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    /// Writes the chosen option into the caption text.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool expanded() const { return static_cast<bool>(list_); }
    /// The open list (children are the option buttons in order), or null.
    GameObject* list() const { return list_.Get(); }

    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Clamp(int v) const;
    int value_ = 0;
    PathRef<Text> caption_;
    Ref<GameObject> list_, blocker_;
};

}  // namespace Platform
