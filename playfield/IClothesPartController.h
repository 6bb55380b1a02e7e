#pragma once

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

/// One piece of a clothes set: deleting a selected piece removes the whole set.
class IClothesPartController {
public:
    virtual ~IClothesPartController() = default;
    /// The scene object of the set the piece belongs to.
    virtual Platform::GameObject* GetparentControll() const = 0;
};

}  // namespace Tumbleworks
