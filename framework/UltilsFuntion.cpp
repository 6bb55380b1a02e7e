#include "framework/UltilsFuntion.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Time.h"

namespace VexaFramework {

std::string UltilsFuntion::LoadTextFile(std::string_view path) {
    auto asset = Platform::Resources::Load<Platform::TextAsset>(path);
    return asset ? asset->text : std::string();
}

float UltilsFuntion::NormalizeAngle(float angle, float minRange) {
    return NormalizeAngle(angle, minRange, minRange + 360.0f);
}

float UltilsFuntion::NormalizeAngle(float angle, float minRange, float maxRange) {
    if (!std::isfinite(angle)) return angle;
    // Whole turns off with the quotient truncated toward zero; the fraction stays.
    float turns = std::trunc(angle / 360.0f);
    float a = angle - turns * 360.0f;
    if (a < minRange) a += 360.0f;
    if (a > maxRange) a -= 360.0f;
    return a;
}

bool UltilsFuntion::IsInsideMatrix(int x, int y, int width, int height) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

GameConfig::Vector2Int UltilsFuntion::ClaimInsideMaxtrix(int x, int y, int width, int height) {
    return {std::clamp(x, 0, std::max(0, width - 1)), std::clamp(y, 0, std::max(0, height - 1))};
}

bool UltilsFuntion::IsPointInBorderMatrix(int x, int y, int width, int height) {
    return x == 0 || y == 0 || x == width - 1 || y == height - 1;
}

bool UltilsFuntion::IsPosInRange(Platform::Vector2 p, const Platform::Rect& b, float offset) {
    return p.x > b.x - offset && p.y > b.y - offset && p.x < b.x + b.width + offset &&
           p.y < b.y + b.height + offset;
}

Platform::Vector2 UltilsFuntion::ComputeTotalImpulse(std::span<const ContactImpulse> contacts) {
    Platform::Vector2 total;
    for (const auto& c : contacts) {
        total.x += c.normal.x * c.normalImpulse + c.tangentImpulse * c.normal.y;
        total.y += c.normal.y * c.normalImpulse - c.tangentImpulse * c.normal.x;
    }
    return total;
}

void UltilsFuntion::ChangeTimeScale(float timeScale) {
    Platform::Time::SetTimeScale(timeScale);
    // The step never becomes 0: at scale 0 no steps run anyway.
    Platform::Time::SetFixedDeltaTime(timeScale == 0 ? GameConfig::DefaultFixedDeltaTime
                                                     : GameConfig::DefaultFixedDeltaTime * timeScale);
    if (pauseAllSound) pauseAllSound(timeScale == 0);
}

std::string UltilsFuntion::GetChildHierachyPath(const Platform::GameObject& object) {
    std::vector<const Platform::GameObject*> chain;
    for (const auto* g = &object; g; g = g->parent()) chain.push_back(g);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

const RandomData* UltilsFuntion::RandomItem(const std::vector<RandomData>& list) {
    return RandomItem(list, Platform::Random::Range(0.0f, 100.0f));
}

const RandomData* UltilsFuntion::RandomItem(const std::vector<RandomData>& list, float r) {
    float sum = 0;
    for (const auto& entry : list) {
        sum += entry.probability;
        if (r < sum) {
            if (entry.callBack) entry.callBack();
            return &entry;
        }
    }
    return nullptr;
}

std::vector<std::string> UltilsFuntion::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::optional<Platform::Vector3> UltilsFuntion::ParseVector3(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    auto parts = Split(text.substr(1, text.size() - 2), ',');
    if (parts.size() != 3) return std::nullopt;
    auto x = Platform::Invariant::ParseFloat(parts[0]);
    auto y = Platform::Invariant::ParseFloat(parts[1]);
    auto z = Platform::Invariant::ParseFloat(parts[2]);
    if (!x || !y || !z) return std::nullopt;
    return Platform::Vector3{*x, *y, *z};
}

std::vector<Platform::Vector3> UltilsFuntion::ParseListVector3(std::string_view text, char separator) {
    std::vector<Platform::Vector3> out;
    if (text.empty()) return out;
    for (const auto& part : Split(text, separator))
        if (auto v = ParseVector3(part)) out.push_back(*v);
    return out;
}

int UltilsFuntion::AdHeight(float screenHeightDp, float dpi) {
    int base = screenHeightDp > 920 ? 92 : screenHeightDp > 720 ? 62 : screenHeightDp > 400 ? 50 : 32;
    return static_cast<int>(std::lround(base * (dpi / 160.0f)));
}

}  // namespace VexaFramework
