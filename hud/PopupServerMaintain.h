#pragma once
#include <cstdint>
#include <string>

#include "framework/BaseUI.h"
#include "online/ServerMgr.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}

namespace Tumbleworks {

/// The maintenance notice: when the service is down and back, and the makers' message.
///
/// Layout contract (found recursively): texts "txt_timeStart", "txt_timeEnd", "txt_message";
/// "bt_close".
class PopupServerMaintain : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::Text> txtTimeStart, txtTimeEnd, txtMessage;

    void Awake() override;
    void SetInfo(const VexaFramework::ServerMgr::FormDataMaintain& data);
    /// "yyyy-MM-dd HH:mm UTC" of seconds since 1970-01-01 UTC.
    static std::string FormatTime(int64_t secondsSinceEpoch);

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
