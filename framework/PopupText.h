#pragma once
#include <cstdint>
#include <string>

#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}

namespace VexaFramework {

/// The toast: a short message over its canvas.
class PopupText : public BaseUI {
public:
    void SetContent(const std::string& content);
    /// Back to the pool at once.
    void Despawn();
    /// Changes at every SetContent, so a timer started for one showing can tell whether the
    /// instance still shows that one.
    uint64_t showSerial() const { return showSerial_; }

    Platform::Ref<Platform::Text> txt_content;

protected:
    void GetAllComponents() override;

private:
    uint64_t showSerial_ = 0;
};

}  // namespace VexaFramework
