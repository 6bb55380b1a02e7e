#pragma once
#include <map>

#include "framework/BaseUI.h"
#include "framework/SharedEnums.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UIAnimator;
}  // namespace Platform

namespace Tumbleworks {

/// The tutorial popup of play: a strip of picture pages, one per TutorialType, with a dot per
/// page, the page's text, paging buttons and a close button. Every page shown is stored as
/// seen; closing stores that the tutorial was seen and plays "hide", whose end returns the popup
/// to its pool.
///
/// Layout contract (found recursively): "bt_next", "bt_prev", "bt_close", "contentTut" (its
/// direct children are the pages, each with an ItemUITutorialType), "txtDesciptionTut",
/// "containDots"; a UIAnimator on the popup with the states "show" and "hide". The dot
/// template "UI/dotUI" has its mark as first child.
class UITutorial : public VexaFramework::BaseUI {
public:
    static constexpr float kSlideSeconds = 0.2f;

    // Fields, in declaration order.
    Platform::Ref<Platform::Button> btNext, btPrev;
    Platform::Ref<Platform::RectTransform> rectContentTut;
    int currentIndexTut = 0;
    Platform::Ref<Platform::Text> txtDesciptionTut;
    Platform::Ref<Platform::Transform> trContainDots;
    Platform::Vector2 posTutLeft{-1000, 0}, posTutRight{1000, 0};
    std::map<TutorialType, Platform::Ref<Platform::GameObject>> dictTutObjects;

    /// The pages' scale for a screen: 1 unless the screen is wider than 1100 by 600, then the
    /// ratio of the aspect ratios.
    static float PageScale(float width, float height);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ForceShowTut(TutorialType tutType, bool isShowBtNextPrev);
    void SnapToTut(int index);
    void NextTut();
    void PrevTut();
    void OnClickClose();
    void Despawn();
    int pageCount() const;

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;

private:
    void SlideTo(int index, Platform::Vector2 waitAt, float stripTo);
    Platform::Ref<Platform::UIAnimator> animator_;
};

}  // namespace Tumbleworks
