/*
 * Fills the adjustment panels for the current selection and carries the player's changes back to
 * it. No selection is kept here: each call reads it afresh from GameplayMgr, and most do nothing
 * more without one. Opening a slider panel shows it, sets the slider silently and writes the
 * label; a later drag arrives through the handlers added in Bind and goes to the selected objects.
 * A team click writes the team first and then refreshes the marks, because for a single human the
 * marks are read back from that human.
 */
#include "hud/AdjustmentPanels.h"

#include <cmath>

#include "hud/UIGameplay.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IGeneralObject.h"
#include "playfield/PivotScaleEventController.h"

using namespace Platform;

namespace Tumbleworks {

namespace {

constexpr float kDefaultGravity = 1;
constexpr float kDefaultRange = 3;

void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// The existence test comes before the component lookup, so an empty or destroyed selection entry
// gives null, and callers need only one check.
template <class T>
T* On(GameObject* g) {
    return GameplayMgr::Exists(g) ? g->GetComponent<T>() : nullptr;
}

/// The verb on every selected object that still exists.
template <class F>
void EachSelected(const F& verb) {
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) return;
    // The loop runs over a copy, so a verb that changes the selection cannot invalidate the
    // iteration. Entries without an IBaseActionObject are skipped.
    auto list = field->multilObjectSelected;
    for (const auto& s : list)
        if (auto* action = On<IBaseActionObject>(s.Get())) verb(*action);
}

}  // namespace

// The product is taken in float and only then widened for rounding: 0.375 gives 37.5 and the label
// "38%".
std::string AdjustmentPanels::GravityLabel(float value) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    double percent = std::nearbyint(static_cast<double>(value * 100.0f));
    return std::to_string(static_cast<long long>(percent)) + "%";
}

std::string AdjustmentPanels::RangeLabel(float value) { return Invariant::FormatGeneral(value, 7); }

// Meant to run once per screen: with two listeners on a team button, one click would set the team
// and at once take it away again. The handlers hold this, so the panels must outlive them.
void AdjustmentPanels::Bind() {
    if (Slider* gravity = ui_.sliderGravity.Get())
        gravity->onValueChanged.AddListener([this](float v) { OnSliderGravityChange(v); });
    if (Slider* range = ui_.sliderRangeAttack.Get())
        range->onValueChanged.AddListener([this](float v) { OnSliderRangeAttackChange(v); });
    for (auto& [team, button] : ui_.dictButtonSetTeams)
        if (auto* b = button ? button->gameObject()->GetComponent<Button>() : nullptr) {
            // Captured by value, so each button keeps its own team after the loop has moved on.
            TeamLivingType t = team;
            b->onClick.AddListener([this, t] { OnClickSetTeam(t); });
        }
}

void AdjustmentPanels::SetGravityLabel(float value) {
    if (Text* label = ui_.txt_Gravity.Get()) label->SetText(GravityLabel(value));
}

void AdjustmentPanels::SetRangeLabel(float value) {
    if (Text* label = ui_.txt_radiusAttack.Get()) label->SetText(RangeLabel(value));
}

// ---------------------------------------------------------------------------------------------
// Gravity and range.

void AdjustmentPanels::ShowPanelChangeGravity() {
    SetActive(ui_.panelChangeGravity.Get(), true);
    GameplayMgr* field = GameplayMgr::Current();
    Slider* slider = ui_.sliderGravity.Get();
    if (!field || !slider) return;
    float value = kDefaultGravity;
    // With several objects selected there is no single value to show, so the slider opens at 1
    // whatever they hold. The same default stands when nothing usable is selected.
    if (field->multilObjectSelected.size() < 2)
        if (auto* general = On<IGeneralObject>(field->objectSelected.Get())) value = general->GetCurrentGravity();
    slider->SetValueWithoutNotify(value);
    // The label takes the value back from the slider, so the two agree even if the slider adjusted
    // what it was given.
    SetGravityLabel(slider->value());
}

void AdjustmentPanels::HidePanelChangeGravity() { SetActive(ui_.panelChangeGravity.Get(), false); }

void AdjustmentPanels::OnSliderGravityChange(float value) {
    SetGravityLabel(value);
    // The value is absolute, not a change: after one drag, objects that had different gravities
    // all share the same one.
    EachSelected([value](IBaseActionObject& a) { a.ChangeGravity(value); });
}

void AdjustmentPanels::ShowPanelChangeRangeAttack() {
    SetActive(ui_.panelChangeRangeAttack.Get(), true);
    GameplayMgr* field = GameplayMgr::Current();
    Slider* slider = ui_.sliderRangeAttack.Get();
    if (!field || !slider) return;
    float value = kDefaultRange;
    // This counts humans, not objects, unlike the gravity panel. With none or several the slider
    // opens at 3; with one, the value comes from objectSelected.
    if (field->GetTotalHumanSelected() == 1)
        if (auto* general = On<IGeneralObject>(field->objectSelected.Get())) value = general->GetCurrentRadiusAttack();
    slider->SetValueWithoutNotify(value);
    SetRangeLabel(slider->value());
}

void AdjustmentPanels::HidePanelChangeRangeAttack() { SetActive(ui_.panelChangeRangeAttack.Get(), false); }

void AdjustmentPanels::OnSliderRangeAttackChange(float value) {
    SetRangeLabel(value);
    EachSelected([value](IBaseActionObject& a) { a.ChangeRangeAttack(value); });
}

// ---------------------------------------------------------------------------------------------
// Scale.

void AdjustmentPanels::ShowPanelScale() {
    GameObject* panel = ui_.panelResizeObject.Get();
    GameplayMgr* field = GameplayMgr::Current();
    if (!panel) return;
    // Active first: the handle's follow routine needs a live host.
    panel->SetActive(true);
    if (auto* handle = panel->GetComponent<PivotScaleEventController>(); handle && field)
        handle->SetTarget(field->multilObjectSelected);
}

void AdjustmentPanels::HidePanelScale() { SetActive(ui_.panelResizeObject.Get(), false); }

// ---------------------------------------------------------------------------------------------
// Teams.

void AdjustmentPanels::ShowPanelSetTeam() {
    SetActive(ui_.panelSetTeam.Get(), true);
    // None means that several selected humans open with no team marked, even if they share one; a
    // single human's own team is still found and marked.
    UpdatePanelSetTeam(TeamLivingType::None);
}

void AdjustmentPanels::HidePanelSetTeam() { SetActive(ui_.panelSetTeam.Get(), false); }

void AdjustmentPanels::UpdatePanelSetTeam(TeamLivingType targetTeam) {
    // Clearing every mark first leaves at most one lit, and none when the method returns early.
    for (auto& [team, button] : ui_.dictButtonSetTeams) SetActive(UIGameplay::ActiveMark(button.Get()), false);
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) return;
    TeamLivingType shown = TeamLivingType::None;
    // This branch also covers no human at all: the lookup then finds no body part, shown stays
    // None and targetTeam is ignored.
    if (field->GetTotalHumanSelected() < 2) {
        if (auto* part = On<BaseBodyPartController>(field->objectSelected.Get())) shown = part->HumanTeam();
    } else {
        shown = targetTeam;
    }
    if (shown == TeamLivingType::None) return;
    auto it = ui_.dictButtonSetTeams.find(shown);
    if (it != ui_.dictButtonSetTeams.end()) SetActive(UIGameplay::ActiveMark(it->second.Get()), true);
}

void AdjustmentPanels::OnClickSetTeam(TeamLivingType teamType) {
    GameplayMgr* field = GameplayMgr::Current();
    if (!field) return;
    if (field->GetTotalHumanSelected() >= 2) {
        auto list = field->multilObjectSelected;
        TeamLivingType current = TeamLivingType::None;
        // Each body part overwrites current, so the last one in the list decides. If the list ends
        // with a human of team B, clicking B takes the team from all of them, while clicking A
        // puts them all in A.
        for (const auto& s : list)
            if (auto* part = On<BaseBodyPartController>(s.Get())) current = part->HumanTeam();
        TeamLivingType team = teamType == current ? TeamLivingType::None : teamType;
        for (const auto& s : list)
            if (auto* part = On<BaseBodyPartController>(s.Get())) part->HumanTeam(team);
        // The new team has to be passed along, since for several humans the marks follow the
        // argument alone.
        UpdatePanelSetTeam(team);
        return;
    }
    auto* part = On<BaseBodyPartController>(field->objectSelected.Get());
    if (!part) return;
    part->HumanTeam(teamType == part->HumanTeam() ? TeamLivingType::None : teamType);
    // None is enough here: with fewer than two humans the mark comes from the team just written.
    UpdatePanelSetTeam(TeamLivingType::None);
}

}  // namespace Tumbleworks
