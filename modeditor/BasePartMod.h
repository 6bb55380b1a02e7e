#pragma once
#include "modeditor/IObjectModEditor.h"
#include "platform/core/Behaviour.h"

namespace Tumbleworks {

/// A part of a mod template (a direct child of the template instance, with a sprite renderer and
/// a collider on "Default", which the editor's taps hit).
class BasePartMod : public Platform::Behaviour, public IObjectModEditor {
public:
    void ChangeSortingOrder(int order) override;
    void ChangeSprite(std::shared_ptr<Platform::Sprite> sprite) override;
};

}  // namespace Tumbleworks
