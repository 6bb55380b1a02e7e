/*
 * Plays one state of a state machine at a time: Advance moves the clip time, fires events, writes
 * the pose and then considers transitions. Every change of state goes through Start, which resets
 * the time, binds the curves to objects and applies the first pose. Events and poses can call back
 * into this animator, so Start and Forget raise generation_, and the loops in FireEvents and
 * ApplyPose stop once it differs from the value they began with. Time is kept as completed passes
 * plus the time within the current pass.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/assets/Resources.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/EffectSystem.h"
#include "platform/render/IAnimationEventReceiver.h"

namespace Platform {

namespace {
// Bounds the work of one step when a looping clip is very short; time left after that many passes
// is dropped.
constexpr int kMaxPassesPerStep = 1000;
// Absorbs rounding in summed times, so a normalized time of 0.9999995 still meets an exit time of
// 1.
constexpr float kTimeEpsilon = 1e-6f;

// Non-owning pointers to the enabled animators. All() hands out this very vector, so enabling or
// disabling one during a walk over it can invalidate the iteration.
std::vector<Animator*>& Live() {
    static std::vector<Animator*> v;
    return v;
}

// Both tables are indexed by enum value, so their order must match the enumerators.
const char* const kParameterTypes[] = {"Bool", "Float", "Int", "Trigger"};
const char* const kConditionModes[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

// An unknown name throws instead of falling back to a default, so a misspelt type or mode cannot
// pass as another one.
template <class E, size_t N>
E EnumByName(const nlohmann::json& j, const char* const (&names)[N], const char* what) {
    std::string name = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    throw std::invalid_argument(std::string("unknown ") + what + " \"" + name + "\"");
}
}  // namespace

void to_json(nlohmann::json& j, const AnimatorState& s) {
    j = {{"name", s.name}, {"clip", s.clipPath}, {"speed", s.speed}};
    // Written only when set, because absence means that the clip's own loop flag decides.
    if (s.loop) j["loop"] = *s.loop;
}
void from_json(const nlohmann::json& j, AnimatorState& s) {
    s.name = j.at("name").get<std::string>();
    s.clipPath = j.value("clip", std::string());
    s.speed = j.value("speed", 1.0f);
    if (j.contains("loop")) s.loop = j.at("loop").get<bool>();
}
void to_json(nlohmann::json& j, const AnimatorParameter& p) {
    j = {{"name", p.name}, {"type", kParameterTypes[static_cast<int>(p.type)]}, {"value", p.value}};
}
void from_json(const nlohmann::json& j, AnimatorParameter& p) {
    p.name = j.at("name").get<std::string>();
    p.type = EnumByName<AnimatorParameterType>(j.at("type"), kParameterTypes, "parameter type");
    const auto& v = j.value("value", nlohmann::json(0));
    p.value = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
}
void to_json(nlohmann::json& j, const AnimatorTransition& t) {
    j = {{"from", t.from}, {"to", t.to}, {"hasExitTime", t.hasExitTime}, {"exitTime", t.exitTime}};
    auto& cs = j["conditions"] = nlohmann::json::array();
    for (auto& c : t.conditions)
        cs.push_back({{"parameter", c.parameter},
                      {"mode", kConditionModes[static_cast<int>(c.mode)]},
                      {"threshold", c.threshold}});
}
void from_json(const nlohmann::json& j, AnimatorTransition& t) {
    // A transition without "from" applies in any state.
    t.from = j.value("from", std::string(AnimatorTransition::kAnyState));
    t.to = j.at("to").get<std::string>();
    t.hasExitTime = j.value("hasExitTime", false);
    t.exitTime = j.value("exitTime", 1.0f);
    t.conditions.clear();
    for (auto& c : j.value("conditions", nlohmann::json::array()))
        t.conditions.push_back({c.at("parameter").get<std::string>(),
                                EnumByName<AnimatorConditionMode>(c.value("mode", nlohmann::json("If")),
                                                                  kConditionModes, "condition mode"),
                                c.value("threshold", 0.0f)});
}

const std::vector<Animator*>& Animator::All() { return Live(); }

void Animator::OnEnable() {
    Live().push_back(this);
    EffectSystem::Ensure();
    StartDefault();
}

// Does nothing while a state is current, so OnEnable and each Advance can call it freely. A
// default name that matches no state falls back to the first state.
void Animator::StartDefault() {
    if (current_ >= 0 || states.empty()) return;
    AnimatorState* first = defaultState.empty() ? nullptr : FindState(defaultState);
    Start(first ? *first : states.front(), 0);
}

void Animator::OnDisable() {
    std::erase(Live(), this);
    // A deactivated object (a pooled effect going back) starts its default state anew next time;
    // a disabled component alone holds its state and time.
    if (!gameObject()->activeInHierarchy()) Forget();
}

void Animator::Forget() {
    current_ = -1;
    passTime_ = 0;
    passes_ = 0;
    passStartPending_ = true;
    finished_ = false;
    ++generation_;  // events being fired stop
}

// The reference is good until states next grows, as the vector may move its elements. The playing
// state is kept as an index and survives that.
AnimatorState& Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float stateSpeed) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = stateSpeed;
    states.push_back(std::move(s));
    return states.back();
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float value) {
    parameters.push_back({std::move(name), type, value});
}

AnimatorState* Animator::FindState(std::string_view name) {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Serves the getters and conditions, which accept a parameter of any type: GetBool on a Float of
// 0.5 is true. Among duplicate names the first wins.
const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Serves the setters: the type must match as well, and a miss is logged, so a wrong call leaves
// the values alone.
AnimatorParameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) {
    for (auto& p : parameters)
        if (p.name == name && p.type == type) return &p;
    Log::Warning("Animator " + gameObject()->name + ": no " + kParameterTypes[static_cast<int>(type)] +
                 " parameter \"" + std::string(name) + "\"");
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Float)) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p ? p->value : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Stored as a float, so whole numbers are exact only up to 16777216 in magnitude.
    if (auto* p = FindParameter(name, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = FindParameter(name);
    // The cast truncates toward zero: 2.9 reads as 2.
    return p ? static_cast<int>(p->value) : 0;
}
// The trigger stays set until a transition that names it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger)) p->value = 0;
}

const std::string& Animator::currentState() const {
    // Gives the returned reference something lasting to point to when no state plays.
    static const std::string none;
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

// A clip assigned in code takes precedence over the path. A failed load is remembered in the
// state, so it is neither retried nor logged each frame.
const AnimationClip* Animator::Clip(AnimatorState& s) {
    if (!s.clip && !s.clipPath.empty() && !s.clipMissing) {
        s.clip = Resources::Load<AnimationClip>(s.clipPath);
        if (!s.clip) {
            s.clipMissing = true;
            Log::Error("Animator " + gameObject()->name + ": no animation clip \"" + s.clipPath + "\"");
        }
    }
    return s.clip.get();
}

bool Animator::Looping(AnimatorState& s) {
    const AnimationClip* c = Clip(s);
    return s.loop.value_or(c && c->loop);
}

// Counts whole passes too: with length 2, one completed pass and 1 s into the next, it returns
// 1.5. A clip without length has no fraction, so it reads 0 until finished and then 1.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const auto& clip = states[static_cast<size_t>(current_)].clip;
    float length = clip ? clip->length : 0;
    if (length <= 0) return finished_ ? 1.0f : 0.0f;
    return (static_cast<float>(passes_) * length + passTime_) / length;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator " + gameObject()->name + ": only layer 0 plays");
        return;
    }
    AnimatorState* s = FindState(state);
    if (!s) {
        Log::Warning("Animator " + gameObject()->name + ": no state \"" + std::string(state) + "\"");
        return;
    }
    // Negative infinity means that no time was given: a state already playing then carries on
    // undisturbed. Any other value restarts it, even if it is the current one.
    bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    if (keep && s - states.data() == current_) return;
    // NaN and negative times start at the beginning.
    Start(*s, keep || std::isnan(normalizedTime) ? 0.0f : std::max(normalizedTime, 0.0f));
}

// The state must be an element of states, since its index comes from its address.
void Animator::Start(AnimatorState& s, float normalized) {
    current_ = static_cast<int>(&s - states.data());
    ++generation_;
    const AnimationClip* clip = Clip(s);
    float length = clip ? clip->length : 0;
    passes_ = 0;
    passTime_ = 0;
    finished_ = false;
    passStartPending_ = true;
    if (length > 0 && normalized > 0) {
        float total = normalized * length;
        // With length 2 and normalized 2.25, the total is 4.5, giving 2 passes and 0.5 s. With
        // normalized 3, the total is 6, giving 2 passes and 2 s, the end pose, rather than 3
        // passes and 0 s.
        if (Looping(s)) {
            // A whole number of passes lands on the end pose of the last one.
            passes_ = static_cast<int>(std::ceil(total / length - kTimeEpsilon)) - 1;
            passTime_ = total - static_cast<float>(passes_) * length;
        } else {
            passTime_ = std::min(total, length);
            finished_ = passTime_ >= length - kTimeEpsilon;
        }
        // While pending, the first step includes events exactly at the start time: starting at 0.5
        // s fires an event at 0.5 but none before it. A state that starts finished fires none.
        passStartPending_ = !finished_;
    }
    Bind();
    ApplyPose();
}

// Builds one entry per curve, null where the path finds nothing, so that indices match the clip's
// curves. Paths are resolved only here, so a child added later is not animated until the next
// Start.
void Animator::Bind() {
    targets_.clear();
    const AnimationClip* clip = current_ >= 0 ? Clip(states[static_cast<size_t>(current_)]) : nullptr;
    if (!clip) return;
    for (auto& curve : clip->curves) {
        Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
        targets_.emplace_back(t ? t->gameObject() : nullptr);
    }
}

void Animator::ApplyPose() {
    if (current_ < 0) return;
    // The copy keeps the clip alive if a callback replaces it in the state. The size check below
    // skips the pose when the clip no longer fits the bound targets.
    std::shared_ptr<AnimationClip> clip = states[static_cast<size_t>(current_)].clip;
    if (!clip || targets_.size() != clip->curves.size()) return;
    uint32_t generation = generation_;
    // Taken once, so all curves are sampled at the same time even if a callback changes passTime_.
    float at = passTime_;
    // A curve may switch objects on or off, whose callbacks may play or forget a state.
    for (size_t i = 0; i < clip->curves.size() && generation == generation_; ++i)
        if (GameObject* g = targets_[i].Get()) clip->Apply(clip->curves[i], *g, at);
}

// Covers the range after from up to and including to, so an event on the border of two steps fires
// once: at 0.5, it belongs to the step 0 to 0.5 and not to 0.5 to 1. The inclusive form lets an
// event at time 0 fire at the start of a pass.
void Animator::FireEvents(float from, float to, bool inclusiveFrom, bool& interrupted) {
    std::shared_ptr<AnimationClip> clip = states[static_cast<size_t>(current_)].clip;  // kept while events run
    uint32_t generation = generation_;
    for (auto& e : clip->events) {
        if (e.time > to) break;
        if (inclusiveFrom ? e.time < from : e.time <= from) continue;
        passTime_ = e.time;  // receivers see the pose of the event's time
        ApplyPose();
        // Gathered as references before any call, because a receiver may destroy components,
        // itself or others; each is checked again just before its turn.
        std::vector<Ref<IAnimationEventReceiver>> receivers;
        for (auto* r : gameObject()->GetComponents<IAnimationEventReceiver>()) receivers.emplace_back(r);
        for (auto& r : receivers)
            if (auto* receiver = r.Get()) Guarded("animation event", [&] { receiver->OnAnimationEvent(e.function); });
        // A changed generation means that passTime_ now belongs to another start, so the caller
        // must not write to it any more.
        if (generation != generation_ || !isActiveAndEnabled()) {
            interrupted = true;
            return;
        }
    }
}

// Returns false if an event changed the state or disabled the animator, and the caller must then
// stop. A state without a clip returns true, so its transitions are still considered.
bool Animator::AdvanceTime(float dt) {
    AnimatorState& s = states[static_cast<size_t>(current_)];
    const AnimationClip* clip = Clip(s);
    if (!clip || finished_) return true;
    bool loop = Looping(s), interrupted = false;
    // Length and looping are read before events run, since a callback may alter the states that s
    // and clip refer to.
    float length = clip->length;
    if (length <= 0) {  // an instant clip: its events once, then done
        if (passStartPending_) FireEvents(0, 0, true, interrupted);
        passStartPending_ = false;
        finished_ = true;
        return !interrupted;
    }
    float remaining = dt;
    // With length 1, passTime_ 0.8 and dt 0.5, a looping clip first runs 0.8 to 1, then wraps and
    // runs 0 to 0.3.
    for (int pass = 0; remaining > 0 && pass < kMaxPassesPerStep; ++pass) {
        // Wrapping waits until there is more time to spend, so a step that lands on the end shows
        // the end pose and reads as a whole normalized time.
        if (passTime_ >= length) {  // the last pass ended on its end pose: the next one begins
            passTime_ = 0;
            ++passes_;
            passStartPending_ = true;
        }
        float begin = passTime_, end = std::min(begin + remaining, length);
        FireEvents(begin, end, passStartPending_, interrupted);  // moves passTime_ to each event
        if (interrupted) return false;
        remaining -= end - begin;
        passTime_ = end;
        passStartPending_ = false;
        if (passTime_ >= length && !loop) {
            finished_ = true;
            break;
        }
    }
    return true;
}

// A missing parameter fails every mode, IfNot included. Equality is exact, so it suits Int
// parameters better than computed Float values.
bool Animator::Holds(const AnimatorCondition& c) const {
    const AnimatorParameter* p = FindParameter(c.parameter);
    if (!p) return false;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return p->value != 0;
        case AnimatorConditionMode::IfNot:
            return p->value == 0;
        case AnimatorConditionMode::Greater:
            return p->value > c.threshold;
        case AnimatorConditionMode::Less:
            return p->value < c.threshold;
        case AnimatorConditionMode::Equals:
            return p->value == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return p->value != c.threshold;
    }
    return false;
}

// Takes at most one transition per call, and list order decides between several that qualify.
void Animator::TakeTransitions() {
    const std::string current = currentState();
    for (auto& t : transitions) {
        bool any = t.from == AnimatorTransition::kAnyState;
        // An any-state transition does not re-enter the state it leads to, or it would restart
        // that state on each step while its conditions hold. One that names the same state in both
        // places may.
        if (any ? t.to == current : t.from != current) continue;
        if (t.conditions.empty() && !t.hasExitTime) continue;
        // Passes count, so for a looping clip an exit time of 1.5 is met halfway through the
        // second pass and stays met afterwards.
        if (t.hasExitTime && normalizedTime() < t.exitTime - kTimeEpsilon) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](auto& c) { return Holds(c); })) continue;
        AnimatorState* to = FindState(t.to);
        // An unknown target is passed over before any trigger is cleared, so a later transition
        // can still use them.
        if (!to) continue;
        // Only the triggers this transition names are used up; others stay set for later steps.
        for (auto& c : t.conditions)
            for (auto& p : parameters)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
        Start(*to, 0);
        return;
    }
}

void Animator::Advance(float dt) {
    StartDefault();                         // states added after the animator began running
    if (!(dt > 0) || current_ < 0) return;  // a stopped game clock holds everything
    // The factors multiply: dt 0.1 at animator speed 2 and state speed 0.5 advances 0.1 s. A
    // product of zero or less moves no time, but transitions are still considered.
    float step = dt * speed * states[static_cast<size_t>(current_)].speed;
    if (step > 0 && !finished_) {  // a finished state leaves its end pose alone
        // An event that changed the state has already posed the new one, so neither pose nor
        // transitions follow in this step.
        if (!AdvanceTime(step)) return;
        ApplyPose();
        if (current_ < 0 || !isActiveAndEnabled()) return;  // the pose hid the object
    }
    TakeTransitions();
}

// The playing state and its time are not described, only the setup and parameter values. The
// enabled flag goes through SetEnabled instead of being written as a field.
void Animator::DescribeType(ComponentTypeBuilder<Animator>& t) {
    t.Field("states", &Animator::states);
    t.Field("transitions", &Animator::transitions);
    t.Field("parameters", &Animator::parameters);
    t.Field("defaultState", &Animator::defaultState);
    t.Field("speed", &Animator::speed);
    t.Property<bool>(
        "enabled", [](const Animator& a) { return a.enabled(); }, [](Animator& a, const bool& v) { a.SetEnabled(v); });
}

}  // namespace Platform
