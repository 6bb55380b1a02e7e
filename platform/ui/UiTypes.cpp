/*
 * Enters the UI components in the component registry, each under a string equal to its class name.
 * RegisterUiTypes is the single entry point: it lets the render module register first and then
 * adds its own types one by one. A flag local to the function makes every later call return at
 * once, so callers need not coordinate who goes first.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIAnimator.h"

namespace Platform {

void RegisterUiTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call that came back here during the registrations below
    // would return instead of recursing.
    registered = true;
    RegisterRenderTypes();
    // The name is passed as text and does not follow the C++ identifier: renaming a class leaves
    // its registered name as it was until the string is edited too. Selectable stands first,
    // outside the alphabetical order the rest keep.
    RegisterComponentType<Selectable>("Selectable");
    RegisterComponentType<Button>("Button");
    RegisterComponentType<Canvas>("Canvas");
    RegisterComponentType<CanvasGroup>("CanvasGroup");
    RegisterComponentType<CanvasScaler>("CanvasScaler");
    RegisterComponentType<ContentSizeFitter>("ContentSizeFitter");
    RegisterComponentType<Dropdown>("Dropdown");
    RegisterComponentType<EventTrigger>("EventTrigger");
    RegisterComponentType<Graphic>("Graphic");
    RegisterComponentType<GridLayoutGroup>("GridLayoutGroup");
    RegisterComponentType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterComponentType<Image>("Image");
    RegisterComponentType<InputField>("InputField");
    RegisterComponentType<LayoutElement>("LayoutElement");
    RegisterComponentType<RectMask2D>("RectMask2D");
    RegisterComponentType<RectTransform>("RectTransform");
    RegisterComponentType<ScrollRect>("ScrollRect");
    RegisterComponentType<Slider>("Slider");
    RegisterComponentType<Text>("Text");
    RegisterComponentType<Toggle>("Toggle");
    RegisterComponentType<UIAnimator>("UIAnimator");
    RegisterComponentType<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace Platform
