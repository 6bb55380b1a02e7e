#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

/// One key of a curve: value at a time, with the slopes on its left and right.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A float-to-float curve evaluated by cubic Hermite interpolation between keys and held
/// constant before the first and after the last key (a rope's sag along its length).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    /// 0 with no keys, the key's value with one.
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Inserts a key in time order; returns its index.
    int AddKey(Keyframe k);
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

/// JSON: {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} or the bare list of keys;
/// missing members are 0.
void to_json(nlohmann::json& j, const Keyframe& k);
void from_json(const nlohmann::json& j, Keyframe& k);
void to_json(nlohmann::json& j, const AnimationCurve& c);
void from_json(const nlohmann::json& j, AnimationCurve& c);

}  // namespace Platform
