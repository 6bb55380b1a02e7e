/*
 * Runs the consent exchange as a chain of asynchronous steps: request the information update, load
 * the form if that succeeded, and keep the form in consentFormCache. Each callback checks the
 * lifetime watcher first, so an answer that arrives after destruction is dropped. The request is
 * built from the settings file and the build type. Alongside this, the constructor supplies a
 * popup as the desktop form's presenter, and the destructor withdraws it.
 */
#include "services/GDPRMgr.h"

#include "platform/core/Log.h"
#include "platform/sdk/DesktopConsent.h"
#include "platform/sdk/Sdk.h"
#include "services/AdsConfig.h"
#include "services/ConsentPopupView.h"
#include "services/ServicesSettings.h"

namespace VexaFramework {

GDPRMgr::GDPRMgr(GameMgr* owner) : gameMgr(owner) {
    // A presenter that is already registered is kept, and a manager without an owner installs
    // none.
    if (gameMgr && !Platform::DesktopConsent::presenter()) {
        consentView_ = std::make_unique<ConsentPopupView>();
        Platform::DesktopConsent::SetPresenter(consentView_.get());
    }
}

GDPRMgr::~GDPRMgr() {
    // Withdraws only its own view, and does so before consentView_ is destroyed, so the service is
    // not left with a dangling pointer.
    if (consentView_ && Platform::DesktopConsent::presenter() == consentView_.get())
        Platform::DesktopConsent::SetPresenter(nullptr);
}

GDPRMgr::DebugSettings GDPRMgr::LoadDebugSettings() {
    DebugSettings s;
    nlohmann::json root = ServicesSettings::Read(AdsConfig::kSettingsPath);
    const nlohmann::json* consent = ServicesSettings::Section(root, "consent");
    if (!consent) return s;
    if (auto it = consent->find("testDeviceHashedIds"); it != consent->end() && it->is_array()) {
        // A list in the file replaces the built-in one instead of adding to it, so an empty array
        // means no test devices. Entries that are not id text are skipped.
        s.testDeviceHashedIds.clear();
        for (const auto& id : *it)
            if (ServicesSettings::IsIdText(id)) s.testDeviceHashedIds.push_back(id.get<std::string>());
    }
    if (auto it = consent->find("debugGeography"); it != consent->end() && it->is_string()) {
        static const std::pair<const char*, Platform::DebugGeography> names[] = {
            {"Disabled", Platform::DebugGeography::Disabled},
            {"EEA", Platform::DebugGeography::EEA},
            {"NotEEA", Platform::DebugGeography::NotEEA}};
        // Names must match exactly: "EEA" is taken, while "eea" matches nothing and leaves the
        // default geography.
        for (auto& [name, value] : names)
            if (*it == name) s.debugGeography = value;
    }
    return s;
}

Platform::ConsentRequest GDPRMgr::BuildRequest(const DebugSettings& debug, bool debugBuild) {
    Platform::ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    // A release build never asks as a test device or from a pretended geography.
    if (debugBuild) {
        request.debugGeography = debug.debugGeography;
        request.testDeviceHashedIds = debug.testDeviceHashedIds;
    }
    return request;
}

void GDPRMgr::RequestConsendForm() {
    Platform::LifetimeToken::Watcher alive = lifetime_.watch();
    Platform::Sdk::Consent().RequestInfoUpdate(BuildRequest(LoadDebugSettings(), kDebugBuild),
                                               [this, alive](std::optional<std::string> error) {
                                                   if (!alive.expired()) OnConsentInfoUpdated(error);
                                               });
}

void GDPRMgr::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        Platform::Log::Error("Consent info update failed: " + *error);
        // The chain ends here on failure; no form is requested and there is no retry.
        return;
    }
    LoadConsentForm();
}

void GDPRMgr::LoadConsentForm() {
    Platform::LifetimeToken::Watcher alive = lifetime_.watch();
    Platform::Sdk::Consent().LoadForm(
        [this, alive](std::shared_ptr<Platform::ConsentForm> form, std::optional<std::string> error) {
            if (!alive.expired()) OnLoadConsentForm(std::move(form), error);
        });
}

void GDPRMgr::OnLoadConsentForm(std::shared_ptr<Platform::ConsentForm> form, const std::optional<std::string>& error) {
    // A failed load leaves the cache as it was, so a form obtained earlier is kept.
    if (!error) consentFormCache = std::move(form);
}

}  // namespace VexaFramework
