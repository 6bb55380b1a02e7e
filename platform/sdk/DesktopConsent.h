#pragma once
#include <memory>

#include "platform/core/LifetimeToken.h"
#include "platform/sdk/ConsentService.h"

namespace Platform {

/// Desktop consent: the answer is kept in "consent.json" in the data folder; consent is asked
/// for (Required) only under the debug geography EEA, otherwise NotRequired. The form is a popup
/// drawn by the presenter; without one, showing the form fails with an error.
class DesktopConsent : public ConsentService {
public:
    DesktopConsent();
    void RequestInfoUpdate(const ConsentRequest& request, Done done) override;
    void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<std::string>)> done) override;
    ConsentStatus status() const override { return status_; }
    void Reset() override;

    static void SetPresenter(ConsentPresenter* presenter);
    static ConsentPresenter* presenter();
    /// Stores the player's answer (called by the form).
    void Answer(bool accepted);
    LifetimeToken::Watcher lifetime() const { return lifetime_.watch(); }

private:
    void Save() const;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
    LifetimeToken lifetime_;  // forms outliving the service do nothing
};

}  // namespace Platform
