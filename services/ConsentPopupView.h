#pragma once
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/sdk/ConsentService.h"

namespace Platform {
class GameObject;
}

namespace VexaFramework {

/// Draws the desktop consent form: its text with accept and decline buttons above the game; the
/// first press answers and closes it.
class ConsentPopupView : public Platform::ConsentPresenter {
public:
    ~ConsentPopupView() override;
    void Present(const std::string& text, std::function<void(bool accepted)> answer) override;
    Platform::GameObject* root() const { return root_.Get(); }

    static constexpr int kSortingOrder = 29000;

private:
    void Clear();
    Platform::Ref<Platform::GameObject> root_;
};

}  // namespace VexaFramework
