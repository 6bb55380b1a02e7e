#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

/// An on/off switch: a click flips isOn; the graphic (a check mark) shows only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void DescribeType(ComponentTypeBuilder<Toggle>& t);
    UIEvent<bool> onValueChanged;
    /// Path to the graphic shown while on.
    std::string graphicPath;

    bool isOn() const { return isOn_; }
    /// Fires onValueChanged when the value changes.
    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);

    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;

private:
    void RefreshGraphic();
    bool isOn_ = false;
    PathRef<class Graphic> graphic_;
};

}  // namespace Platform
