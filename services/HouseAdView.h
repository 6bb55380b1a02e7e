#pragma once
#include "platform/core/Ref.h"
#include "platform/sdk/AdOverlayPresenter.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace VexaFramework {

/// Draws the desktop house ad above everything: a full-screen panel with the ad's title, its
/// countdown and a close button that works once the ad allows it; a press on the panel is a
/// click on the ad.
class HouseAdView : public Platform::AdOverlayPresenter {
public:
    ~HouseAdView() override;
    void OnAdShown(Platform::AdOverlay& overlay) override;
    void OnAdUpdated(Platform::AdOverlay& overlay) override;
    void OnAdClosed(Platform::AdOverlay& overlay) override;

    /// The drawn overlay while an ad shows (tests).
    Platform::GameObject* root() const { return root_.Get(); }
    Platform::Button* closeButton() const { return close_.Get(); }

    static constexpr int kSortingOrder = 30000;

private:
    void Build(Platform::AdOverlay& overlay);
    void Clear();
    Platform::Ref<Platform::GameObject> root_;
    Platform::Ref<Platform::Text> countdown_;
    Platform::Ref<Platform::Button> close_;
};

}  // namespace VexaFramework
