#pragma once
#include <memory>

#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
class Sprite;
class Text;
}  // namespace Platform

namespace Tumbleworks {

/// What the player just received: a picture and "+" the amount.
///
/// Layout contract (found recursively): the image "img_reward", the text "txtReward"; buttons
/// "bt_claim" and "overlay".
class PopupRewardGeneral : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::Image> imgReward;
    Platform::Ref<Platform::Text> txtReward;

    void Awake() override;
    void SetReward(std::shared_ptr<Platform::Sprite> spriteReward, int amount);

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
