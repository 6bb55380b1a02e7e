#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SdkService.h"

namespace Platform {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained, Denied };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    /// Honoured in debug builds only.
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

/// A consent form that was loaded; Show asks the player (completion: error text or nothing).
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Show(std::function<void(std::optional<std::string> error)> done) = 0;
};

/// The consent service: information update, then the form.
class ConsentService : public SdkService {
public:
    using Done = std::function<void(std::optional<std::string> error)>;
    virtual void RequestInfoUpdate(const ConsentRequest& request, Done done) = 0;
    virtual void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<std::string> error)> done) = 0;
    virtual ConsentStatus status() const = 0;
    virtual void Reset() = 0;
};

/// Draws the desktop consent popup: a text with accept and decline buttons; answer(accepted)
/// is called once when the player chooses.
class ConsentPresenter {
public:
    virtual ~ConsentPresenter() = default;
    virtual void Present(const std::string& text, std::function<void(bool accepted)> answer) = 0;
};

}  // namespace Platform
