#pragma once

namespace Platform {

class AdOverlay;

/// Draws the desktop house ad above the game: a full-screen panel with the overlay's title, its
/// countdown (ceil of remaining()) and a close button enabled while canClose(). The button calls
/// overlay.RequestClose(), a press on the panel overlay.Click().
class AdOverlayPresenter {
public:
    virtual ~AdOverlayPresenter() = default;
    virtual void OnAdShown(AdOverlay& overlay) = 0;
    /// Every frame while shown (the countdown moved).
    virtual void OnAdUpdated(AdOverlay&) {}
    virtual void OnAdClosed(AdOverlay& overlay) = 0;
};

}  // namespace Platform
