#pragma once
#include <string>

#include "framework/SharedEnums.h"

namespace Tumbleworks {

class UIGameplay;

/// The panels the action menu opens for the selection: gravity (a percentage slider), range of
/// attack (a radius slider for humans), scale (the resize handle) and teams (one button per
/// team). They live in the screen's layout; this binds and fills them.
///
/// Opening a panel sets its slider from the selection without reporting the change, so opening
/// never rewrites the selected objects; only the player's own drags reach them.
class AdjustmentPanels {
public:
    explicit AdjustmentPanels(UIGameplay& screen) : ui_(screen) {}

    /// The sliders' handlers and the team buttons' clicks (part of the screen's build).
    void Bind();

    void ShowPanelChangeGravity();
    void HidePanelChangeGravity();
    void OnSliderGravityChange(float value);
    void ShowPanelChangeRangeAttack();
    void HidePanelChangeRangeAttack();
    void OnSliderRangeAttackChange(float value);
    /// Hands the selection to the panel's resize handle.
    void ShowPanelScale();
    void HidePanelScale();
    void ShowPanelSetTeam();
    void HidePanelSetTeam();
    /// Marks the team of the selection: a single human's own, or targetTeam for several.
    void UpdatePanelSetTeam(TeamLivingType targetTeam);
    /// The same team again takes it away (None); another sets it.
    void OnClickSetTeam(TeamLivingType teamType);

    /// "{0}%" of the value times 100, halves to the even neighbour: 0.125 → "12%".
    static std::string GravityLabel(float value);
    /// The value in the invariant general format of a float: 3, 4.5.
    static std::string RangeLabel(float value);

private:
    void SetGravityLabel(float value);
    void SetRangeLabel(float value);

    UIGameplay& ui_;
};

}  // namespace Tumbleworks
