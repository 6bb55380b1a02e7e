#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

/// One named animation of a UI element: optional tracks for the anchored position, the scale
/// and the alpha (through a CanvasGroup on the object), eased over a duration. Playing a state
/// activates the object; a state with deactivateAtEnd hides it once it has finished.
struct UIAnimatorState {
    enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
    std::string name;
    float duration = 0.25f;
    Ease ease = Ease::OutQuad;
    std::optional<std::pair<Vector2, Vector2>> position;
    std::optional<std::pair<Vector2, Vector2>> scale;
    std::optional<std::pair<float, float>> alpha;
    bool deactivateAtEnd = false;
};
void to_json(nlohmann::json& j, const UIAnimatorState& s);
void from_json(const nlohmann::json& j, UIAnimatorState& s);

/// Plays named states ("Show", "Hide", ...) on its object and reports the end of each through
/// onStateEnd (with the state's name). Runs on unscaled time unless told otherwise, so screens
/// animate while the game is paused.
class UIAnimator : public Behaviour {
public:
    static void DescribeType(ComponentTypeBuilder<UIAnimator>& t);
    std::vector<UIAnimatorState> states;
    /// Played when the object becomes active, if set and no state was played since it was last
    /// deactivated (a Play made while it is being shown wins). Deactivation forgets the state.
    std::string defaultState;
    bool useUnscaledTime = true;
    UIEvent<const std::string&> onStateEnd;

    /// Starts a state from its beginning; false when there is no state of that name.
    bool Play(const std::string& stateName);
    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return playing_; }
    /// Jumps to the end of the current state (its end event fires).
    void Finish();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const UIAnimatorState* Find(const std::string& n) const;
    void Apply(const UIAnimatorState& s, float t);

    std::string current_;
    float elapsed_ = 0;
    bool playing_ = false;
    bool startedByPlay_ = false;
};

}  // namespace Platform
