#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationClip.h"

namespace Platform {

class GameObject;

/// A named state playing a clip: by resource path ("Animations/Toast/Show") or set in code.
struct AnimatorState {
    std::string name;
    std::string clipPath;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    /// Overrides the clip's own looping when set.
    std::optional<bool> loop;
    bool clipMissing = false;  // the path loaded nothing (logged once)
};

enum class AnimatorParameterType { Bool, Float, Int, Trigger };
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0;  // bools and triggers 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

/// From a state (or "*" for any other state) to a state when every condition holds and, with an
/// exit time, once the state's normalised time reached it. A transition needs a condition or an
/// exit time. Triggers it tests are used up when it is taken; the new state starts at once.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    static constexpr const char* kAnyState = "*";
};

void to_json(nlohmann::json& j, const AnimatorState& s);
void from_json(const nlohmann::json& j, AnimatorState& s);
void to_json(nlohmann::json& j, const AnimatorParameter& p);
void from_json(const nlohmann::json& j, AnimatorParameter& p);
void to_json(nlohmann::json& j, const AnimatorTransition& t);
void from_json(const nlohmann::json& j, AnimatorTransition& t);

/// Plays named states of keyframed clips on its object and the objects below it, on the game
/// clock (a pause or time scale 0 stops it), with parameters and simple transitions, and calls
/// the object's IAnimationEventReceiver components at the clips' event times, each event once per
/// pass of its clip however long the frame.
///
/// Advanced once a frame by the effect system, after Update, routines and tweens and before
/// LateUpdate. Disabling the component holds the pose and the state's time; deactivating its
/// object forgets the state, so the next activation starts the default state from its start
/// unless a Play comes first or in the enable steps of that activation. A finished state does
/// not apply its end pose again. One layer (0).
class Animator : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<Animator>& t);
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    /// Started when the animator runs with no state playing; the first state when empty.
    std::string defaultState;
    /// Multiplies every state's speed (0 holds it).
    float speed = 1;

    /// No start time: a state already playing goes on, another starts from its beginning.
    static constexpr float kNoStartTime = -std::numeric_limits<float>::infinity();
    /// Starts a state at a normalised time: 0 from its start, 1 at its end pose at once (events
    /// skipped by the jump do not fire). The pose is applied at once. Unknown states and layers
    /// other than 0 (or -1) are logged and ignored.
    void Play(std::string_view state, int layer = 0, float normalizedTime = kNoStartTime);

    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip, float stateSpeed = 1);
    void AddParameter(std::string name, AnimatorParameterType type, float value = 0);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Name of the playing state, empty before any.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    /// Time in the state over its clip's length: whole passes plus the fraction of this one.
    float normalizedTime() const;
    /// A non-looping state reached its end.
    bool finished() const { return finished_; }

    /// Advances by dt game seconds: time and events, pose, then transitions.
    void Advance(float dt);

    static const std::vector<Animator*>& All();
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimatorState* FindState(std::string_view name);
    AnimatorParameter* FindParameter(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* FindParameter(std::string_view name) const;
    const AnimationClip* Clip(AnimatorState& s);
    bool Looping(AnimatorState& s);
    void Start(AnimatorState& s, float normalizedTime);
    void StartDefault();
    void Forget();
    void Bind();
    void ApplyPose();
    bool AdvanceTime(float dt);  // false when an event changed the state or stopped the animator
    void FireEvents(float from, float to, bool inclusiveFrom, bool& interrupted);
    void TakeTransitions();
    bool Holds(const AnimatorCondition& c) const;

    int current_ = -1;
    float passTime_ = 0;
    int passes_ = 0;
    bool passStartPending_ = true;  // events at the pass's start time still to fire
    bool finished_ = false;
    uint32_t generation_ = 0;               // bumped on every state start
    std::vector<Ref<GameObject>> targets_;  // per curve of the current clip
};

}  // namespace Platform
