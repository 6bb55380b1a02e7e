#pragma once

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

/// A part of a larger whole (a body part's human, a vehicle part's vehicle).
class IPartOfBigObject {
public:
    virtual ~IPartOfBigObject() = default;
    /// The scene object of the whole the part belongs to.
    virtual Platform::GameObject* GetParentObject() = 0;
};

}  // namespace Tumbleworks
