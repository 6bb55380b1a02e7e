#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/SharedEnums.h"

namespace Platform {
class GameObject;
class Image;
class Sprite;
class InputField;
class Text;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// What the store's popups share: their children by name, toasts and the login gate.
class StoreUi {
public:
    /// The named child's component, searched recursively; null (with an error line naming the
    /// popup) when the layout lacks it.
    static Platform::Text* FindText(Platform::Transform* root, std::string_view name, std::string_view owner);
    static Platform::Image* FindImage(Platform::Transform* root, std::string_view name, std::string_view owner);
    static Platform::InputField* FindInput(Platform::Transform* root, std::string_view name, std::string_view owner);
    static Platform::GameObject* FindObject(Platform::Transform* root, std::string_view name, std::string_view owner);

    static void SetActive(Platform::GameObject* go, bool active);
    /// Shows the sprite; an image without one is see-through rather than a blank box.
    static void ShowSprite(Platform::Image* image, std::shared_ptr<Platform::Sprite> sprite);
    static void SetText(Platform::Text* text, const std::string& value);
    /// A toast on the general popup canvas.
    static void Toast(const std::string& text);
    static Platform::GameObject* Open(UIName name, CanvasType canvas = CanvasType::CanvasPopupGeneral);
    /// The coin shop on its coins tab.
    static void OpenCoinShop();
    /// True when logged in; otherwise opens the login popup and answers false.
    static bool RequireLogin();
    /// Length in UTF-16 units, as password rules count it.
    static size_t Utf16Length(std::string_view utf8);
    /// Letters, digits, '-' and '_' only, and not empty: safe as part of a file name.
    static bool IsPlainName(std::string_view name);
};

}  // namespace Tumbleworks
