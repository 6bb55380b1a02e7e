#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

class GameObject;
class Sprite;

/// A key of a curve: a number, or a sprite resource path for sprite curves.
struct AnimationKey {
    float time = 0;
    float value = 0;
    std::string sprite;
    mutable std::shared_ptr<Sprite> loaded;  // the sprite, loaded on first use
    mutable bool tried = false;
};

/// Keyframes of one property of one object under the animator ("" for its own object, "arm/hand"
/// for a descendant by path). Numbers are linear between keys; active and sprite curves step.
struct AnimationTrack {
    std::string path;
    std::string property;
    std::vector<AnimationKey> keys;
    bool stepped = false;

    float Evaluate(float time) const;
    /// Index of the last key at or before time (0 before the first).
    size_t KeyAt(float time) const;
};

/// A named function called on the object's event receivers when the clip passes its time.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

/// Keyframed curves and events over length seconds, looping or not. Loaded from JSON under
/// content/Resources (see FromJson for the format) through Resources::Load<AnimationClip>.
class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> curves;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// Writes a curve's value at time onto the target object.
    void Apply(const AnimationTrack& curve, GameObject& target, float time) const;

    /// {"length":1, "loop":false,
    ///  "curves":[{"path":"arm","property":"rotation","keys":[[0,0],[0.5,90]]},
    ///            {"path":"","property":"sprite","keys":[{"time":0,"sprite":"Sheet,a"}]}],
    ///  "events":[{"time":1,"function":"Despawn"}]}
    /// Keys are [time, value] or {"time","value"} / {"time","sprite"}; length defaults to the last
    /// key or event. Properties: position.x/y/z, rotation (local z), scale.x/y/z, color.r/g/b/a and
    /// alpha (the sprite renderer's), active, sprite, and any added with RegisterProperty.
    /// Null with the first fault in error.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error = nullptr);

    /// Adds an animatable number property (another part's component field).
    using Setter = std::function<void(GameObject&, float)>;
    static void RegisterProperty(const std::string& property, Setter setter);
    static bool IsProperty(std::string_view property);

    static constexpr size_t kMaxKeys = 100000;
};

}  // namespace Platform
