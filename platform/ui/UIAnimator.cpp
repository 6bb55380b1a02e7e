/*
 * Runs one named state at a time over an object's position, scale and alpha. Play records the
 * state and applies its starting pose, Update adds time and applies the eased progress, and Finish
 * applies the end pose, fires the event and may hide the object. The running state is kept by name
 * and looked up again at each step, so the list may change in between.
 */
#include "platform/ui/UIAnimator.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {

// Indexed by the Ease value when writing and searched for it when reading, so the order must match
// the enumeration.
const char* kEaseNames[] = {"Linear", "InQuad", "OutQuad", "InOutQuad", "OutBack"};

// Takes progress from 0 to 1, and each curve starts at 0 and ends at 1. OutBack goes past 1 on the
// way: at t = 0.5 it gives about 1.09.
float Eased(UIAnimatorState::Ease e, float t) {
    switch (e) {
        case UIAnimatorState::Ease::InQuad:
            return t * t;
        case UIAnimatorState::Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case UIAnimatorState::Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case UIAnimatorState::Ease::OutBack: {
            float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        default:
            return t;
    }
}

template <class V>
void ReadTrack(const nlohmann::json& j, const char* key, std::optional<std::pair<V, V>>& out) {
    // A missing track leaves the target as it was; a track that lacks "from" or "to" throws.
    if (!j.contains(key)) return;
    const auto& t = j.at(key);
    out = std::make_pair(t.at("from").get<V>(), t.at("to").get<V>());
}
template <class V>
void WriteTrack(nlohmann::json& j, const char* key, const std::optional<std::pair<V, V>>& in) {
    if (in) j[key] = {{"from", in->first}, {"to", in->second}};
}

}  // namespace

void to_json(nlohmann::json& j, const UIAnimatorState& s) {
    j = {{"name", s.name},
         {"duration", s.duration},
         {"ease", kEaseNames[static_cast<int>(s.ease)]},
         {"deactivateAtEnd", s.deactivateAtEnd}};
    WriteTrack(j, "position", s.position);
    WriteTrack(j, "scale", s.scale);
    WriteTrack(j, "alpha", s.alpha);
}

void from_json(const nlohmann::json& j, UIAnimatorState& s) {
    s.name = j.at("name").get<std::string>();
    // A negative duration becomes 0, which Play finishes at once.
    s.duration = std::max(0.0f, j.value("duration", s.duration));
    std::string ease = j.value("ease", std::string(kEaseNames[static_cast<int>(s.ease)]));
    auto it = std::find(std::begin(kEaseNames), std::end(kEaseNames), ease);
    if (it == std::end(kEaseNames)) throw std::invalid_argument("unknown ease " + ease);
    s.ease = static_cast<UIAnimatorState::Ease>(it - std::begin(kEaseNames));
    ReadTrack(j, "position", s.position);
    ReadTrack(j, "scale", s.scale);
    ReadTrack(j, "alpha", s.alpha);
    s.deactivateAtEnd = j.value("deactivateAtEnd", false);
}

const UIAnimatorState* UIAnimator::Find(const std::string& n) const {
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

bool UIAnimator::Play(const std::string& stateName) {
    const UIAnimatorState* s = Find(stateName);
    if (!s) return false;
    current_ = stateName;
    elapsed_ = 0;
    playing_ = true;
    // Tells OnEnable that this activation comes from Play, so that the default state doesn't
    // replace the one just chosen.
    startedByPlay_ = true;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    startedByPlay_ = false;
    Apply(*s, 0);
    // With no duration the end event fires before Play returns.
    if (s->duration <= 0) Finish();
    return true;
}

void UIAnimator::Apply(const UIAnimatorState& s, float t) {
    float e = Eased(s.ease, t);
    if (s.position)
        if (RectTransform* r = RectOf(this))
            r->SetAnchoredPosition(Vector2::Lerp(s.position->first, s.position->second, e));
    if (s.scale) {
        Vector2 v = Vector2::Lerp(s.scale->first, s.scale->second, e);
        transform()->SetLocalScale({v.x, v.y, 1});
    }
    if (s.alpha) {
        auto* group = gameObject()->GetComponent<CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<CanvasGroup>();
        // Clamped because OutBack overshoots, which would carry alpha beyond its end value.
        group->alpha = s.alpha->first + (s.alpha->second - s.alpha->first) * std::clamp(e, 0.0f, 1.0f);
    }
}

void UIAnimator::Finish() {
    if (!playing_) return;
    // Cleared before the event, so a listener calling Finish returns at once and one calling Play
    // can be noticed below.
    playing_ = false;
    const UIAnimatorState* s = Find(current_);
    if (!s) return;
    Apply(*s, 1);
    // Name and flag are copied because a listener may start another state or change the list,
    // leaving current_ different or s dangling.
    std::string name = current_;
    bool hide = s->deactivateAtEnd;
    onStateEnd.Invoke(name);
    // Hides only if no listener started something else. Replaying the same state leaves the name
    // equal but playing_ true, so the object stays visible.
    if (hide && current_ == name && !playing_) gameObject()->SetActive(false);
}

void UIAnimator::OnEnable() {
    if (!startedByPlay_ && !defaultState.empty() && current_.empty()) Play(defaultState);
}

void UIAnimator::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // the component alone: hold the state
    // Deactivated part-way (a popup closed mid-"Hide"): the next showing starts afresh.
    current_.clear();
    elapsed_ = 0;
    playing_ = false;
}

void UIAnimator::Update() {
    if (!playing_) return;
    const UIAnimatorState* s = Find(current_);
    // The state was removed or renamed while running: stop without an end event.
    if (!s) {
        playing_ = false;
        return;
    }
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Time past the end is dropped, and Finish applies exactly t = 1. A zero duration also ends
    // here, before the division.
    if (elapsed_ >= s->duration) Finish();
    else Apply(*s, elapsed_ / s->duration);
}

void UIAnimator::DescribeType(ComponentTypeBuilder<UIAnimator>& t) {
    t.Field("states", &UIAnimator::states);
    t.Field("defaultState", &UIAnimator::defaultState);
    t.Field("useUnscaledTime", &UIAnimator::useUnscaledTime);
}

}  // namespace Platform
