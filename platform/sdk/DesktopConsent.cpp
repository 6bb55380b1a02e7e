/*
 * Keeps the player's consent answer in a small JSON file and decides whether a popup is needed.
 * The constructor restores a stored answer, RequestInfoUpdate settles the status, and only after
 * that does LoadForm hand out a form. The form passes its text to the shared presenter, whose
 * reply goes through Answer to disk. Completions are queued on the main thread dispatcher rather
 * than called in place.
 */
#include "platform/sdk/DesktopConsent.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/sdk/MainThreadDispatcher.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform {

namespace {
// Shared by all instances and not owned here, so whoever sets it must keep it alive while forms
// can be shown.
ConsentPresenter* g_presenter = nullptr;
const char* const kFile = "consent.json";
const char* const kFormText =
    "We and our partners use device identifiers to show personalised ads and measure them. "
    "Do you agree?";

class DesktopConsentForm : public ConsentForm {
public:
    explicit DesktopConsentForm(DesktopConsent* owner) : owner_(owner) {}
    void Show(std::function<void(std::optional<std::string>)> done) override {
        ConsentPresenter* p = DesktopConsent::presenter();
        if (!p) {
            if (done) MainThreadDispatcher::Enqueue([done] { done(std::string("no consent form presenter")); });
            return;
        }
        // The callback captures the owner and not the form, because the form may be released
        // before the player answers.
        DesktopConsent* owner = owner_;
        LifetimeToken::Watcher alive = owner_->lifetime();
        p->Present(kFormText, [owner, alive, done](bool accepted) {
            // Must come before owner is used. When the service is gone, the answer is not stored
            // and done is not called.
            if (alive.expired()) return;
            owner->Answer(accepted);
            if (done) MainThreadDispatcher::Enqueue([done] { done(std::nullopt); });
        });
    }

private:
    DesktopConsent* owner_;
};
}  // namespace

void DesktopConsent::SetPresenter(ConsentPresenter* p) { g_presenter = p; }
ConsentPresenter* DesktopConsent::presenter() { return g_presenter; }

DesktopConsent::DesktopConsent() {
    // A missing file or an unknown status text leaves the status Unknown.
    if (auto j = SdkFiles::ReadJson(SdkFiles::PathOf(kFile)); j && j->is_object()) {
        // Read by hand: value() throws when a hand-edited file holds another type.
        auto it = j->find("status");
        std::string s = it != j->end() && it->is_string() ? it->get<std::string>() : std::string();
        if (s == "obtained") status_ = ConsentStatus::Obtained;
        else if (s == "denied") status_ = ConsentStatus::Denied;
    }
}

void DesktopConsent::RequestInfoUpdate(const ConsentRequest& request, Done done) {
    bool eea = false;
#ifndef NDEBUG
    eea = request.debugGeography == DebugGeography::EEA;
#else
    (void)request;
#endif
    // A stored answer wins over the geography: Denied stays Denied even under EEA, so the player
    // is not asked again.
    if (status_ != ConsentStatus::Obtained && status_ != ConsentStatus::Denied)
        status_ = eea ? ConsentStatus::Required : ConsentStatus::NotRequired;
    updated_ = true;
    if (done) MainThreadDispatcher::Enqueue([done] { done(std::nullopt); });
}

void DesktopConsent::LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<std::string>)> done) {
    if (!done) return;
    if (!updated_) {
        MainThreadDispatcher::Enqueue([done] { done(nullptr, std::string("consent information not updated")); });
        return;
    }
    auto form = std::make_shared<DesktopConsentForm>(this);
    MainThreadDispatcher::Enqueue([done, form] { done(form, std::nullopt); });
}

void DesktopConsent::Answer(bool accepted) {
    status_ = accepted ? ConsentStatus::Obtained : ConsentStatus::Denied;
    Save();
}

// Also clears updated_, so LoadForm fails until RequestInfoUpdate runs again. The error code
// overload keeps a failed removal from throwing.
void DesktopConsent::Reset() {
    status_ = ConsentStatus::Unknown;
    updated_ = false;
    std::error_code ec;
    std::filesystem::remove(SdkFiles::PathOf(kFile), ec);
}

void DesktopConsent::Save() const {
    std::string error;
    // Anything but Obtained is written as denied, so call this only after Answer has set one of
    // the two.
    if (!SdkFiles::WriteJson(SdkFiles::PathOf(kFile),
                             {{"status", status_ == ConsentStatus::Obtained ? "obtained" : "denied"}}, &error))
        Log::Error("Consent not saved: " + error);
}

}  // namespace Platform
