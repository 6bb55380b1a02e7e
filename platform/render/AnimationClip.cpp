/*
 * Turns JSON into clips of time-sorted curves and events, and writes sampled curve values onto
 * game objects. A loader registered at static initialization reads the file and calls FromJson,
 * which wraps Parse and turns its exceptions into an error text. Parsing and Apply share one
 * property table, so a custom property has to be registered before a clip that uses it is parsed.
 * Sprite curves bypass that table and load their sprites on first use.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {

namespace {
using Setter = AnimationClip::Setter;

// Reads and writes back the whole vector so that the other two axes keep their values.
void SetPositionAxis(GameObject& g, int axis, float v) {
    Vector3 p = g.transform()->localPosition();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    g.transform()->SetLocalPosition(p);
}
void SetScaleAxis(GameObject& g, int axis, float v) {
    Vector3 s = g.transform()->localScale();
    (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = v;
    g.transform()->SetLocalScale(s);
}
// The channel must be 0 to 3, as it indexes the array unchecked. An object without a sprite
// renderer is left as it is.
void SetColorChannel(GameObject& g, int channel, float v) {
    if (auto* r = g.GetComponent<SpriteRenderer>()) {
        float* c[] = {&r->color.r, &r->color.g, &r->color.b, &r->color.a};
        *c[channel] = v;
    }
}

// A function-local static is built on the first call, so static initializers elsewhere can
// register properties whatever their order. The transparent comparison lets a string_view be
// looked up without building a string.
std::map<std::string, Setter, std::less<>>& Properties() {
    static std::map<std::string, Setter, std::less<>> table = {
        {"position.x", [](GameObject& g, float v) { SetPositionAxis(g, 0, v); }},
        {"position.y", [](GameObject& g, float v) { SetPositionAxis(g, 1, v); }},
        {"position.z", [](GameObject& g, float v) { SetPositionAxis(g, 2, v); }},
        {"rotation", [](GameObject& g, float v) { g.transform()->SetLocalRotationZ(v); }},
        {"scale.x", [](GameObject& g, float v) { SetScaleAxis(g, 0, v); }},
        {"scale.y", [](GameObject& g, float v) { SetScaleAxis(g, 1, v); }},
        {"scale.z", [](GameObject& g, float v) { SetScaleAxis(g, 2, v); }},
        {"color.r", [](GameObject& g, float v) { SetColorChannel(g, 0, v); }},
        {"color.g", [](GameObject& g, float v) { SetColorChannel(g, 1, v); }},
        {"color.b", [](GameObject& g, float v) { SetColorChannel(g, 2, v); }},
        {"color.a", [](GameObject& g, float v) { SetColorChannel(g, 3, v); }},
        {"alpha", [](GameObject& g, float v) { SetColorChannel(g, 3, v); }},
        {"active", [](GameObject& g, float v) { g.SetActive(v > 0.5f); }},
    };
    return table;
}
// Kept out of the table because its keys hold a path, which a float setter could not take.
constexpr const char* kSpriteProperty = "sprite";

std::shared_ptr<AnimationClip> Fail(std::string& error, std::string why) {
    error = std::move(why);
    return nullptr;
}

// Returns false for a key of the wrong shape, but a wrongly typed value throws and ends up in
// FromJson's catch. Booleans become 1 or 0, which fall on either side of the 0.5 threshold of
// "active".
bool ReadKey(const nlohmann::json& k, bool sprite, AnimationKey& out) {
    if (k.is_array() && k.size() == 2 && k[0].is_number()) {
        out.time = k[0].get<float>();
        if (sprite) out.sprite = k[1].get<std::string>();
        else out.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f) : k[1].get<float>();
        return true;
    }
    if (!k.is_object() || !k.contains("time")) return false;
    out.time = k.at("time").get<float>();
    if (sprite) out.sprite = k.at("sprite").get<std::string>();
    else {
        const auto& v = k.at("value");
        out.value = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
    }
    return true;
}

// Missing required members such as "property" or "keys" throw here, so call this through FromJson.
std::shared_ptr<AnimationClip> Parse(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) return Fail(error, "a clip is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", std::string());
    clip->loop = j.value("loop", false);
    float last = 0;
    size_t keyCount = 0;
    for (const auto& c : j.value("curves", nlohmann::json::array())) {
        AnimationTrack curve;
        curve.path = c.value("path", std::string());
        curve.property = c.at("property").get<std::string>();
        bool sprite = curve.property == kSpriteProperty;
        if (!sprite && !AnimationClip::IsProperty(curve.property))
            return Fail(error, "unknown property \"" + curve.property + "\"");
        // Without stepping, "active" keys of 0 at 0 s and 1 at 1 s would blend and switch the
        // object on just after 0.5 s instead of at 1 s.
        curve.stepped = sprite || curve.property == "active";
        for (const auto& k : c.at("keys")) {
            AnimationKey key;
            if (!ReadKey(k, sprite, key)) return Fail(error, "a key is [time, value] or {\"time\", \"value\"}");
            if (!std::isfinite(key.time) || key.time < 0 || !std::isfinite(key.value))
                return Fail(error, "key times are finite and not negative");
            // The count runs over all curves of the clip, not per curve.
            if (++keyCount > AnimationClip::kMaxKeys) return Fail(error, "too many keys");
            last = std::max(last, key.time);
            curve.keys.push_back(std::move(key));
        }
        if (curve.keys.empty()) return Fail(error, "curve \"" + curve.property + "\" has no keys");
        // KeyAt's binary search needs this order. Stability keeps keys of equal time in file
        // order, which allows jumps: with [1,0] then [1,5], the curve approaches 0 and reads 5
        // from time 1 on.
        std::stable_sort(curve.keys.begin(), curve.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        clip->curves.push_back(std::move(curve));
    }
    for (const auto& e : j.value("events", nlohmann::json::array())) {
        AnimationEvent ev{e.at("time").get<float>(), e.at("function").get<std::string>()};
        if (!std::isfinite(ev.time) || ev.time < 0) return Fail(error, "event times are finite and not negative");
        last = std::max(last, ev.time);
        clip->events.push_back(std::move(ev));
    }
    // The animator stops scanning at the first event past its range, so the order matters here
    // too.
    std::stable_sort(clip->events.begin(), clip->events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // An explicit length may be shorter than the last key or event. With length 1, an event at 1.5
    // does not fire during playback, since the animator's time stops at the length.
    clip->length = j.value("length", last);
    if (!std::isfinite(clip->length) || clip->length < 0) return Fail(error, "length is finite and not negative");
    return clip;
}

// The constant exists so that its initializer runs and registers the loader.
const bool kLoader = [] {
    Resources::RegisterLoader<AnimationClip>([](std::string_view path) -> std::shared_ptr<AnimationClip> {
        auto file = Resources::FindFile(path, {".json"});
        std::string text;
        if (file.empty() || !Resources::ReadFile(file, text)) return nullptr;
        std::string error;
        // Parsing without exceptions yields a discarded value for malformed text; that is not an
        // object, so Parse reports it like any other wrong root.
        auto clip = AnimationClip::FromJson(nlohmann::json::parse(text, nullptr, false), &error);
        if (!clip) {
            Log::Error("Animation clip " + std::string(path) + ": " + error);
            return nullptr;
        }
        // "fx/spark" gives "spark". Without a slash, rfind returns npos, which wraps to 0 when 1
        // is added, so the whole path is used.
        if (clip->name.empty()) clip->name = std::string(path.substr(path.rfind('/') + 1));
        return clip;
    });
    return true;
}();
}  // namespace

// With keys at 0, 0.5 and 1, time 0.7 finds the key at 1 as the first later one and returns index
// 1. An empty curve also returns 0, so callers test for keys before indexing.
size_t AnimationTrack::KeyAt(float time) const {
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    size_t i = KeyAt(time);
    // Times before the first key or after the last hold that key's value; nothing is extrapolated.
    if (stepped || time <= keys[i].time || i + 1 >= keys.size()) return keys[i].value;
    const AnimationKey &a = keys[i], &b = keys[i + 1];
    float span = b.time - a.time;
    // From 0 at 0 s to 90 at 0.5 s, time 0.2 gives 90 * 0.2 / 0.5 = 36.
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

void AnimationClip::Apply(const AnimationTrack& curve, GameObject& target, float time) const {
    if (curve.keys.empty()) return;
    if (curve.property == kSpriteProperty) {
        const AnimationKey& k = curve.keys[curve.KeyAt(time)];
        // The result is cached in the key, so users of the same clip share it and a missing sprite
        // is looked up and logged once. After a failed load the renderer's sprite is set to null.
        if (!k.tried) {
            k.tried = true;
            k.loaded = k.sprite.empty() ? nullptr : Sprite::Load(k.sprite);
            if (!k.loaded && !k.sprite.empty())
                Log::Error("Animation clip " + name + ": no sprite \"" + k.sprite + "\"");
        }
        if (auto* r = target.GetComponent<SpriteRenderer>()) r->sprite = k.loaded;
        return;
    }
    // Clips built in code skip Parse's property check, so an unknown name can get here and is
    // ignored.
    auto& table = Properties();
    if (auto it = table.find(curve.property); it != table.end()) it->second(target, curve.Evaluate(time));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string* error) {
    std::string why;
    std::shared_ptr<AnimationClip> clip;
    try {
        clip = Parse(j, why);
    } catch (const std::exception& e) {
        why = e.what();
        clip = nullptr;
    }
    if (!clip && error) *error = why.empty() ? "bad clip" : why;
    return clip;
}

// Replaces an existing entry of the same name, built-in ones included. Registering "sprite" has no
// effect on Apply, which handles that name first.
void AnimationClip::RegisterProperty(const std::string& property, Setter setter) {
    Properties()[property] = std::move(setter);
}

bool AnimationClip::IsProperty(std::string_view property) {
    return property == kSpriteProperty || Properties().count(property) > 0;
}

}  // namespace Platform
