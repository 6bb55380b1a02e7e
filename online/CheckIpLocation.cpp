/*
 * Looks up the country of the device's connection over HTTP and stores whether it is "CN" as a 1
 * or 0 preference that other code can read at any time. Start launches the lookup on the single
 * surviving instance, and a failed lookup starts a delayed retry that leads back to a new lookup
 * until an answer is stored.
 */
#include "online/CheckIpLocation.h"

#include "online/ServerConfig.h"
#include "platform/assets/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/routine/Routines.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/Preferences.h"

using namespace Platform;

namespace VexaFramework {

namespace {
constexpr const char* kPrefKey = "ipcountrycn";

// Reads and writes both go through here, so a replacement store serves the two alike.
Preferences& Store() { return CheckIpLocation::store ? *CheckIpLocation::store : Preferences::Shared(); }
}  // namespace

// With nothing stored yet the default 0 makes this false.
bool CheckIpLocation::IsChinaCountry() { return Store().GetInt(kPrefKey, 0) == 1; }
void CheckIpLocation::IsChinaCountry(bool value) { Store().SetInt(kPrefKey, value ? 1 : 0); }

void CheckIpLocation::Awake() {
    // A second instance destroys its own object; the same check in Start and OnDestroy stops it
    // from starting a lookup or clearing the pointer.
    if (instance && instance != this) {
        Engine::Get().Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->dontDestroyOnLoad = true;
    // An address set beforehand is kept.
    if (URL_CHECK_LOCATION.empty())
        URL_CHECK_LOCATION =
            "https://" + ServerConfig::SettingsHost("clientInfoHost") + std::string(ServerConfig::kClientInfoPath);
}

// Routines run only on an enabled host, which it is from its first frame.
void CheckIpLocation::Start() {
    if (instance == this) GetCurrrentIpLocation();
}

void CheckIpLocation::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CheckIpLocation::GetCurrrentIpLocation() { Routines::Start(this, ieLookup()); }

Routine CheckIpLocation::ieLookup() {
    while (!Sdk::Device().IsReachable()) co_await NextFrame();
    ++lookups_;
    auto request = HttpRequest::Get(URL_CHECK_LOCATION);
    HttpClient::Get().Send(request);
    // The request held in this routine's frame outlives the wait, so the raw pointer stays valid.
    HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->isDone(); });
    std::optional<std::string> country;
    if (request->result() == RequestResult::Success && request->status() == 200) {
        auto j = JsonText::Parse(request->text());
        if (j && j->is_object()) {
            auto it = j->find("country");
            // An object without a text "country" still counts as an answer: {} stores 0 and ends
            // the lookup, while a body that is not a JSON object leaves the value unset and leads
            // to a retry.
            country = it != j->end() && it->is_string() ? it->get<std::string>() : std::string();
        }
    }
    if (country) {
        IsChinaCountry(*country == "CN");
        co_return;
    }
    Log::Info(std::string("CheckIpLocation: no answer (") + RequestResultName(request->result()) + "), retrying later");
    Routines::Start(this, ieRetry());
}

Routine CheckIpLocation::ieRetry() {
    // Game time: a paused game delays the retry.
    co_await WaitForSeconds(kRetrySeconds);
    GetCurrrentIpLocation();
}

}  // namespace VexaFramework
