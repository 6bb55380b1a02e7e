#pragma once
#include "framework/BaseUI.h"

namespace VexaFramework {

/// The rate prompt: "bt_rate" marks the app as rated and opens its store page, "bt_later" closes
/// the popup. Opened when the player quits play, within the remote limits and once per launch.
class PopupRate : public BaseUI {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<PopupRate>& t);
    /// The show step: sends "ShowPopupRate".
    void OnShow();
    void OnClickRate();
    void OnClickLater();

    /// Whether quitting play at the game time now may open the prompt: never rated, not yet
    /// opened in this launch, opened fewer than "RateLimit" times, more than
    /// "TimeplayInSessionShowrate" seconds since launch and more than "TotalTimeplayShowrate"
    /// seconds of play in all.
    static bool CanShowRate(float now);
    /// Opens the prompt over the home screen when CanShowRate holds, counting the opening.
    static bool TryShowOnQuit(float now);

protected:
    void OnEnable() override;
    /// Binds the two buttons (found by name anywhere under the popup).
    void SetUIEvents() override;
};

}  // namespace VexaFramework
