#pragma once
#include <memory>

namespace Platform {
class Sprite;
}

namespace Tumbleworks {

/// A part of a mod template as the editor drives it.
class IObjectModEditor {
public:
    virtual ~IObjectModEditor() = default;
    /// The sorting order of the sprite renderer on the part's own object.
    virtual void ChangeSortingOrder(int order) = 0;
    /// The sprite the part's own renderer shows.
    virtual void ChangeSprite(std::shared_ptr<Platform::Sprite> sprite) = 0;
};

}  // namespace Tumbleworks
