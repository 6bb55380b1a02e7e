#pragma once
#include <string>
#include <utility>

#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
class InputField;
}  // namespace Platform

namespace Tumbleworks {

/// The logged-in player's account: name and e-mail (sent on submit), the avatar (shown once per
/// instance, replaced by a picked picture), password change, sign out and deletion.
///
/// Layout contract (found recursively): input fields "InputFieldAccName", "InputFieldEmail";
/// "bt_account" with the image "imgAvatar" below it; buttons "bt_close", "bt_deleteAcc",
/// "bt_signout", "bt_changePass".
class PopupAccount : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::InputField> inputFieldUserName, inputFieldEmail;
    Platform::Ref<Platform::Image> imgAvatar;
    bool isDownloadedAvatar = false;

    void Start() override;
    void OnEnable() override;
    void OnSubmitName(const std::string& text);
    void OnSubmitEmail(const std::string& text);
    void OnClickSignOut();
    void OnClickAvatar();
    /// A picked file: decoded, shrunk to fit 300 by 300, shown and sent; a file that does not
    /// decode changes nothing.
    void OnPickedAvatar(const std::string& path);
    /// The size a picture is sent at: within 300 by 300, the aspect kept, no side below 1.
    static std::pair<int, int> AvatarSize(int width, int height);

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
