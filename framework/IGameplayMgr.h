#pragma once

namespace Platform {
class Transform;
}

namespace VexaFramework {

/// What the framework asks of the play-field manager, which lives with the play field and
/// enters itself into GameMgr::gameplayMgr when it is created.
class IGameplayMgr {
public:
    virtual ~IGameplayMgr() = default;
    /// Builds the chosen map.
    virtual void EnterGame(int mapSelected) = 0;
    /// Clears the play field.
    virtual void ResetGame() = 0;
    /// The object under the main camera that holds the weather effects.
    virtual void SetWeatherContainer(Platform::Transform* trContainWheather) = 0;
};

}  // namespace VexaFramework
