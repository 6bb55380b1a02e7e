/*
 * Holds a curve as keys sorted by time and blends between neighbouring keys with a cubic. The
 * constructor sorts, AddKey inserts in place and the JSON reader goes through the constructor, so
 * keys may arrive in any order. Evaluate relies on that order for its binary search.
 */
#include "platform/assets/AnimationCurve.h"

#include <algorithm>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a step: just before that time
    // the curve nears the first one's value, at it the last one's.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times get slope 0 instead of a division by zero. Linear(0, 1, 2, 5) has slope 2 and
    // gives 3 at t = 1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe k) {
    // Lands after existing keys of the same time, matching the order the constructor's sort would
    // give.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const Keyframe& key) { return t < key.time; });
    return static_cast<int>(keys_.insert(it, k) - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (!(t > keys_.front().time)) return keys_.front().value;  // NaN lands here too
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above leave only times strictly between the first and last key, so hi is neither
    // begin() nor end() and hi - 1 is valid.
    auto hi =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& key) { return x < key.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void to_json(nlohmann::json& j, const Keyframe& k) {
    j = {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}};
}

void from_json(const nlohmann::json& j, Keyframe& k) {
    if (!j.is_object()) throw std::invalid_argument("a curve key must be an object");
    k.time = j.value("time", 0.0f);
    k.value = j.value("value", 0.0f);
    k.inTangent = j.value("inTangent", 0.0f);
    k.outTangent = j.value("outTangent", 0.0f);
}

void to_json(nlohmann::json& j, const AnimationCurve& c) { j = {{"keys", c.keys()}}; }

void from_json(const nlohmann::json& j, AnimationCurve& c) {
    const nlohmann::json& keys = j.is_object() ? j.at("keys") : j;
    if (!keys.is_array()) throw std::invalid_argument("a curve must be a list of keys");
    c = AnimationCurve(keys.get<std::vector<Keyframe>>());
}

}  // namespace Platform
