#include "online/ServerMgr.h"

#include <stdexcept>

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "online/ServerConfig.h"
#include "platform/assets/JsonText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpRequest.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;

namespace VexaFramework {

bool ServerMgr::IsBareHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' || host.front() == '-')
        return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return host.find("..") == std::string_view::npos;
}

std::vector<std::string> ServerMgr::ParseDomainList(std::string_view text) {
    std::vector<std::string> hosts;
    auto list = JsonText::Parse(text);
    if (!list || !list->is_array()) return hosts;
    for (auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("domain") || !entry["domain"].is_string()) continue;
        std::string host = entry["domain"].get<std::string>();
        if (IsBareHostName(host)) hosts.push_back(host);
        else Log::Warning("ServerMgr: refused host in ListDomain");
    }
    return hosts;
}

void ServerMgr::RandomDomain() {
    std::string text;
    if (gameMgr && gameMgr->remoteConfigMgr)
        text = gameMgr->remoteConfigMgr->GetValueRemoteConfig<std::string>(FirebaseRemoteKey::ListDomain);
    std::vector<std::string> hosts = ParseDomainList(text);
    if (hosts.empty()) {
        Log::Warning("ServerMgr: no usable host in ListDomain; keeping " + ServerConfig::URL_DOMAIN);
        throw std::runtime_error("ListDomain is empty or unreadable");
    }
    ServerConfig::URL_DOMAIN =
        "https://" + hosts[static_cast<size_t>(Random::Range(0, static_cast<int>(hosts.size())))];
    ServerConfig::ReloadAllUrl();
    Log::Info("URL_DOMAIN: " + ServerConfig::URL_DOMAIN);
    Log::Info("URL_REFRESH_TOKEN: " + ServerConfig::URL_REFRESH_TOKEN);
}

void ServerMgr::GetNewAccessToken(const std::string& refreshToken, int timeout) {
    HttpForm form;
    form.AddField("token", refreshToken);
    auto request = HttpRequest::PostForm(ServerConfig::URL_REFRESH_TOKEN, std::move(form));
    request->headers.emplace_back("Accept", "application/json");
    request->timeoutSeconds = timeout;  // 0 or less: the client's default, never none
    request->carriesCredentials = true;
    auto done = [this](HttpRequest& answer) { OnNewAccessToken(answer); };
    if (gameMgr) HttpClient::Get().Send(request, gameMgr, done);
    else HttpClient::Get().Send(request, done);
}

std::optional<ServerMgr::FormDataMaintain> ServerMgr::ParseMaintain(std::string_view text) {
    auto j = JsonText::Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    FormDataMaintain form;
    try {
        if (j->contains("maintain")) form.maintain = (*j)["maintain"].get<bool>();
        if (j->contains("time_start")) form.time_start = (*j)["time_start"].get<int64_t>();
        if (j->contains("time_end")) form.time_end = (*j)["time_end"].get<int64_t>();
        if (j->contains("message")) form.message = (*j)["message"].get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return form;
}

void ServerMgr::SetLoadingOverlay(bool shown) {
    if (gameMgr && gameMgr->popupMgr)
        if (GameObject* overlay = gameMgr->popupMgr->loadingOverlay.Get()) overlay->SetActive(shown);
}

void ServerMgr::CheckMaintainServer(std::function<void(std::optional<FormDataMaintain>)> callback, int timeout) {
    SetLoadingOverlay(true);
    auto request = HttpRequest::Get(ServerConfig::URL_MAINTAIN);
    request->timeoutSeconds = timeout;  // 0 or less: the client's default, never none
    auto done = [this, callback = std::move(callback)](HttpRequest& answer) {
        SetLoadingOverlay(false);
        std::optional<FormDataMaintain> notice;
        if (answer.result() != RequestResult::Success) {
            // The failure's name is for the log; the player reads a sentence.
            Log::Error(std::string("CheckMaintainServer: ") + RequestResultName(answer.result()));
            if (gameMgr && gameMgr->popupMgr)
                gameMgr->popupMgr->ShowPopupText(kUnreachableText, CanvasType::CanvasPopupGeneral);
        } else if (answer.status() == 200) {
            notice = ParseMaintain(answer.text());
            if (!notice) Log::Warning("CheckMaintainServer: the notice is not one it can read");
        } else {
            Log::Info("CheckMaintainServer: status " + std::to_string(answer.status()));
        }
        if (callback) callback(notice);
    };
    if (gameMgr) HttpClient::Get().Send(request, gameMgr, std::move(done));
    else HttpClient::Get().Send(request, std::move(done));
}

namespace {
std::string TextAt(const nlohmann::json& j, std::initializer_list<const char*> path) {
    const nlohmann::json* at = &j;
    for (const char* key : path) {
        if (!at->is_object() || !at->contains(key)) return {};
        at = &(*at)[key];
    }
    return at->is_string() ? at->get<std::string>() : std::string();
}
}  // namespace

void ServerMgr::OnNewAccessToken(HttpRequest& answer) {
    // Transport outcome only: never the tokens or the answer text.
    Log::Write(answer.status() == 200 ? LogLevel::Info : LogLevel::Error,
               "GetNewAccessToken: result " + std::to_string(static_cast<int>(answer.result())) + ", status " +
                   std::to_string(answer.status()));
    auto body = JsonText::Parse(answer.text());
    if (answer.status() == 401) {
        std::string message = body ? TextAt(*body, {"message"}) : std::string();
        if (gameMgr && gameMgr->popupMgr && !message.empty())
            gameMgr->popupMgr->ShowPopupText(message, CanvasType::CanvasPopupGeneral);
        return;
    }
    if (answer.status() != 200 || !body) return;
    std::string access = TextAt(*body, {"data", "access_token"});
    std::string refresh = TextAt(*body, {"data", "refresh_token"});
    if (!access.empty()) PrefsMgr::AccessToken(access);
    if (!refresh.empty()) PrefsMgr::RefreshToken(refresh);
    // Pending coins leave the store only when something sends them (a failed sending adds them
    // back), so they are never dropped for want of a sender.
    int pending = PrefsMgr::CoinTemp();
    if (pending > 0 && PrefsMgr::hooks().sendPendingCoins) {
        PrefsMgr::CoinTemp(0);
        PrefsMgr::hooks().sendPendingCoins(pending);
    }
}

}  // namespace VexaFramework
