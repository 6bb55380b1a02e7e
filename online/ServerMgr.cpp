/*
 * Sends the game's requests to the service and turns the answers into stored player data, messages
 * and callbacks. A public method builds the address or form and a "done" handler, then gives one
 * of the Ie routines to Start, which runs it on the game manager. The routine sends, waits and
 * passes the outcome to the handler, which tells apart a 200 answer, an answer with another status
 * and an exchange that failed. Tokens, login state and coins live in PrefsMgr, and addresses in
 * ServerConfig. Many handlers capture this, so the object must outlive the routines it starts.
 */
#include "online/ServerMgr.h"

#include <stdexcept>

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "online/DomainDataRemote.h"
#include "online/ServerConfig.h"
#include "online/ServerRecords.h"
#include "platform/assets/JsonText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEncoding.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routines.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;

namespace VexaFramework {

namespace {

/// Stops the exchange when its routine is stopped before the answer came.
struct AbortUnfinished {
    // Shared with the routine, so the request still exists when the guard is destroyed.
    std::shared_ptr<HttpRequest> request;
    ~AbortUnfinished() {
        // After a normal end isDone is true and the guard does nothing.
        if (request && !request->isDone()) request->Abort();
    }
};

// Headers are added to those the request already has. AddCoin's resend passes a timeout of -1 and
// so gets the client's default.
void Configure(HttpRequest& r, int timeout, int priority, const ServerMgr::Headers& headers) {
    // 0 or less keeps the client's default time-out: there is no request without one.
    if (timeout > 0) r.timeoutSeconds = timeout;
    r.priority = priority;
    for (auto& h : headers) r.headers.push_back(h);
}

/// Sends the request and gives the wait for its end. A plain wait, not a child routine: with
/// GCC 12 a child routine holding the request by value released it too early.
RoutineWait SendAndWait(const std::shared_ptr<HttpRequest>& request) {
    HttpClient::Get().Send(request);
    // The wait holds a bare pointer. The caller's shared_ptr, kept in the routine's frame across
    // the co_await, is what keeps the request alive, so a caller must not pass a temporary.
    HttpRequest* r = request.get();
    return WaitUntil([r] { return r->isDone(); });
}

/// The members of a path that must be present, e.g. {"data", "user"}.
bool Has(const nlohmann::json& j, std::initializer_list<const char*> path) {
    // Steps one level down for each key. Only presence counts: {"data": null} satisfies {"data"},
    // but not {"data", "user"}, since null is no object to look into. An empty path is satisfied
    // by anything.
    const nlohmann::json* at = &j;
    for (const char* key : path) {
        if (!at->is_object() || !at->contains(key)) return false;
        at = &(*at)[key];
    }
    return true;
}

/// An answer record read from the text; nothing when it is no JSON object or lacks a member
/// the handler reads.
template <class T>
std::optional<T> ReadAnswer(const std::optional<std::string>& text,
                            std::initializer_list<std::initializer_list<const char*>> required = {}) {
    if (!text) return std::nullopt;
    auto j = JsonText::Parse(*text);
    if (!j || !j->is_object()) return std::nullopt;
    // The paths are checked before the record is filled, so a handler that names {"data", "user"}
    // never mistakes a record's default values for an answer.
    for (auto& path : required)
        if (!Has(*j, path)) return std::nullopt;
    T out;
    if (!Records::FromJson(*j, out)) return std::nullopt;
    return out;
}

// What the handler gets as text. None gives the answer on success and no text on failure. Empty
// gives the answer on success and an empty string on failure. Always gives an empty string in both
// cases, so the answer itself is not passed on.
enum class TextOnFailure { None, Empty, Always };

/// Calls back with the outcome; kept out of the routines, whose frames should hold no temporaries.
void Answer(const ServerMgr::AnswerCallback& callback, const HttpRequest& request, TextOnFailure mode) {
    if (!callback) return;
    std::optional<std::string> text;
    if (mode == TextOnFailure::Always) text = std::string();
    else if (request.result() == RequestResult::Success) text = request.text();
    else if (mode == TextOnFailure::Empty) text = std::string();
    // Result and status go along separately, because a request can end in Success and still carry
    // a status such as 404. The handlers treat that as a refusal by the service, not as a failed
    // exchange.
    callback(request.result(), request.status(), std::move(text));
}

// Built in a plain function, so that the routine's frame holds only the finished request.
std::shared_ptr<HttpRequest> JsonPost(std::string url, const std::optional<nlohmann::json>& jsonData, int timeout,
                                      int priority, const ServerMgr::Headers& headers) {
    std::string body;
    // Without data the body stays empty. Uplike, UpDownload and Report post this way and carry
    // their values in the address.
    if (jsonData) body = jsonData->dump();
    auto request = HttpRequest::PostJson(std::move(url), std::move(body));
    Configure(*request, timeout, priority, headers);
    return request;
}

// Only 200 counts: another status, even 201, sends a handler down its refusal branch.
bool IsOk(RequestResult r, int64_t status) { return r == RequestResult::Success && status == 200; }

/// Outcome only: never the answer text, tokens or header values.
void LogOutcome(const char* what, RequestResult r, int64_t status) {
    Log::Write(r == RequestResult::Success ? LogLevel::Info : LogLevel::Warning,
               std::string(what) + ": " + RequestResultName(r) + ", status " + std::to_string(status));
}

}  // namespace

// The addresses are set up first because the requests read them. The hook lets PrefsMgr send coins
// through this object; its false argument makes AddCoin put the amount back into CoinTemp when the
// service does not take it.
ServerMgr::ServerMgr(GameMgr* owner) : gameMgr(owner) {
    ServerConfig::Init();
    PrefsMgr::hooks().sendPendingCoins = [this](int coins) { AddCoin(coins, -1, false); };
}

// The hook holds a bare this, so it has to be cleared before the object is gone.
ServerMgr::~ServerMgr() { PrefsMgr::hooks().sendPendingCoins = nullptr; }

// --- Routines -------------------------------------------------------------------------------

Routine ServerMgr::IePost(std::string url, std::optional<nlohmann::json> jsonData, AnswerCallback callback, int timeout,
                          int priority, Headers headers) {
    auto request = JsonPost(std::move(url), jsonData, timeout, priority, headers);
    // Declared before the wait, so that destroying a suspended routine also destroys the guard and
    // ends the exchange. The routine takes its arguments by value for a similar reason: the frame
    // must own them after the caller has returned.
    AbortUnfinished guard{request};
    co_await SendAndWait(request);
    Answer(callback, *request, TextOnFailure::None);
}

Routine ServerMgr::IePostForm(std::string url, HttpForm formData, AnswerCallback callback, int timeout, int priority,
                              Headers headers) {
    auto request = HttpRequest::PostForm(std::move(url), std::move(formData));
    Configure(*request, timeout, priority, headers);
    AbortUnfinished guard{request};
    co_await SendAndWait(request);
    Answer(callback, *request, TextOnFailure::None);
}

Routine ServerMgr::IeGet(std::string url, AnswerCallback callback, int timeout, int priority, Headers headers) {
    auto request = HttpRequest::Get(std::move(url));
    Configure(*request, timeout, priority, headers);
    AbortUnfinished guard{request};
    co_await SendAndWait(request);
    // A failed GET hands over an empty string where a failed POST hands over no text. ReadAnswer
    // has to cope with both, so handlers check the outcome before they read.
    Answer(callback, *request, TextOnFailure::Empty);
}

Routine ServerMgr::IeDelete(std::string url, AnswerCallback callback, int timeout, Headers headers) {
    auto request = HttpRequest::Delete(std::move(url));
    Configure(*request, timeout, 0, headers);
    AbortUnfinished guard{request};
    co_await SendAndWait(request);
    // The handler never sees the body of a DELETE answer and must judge by result and status
    // alone, as DeleteAccount does.
    Answer(callback, *request, TextOnFailure::Always);
}

Routine ServerMgr::IeGetTexture(std::string url, std::function<void(std::shared_ptr<Texture>)> callback, int timeout,
                                Headers headers) {
    auto request = HttpRequest::GetImage(std::move(url));
    Configure(*request, timeout, 1, headers);
    AbortUnfinished guard{request};
    co_await SendAndWait(request);
    // Stays null when the exchange fails or the image is not a Texture. The callback still runs
    // then, so it must accept null.
    std::shared_ptr<Texture> texture;
    if (request->result() == RequestResult::Success) {
        texture = request->imageAs<Texture>();
        // Point filtering takes the nearest texel, which keeps pixel edges sharp when the image is
        // scaled.
        if (texture) texture->filterMode = FilterMode::Point;
    }
    if (callback) callback(texture);
}

Routine ServerMgr::ieDownLoadFile(std::string url, std::function<void(std::shared_ptr<HttpRequest>)> callback,
                                  std::function<void(float)> progressCallbackDownload, int timeout) {
    auto request = HttpRequest::Get(std::move(url));
    Configure(*request, timeout, 9, {});
    AbortUnfinished guard{request};
    HttpClient::Get().Send(request);
    // Polls once a frame instead of using SendAndWait, so that progress can be reported on the
    // way. The loop ends without a report for the finished state, so a progress bar should be
    // completed from the final callback.
    while (!request->isDone()) {
        if (progressCallbackDownload) progressCallbackDownload(request->downloadProgress());
        co_await NextFrame();
    }
    // Called for failures too. The callback receives the request itself and has to check its
    // result before using the data.
    if (callback) callback(request);
}

// The returned handle lets a caller stop the routine, which also aborts its exchange. Without a
// game manager the handle is empty.
RoutineHandle ServerMgr::Start(Routine routine) {
    if (!gameMgr) {
        Log::Warning("ServerMgr: no game manager to run the request on");
        return {};
    }
    return gameMgr->StartRoutine(std::move(routine));
}

void ServerMgr::DownloadFile(std::string url, std::function<void(std::shared_ptr<HttpRequest>)> callback,
                             std::function<void(float)> progressCallbackDownload, int timeout) {
    Start(ieDownLoadFile(std::move(url), std::move(callback), std::move(progressCallbackDownload), timeout));
}

void ServerMgr::DownloadTexture(std::string url, std::function<void(std::shared_ptr<Texture>)> callback, int timeout) {
    Start(IeGetTexture(std::move(url), std::move(callback), timeout, {}));
}

// --- Reporting ------------------------------------------------------------------------------

void ServerMgr::SetLoadingOverlay(bool shown) {
    // Each link may be missing, and then the call does nothing. The overlay is fetched anew on
    // each call, so a destroyed one is not kept here.
    if (gameMgr && gameMgr->popupMgr)
        if (GameObject* overlay = gameMgr->popupMgr->loadingOverlay.Get()) overlay->SetActive(shown);
}

void ServerMgr::Toast(const std::string& text) {
    if (gameMgr && gameMgr->popupMgr) gameMgr->popupMgr->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
}

void ServerMgr::ToastFailure(RequestResult result) {
    // The player sees the name of the failure. Success and InProgress are no failures and show
    // nothing.
    if (result != RequestResult::Success && result != RequestResult::InProgress) Toast(RequestResultName(result));
}

ServerMgr::Headers ServerMgr::AuthHeaders(bool acceptFirst) {
    // The token is read now, at the time of the call. A request already under way keeps the old
    // one even if GetNewAccessToken stores another meanwhile. acceptFirst changes only the order
    // of the two headers, not their content.
    std::pair<std::string, std::string> accept{"Accept", "application/json"};
    std::pair<std::string, std::string> auth{"AuthorizationApi", PrefsMgr::AccessToken()};
    return acceptFirst ? Headers{accept, auth} : Headers{auth, accept};
}

// --- Accounts, tokens, coins ----------------------------------------------------------------

void ServerMgr::Register(const std::string& username, const std::string& email, const std::string& password,
                         const std::string& confirmPass, const std::string&, Callback callbackSuccess, int timeout) {
    HttpForm form;
    form.AddField("login_name", username);
    // An empty email is left out of the form altogether rather than sent as an empty field.
    if (!email.empty()) form.AddField("email", email);
    form.AddField("password", password);
    form.AddField("password_confirmation", confirmPass);
    SetLoadingOverlay(true);
    auto done = [this, callbackSuccess](RequestResult r, int64_t status, std::optional<std::string> text) {
        LogOutcome("Register", r, status);
        if (IsOk(r, status)) {
            // The user record is required because its id and name are stored below. A 200 answer
            // without it changes nothing and does not call back.
            if (auto answer = ReadAnswer<FormRegisterSuccess>(text, {{"data", "user"}})) {
                PrefsMgr::AccessToken(answer->data.access_token);
                PrefsMgr::RefreshToken(answer->data.refresh_token);
                PrefsMgr::PlayerID(std::to_string(answer->data.user.id));
                PrefsMgr::PlayerName(answer->data.user.name);
                // Set after the tokens and the name, so code that sees the login flag finds them
                // already stored.
                PrefsMgr::IsHasLogin(true);
                if (callbackSuccess) callbackSuccess();
            }
        } else if (r == RequestResult::Success) {
            // A refused registration is explained with the service's own message, when the answer
            // can be read and has one.
            if (auto error = ReadAnswer<FormRegisterError>(text); error && !error->message.empty())
                Toast(error->message);
        } else {
            ToastFailure(r);
        }
        // Hidden whatever the answer held, so an unreadable one never leaves it up.
        SetLoadingOverlay(false);
    };
    Start(IePostForm(ServerConfig::URL_REGISTER, std::move(form), std::move(done), timeout, 2,
                     {{"Accept", "application/json"}}));
}

void ServerMgr::Login(const std::string& username, const std::string& pass, Callback callbackSuccess, int timeout) {
    HttpForm form;
    form.AddField("login_name", username);
    form.AddField("password", pass);
    SetLoadingOverlay(true);
    // username is captured by value, as the caller's string may be gone when the answer comes.
    auto done = [this, username, callbackSuccess](RequestResult r, int64_t status, std::optional<std::string> text) {
        SetLoadingOverlay(false);
        LogOutcome("Login", r, status);
        if (IsOk(r, status)) {
            auto answer = ReadAnswer<FormLoginSuccess>(text, {{"data", "user"}});
            if (!answer) return;
            PrefsMgr::AccessToken(answer->data.access_token);
            PrefsMgr::RefreshToken(answer->data.refresh_token);
            // The name kept is the one the player typed, not one from the answer.
            PrefsMgr::PlayerName(username);
            PrefsMgr::IsHasLogin(true);
            // The balance comes as text: "150" gives 150. Text that does not begin with a number,
            // or a number beyond int, makes stoi throw. The stored balance then stays as it was
            // and the login still completes.
            if (!answer->data.user.coin.empty()) {
                try {
                    PrefsMgr::Coin(std::stoi(answer->data.user.coin));
                } catch (const std::exception&) {
                    Log::Warning("Login: the balance is not a whole number");
                }
            }
            if (callbackSuccess) callbackSuccess();
        } else if (r != RequestResult::Success) {
            ToastFailure(r);
        }
    };
    Start(IePostForm(ServerConfig::URL_LOGIN, std::move(form), std::move(done), timeout, 2,
                     {{"Accept", "application/json"}}));
}

void ServerMgr::GetNewAccessToken(const std::string& refreshToken, int timeout) {
    HttpForm form;
    form.AddField("token", refreshToken);
    auto done = [this](RequestResult r, int64_t status, std::optional<std::string> text) {
        LogOutcome("GetNewAccessToken", r, status);
        // A refusal or failure keeps the old tokens and shows nothing.
        if (!IsOk(r, status)) return;
        auto answer = ReadAnswer<FormRefreshTokenSuccess>(text, {{"data"}});
        if (!answer) return;
        // Each token is replaced on its own, so an answer that leaves one empty keeps the stored
        // value of that one.
        if (!answer->data.access_token.empty()) PrefsMgr::AccessToken(answer->data.access_token);
        if (!answer->data.refresh_token.empty()) PrefsMgr::RefreshToken(answer->data.refresh_token);
        // Comes after the tokens are stored, because AddCoin builds its headers from the stored
        // access token.
        SendPendingCoins();
    };
    Start(IePostForm(ServerConfig::URL_REFRESH_TOKEN, std::move(form), std::move(done), timeout, 1,
                     {{"Accept", "application/json"}}));
}

void ServerMgr::UpdateEmail(const std::string& _email, Callback callback, int timeout) {
    // The stored email changes only when the service accepts the new one. The lambda owns a copy
    // of the text, since it runs after this method has returned.
    UpdateAccountField(
        "UpdateEmail", "email", _email, [_email] { PrefsMgr::Email(_email); }, false, std::move(callback), timeout);
}

void ServerMgr::UpdateUserName(const std::string& loginName, Callback callback, int timeout) {
    UpdateAccountField(
        "UpdateUserName", "login_name", loginName, [loginName] { PrefsMgr::PlayerName(loginName); }, true,
        std::move(callback), timeout);
}

// Sends one account field and runs store only on a 200 answer, before the caller's callback, so
// the callback can already read the new value. what is kept as a bare pointer until the answer
// comes, so it must be a literal or live as long.
void ServerMgr::UpdateAccountField(const char* what, const char* field, const std::string& value,
                                   std::function<void()> store, bool acceptFirst, Callback callback, int timeout) {
    HttpForm form;
    form.AddField(field, value);
    SetLoadingOverlay(true);
    auto done = [this, what, store = std::move(store), callback](RequestResult r, int64_t status,
                                                                 std::optional<std::string>) {
        SetLoadingOverlay(false);
        LogOutcome(what, r, status);
        if (IsOk(r, status)) {
            store();
            if (callback) callback();
        } else if (r == RequestResult::Success) {
            Toast("Update Error");
        } else {
            ToastFailure(r);
        }
    };
    Start(IePostForm(ServerConfig::URL_UPDATE_ACCOUNT, std::move(form), std::move(done), timeout, 2,
                     AuthHeaders(acceptFirst)));
}

// Gives the handler for account changes that have nothing to store locally. It hides the overlay
// but does not show it, so the caller does that before starting the request. As in
// UpdateAccountField, what must outlive the request.
ServerMgr::AnswerCallback ServerMgr::UpdateDone(const char* what, Callback callback) {
    return [this, what, callback](RequestResult r, int64_t status, std::optional<std::string>) {
        SetLoadingOverlay(false);
        LogOutcome(what, r, status);
        if (IsOk(r, status)) {
            if (callback) callback();
        } else if (r == RequestResult::Success) {
            Toast("Update Error");
        } else {
            ToastFailure(r);
        }
    };
}

void ServerMgr::ChangePassword(const std::string& newPass, const std::string& confirmPass, const std::string& oldPass,
                               Callback callback, int timeout) {
    // The old password goes along with the new one, and neither is stored here.
    HttpForm form;
    form.AddField("password", newPass);
    form.AddField("password_confirmation", confirmPass);
    form.AddField("password_old", oldPass);
    SetLoadingOverlay(true);
    Start(IePostForm(ServerConfig::URL_UPDATE_ACCOUNT, std::move(form),
                     UpdateDone("ChangePassword", std::move(callback)), timeout, 2, AuthHeaders(true)));
}

void ServerMgr::UpdateAvatar(const std::vector<uint8_t>& imageBytes, Callback callback, int timeout) {
    HttpForm form;
    // The bytes are sent as they are under a PNG name and type, so the caller has to supply PNG
    // data.
    form.AddBinaryData("avatar", imageBytes, "avatar.png", "image/png");
    SetLoadingOverlay(true);
    Start(IePostForm(ServerConfig::URL_UPDATE_ACCOUNT, std::move(form), UpdateDone("UpdateAvatar", std::move(callback)),
                     timeout, 2, AuthHeaders(true)));
}

void ServerMgr::GetUserInfo(std::function<void(std::optional<FormGetInfoUserData>)> callback, int timeout) {
    auto done = [callback](RequestResult r, int64_t status, std::optional<std::string> text) {
        LogOutcome("GetUserInfo", r, status);
        // The callback has three fates: a record for a readable 200 answer, nullopt for any other
        // status, and no call at all when the exchange fails or a 200 answer cannot be read. A
        // caller must not wait on it alone.
        if (r != RequestResult::Success || !callback) return;
        if (status != 200) return callback(std::nullopt);
        if (auto answer = ReadAnswer<FormGetInfoUserData>(text, {{"data"}})) callback(answer);
    };
    Start(IeGet(ServerConfig::URL_GET_USERINFO, std::move(done), timeout, 1, AuthHeaders(true)));
}

void ServerMgr::DeleteAccount(int timeout) {
    SetLoadingOverlay(true);
    auto done = [this](RequestResult r, int64_t status, std::optional<std::string>) {
        SetLoadingOverlay(false);
        LogOutcome("DeleteAccount", r, status);
        if (IsOk(r, status)) {
            Toast("Account has been deleted!");
            // Only an accepted deletion clears the login flag; after a refusal or a failure the
            // player stays logged in.
            PrefsMgr::IsHasLogin(false);
        } else if (r == RequestResult::Success) {
            Toast("Delete Fail!");
        } else {
            ToastFailure(r);
        }
    };
    Start(IeDelete(ServerConfig::URL_DELETEACC, std::move(done), timeout, AuthHeaders(true)));
}

void ServerMgr::AddCoin(int addvalue, int timeout, bool ignoreAddCoinTemp) {
    // Without a login nothing is sent, and the amount is not put into CoinTemp either.
    if (!PrefsMgr::IsHasLogin()) return;
    auto done = [this, addvalue, ignoreAddCoinTemp](RequestResult r, int64_t status, std::optional<std::string> text) {
        LogOutcome("AddCoin", r, status);
        if (IsOk(r, status)) {
            if (auto answer = ReadAnswer<FormAddCoinResult>(text, {{"data", "user", "coin"}})) {
                // The service's total replaces the stored balance; addvalue is not added locally.
                // With 100 stored and 5 sent, an answer of 120 leaves 120.
                PrefsMgr::Coin(answer->data.user.coin);
                // A success shows that the service can be reached, so the waiting coins follow.
                // With 10 in CoinTemp this starts a second AddCoin(10), whose own success finds 0
                // waiting and ends the chain.
                SendPendingCoins();
                return;
            }
        }
        // Not taken: the coins wait for the next successful answer.
        if (!ignoreAddCoinTemp) PrefsMgr::CoinTemp(PrefsMgr::CoinTemp() + addvalue);
    };
    Start(IePost(ServerConfig::URL_ADD_COIN, nlohmann::json{{"quantity", addvalue}}, std::move(done), timeout, 2,
                 AuthHeaders(true)));
}

void ServerMgr::SendPendingCoins() {
    int pending = PrefsMgr::CoinTemp();
    // Passing false matters: CoinTemp is cleared on the next line, and a send that fails later
    // restores the amount through AddCoin's handler. With true it would be lost.
    if (pending > 0) AddCoin(pending, -1, false);
    PrefsMgr::CoinTemp(0);
}

// --- Store, reports, maintenance ------------------------------------------------------------

std::string ServerMgr::ListItemAddress(SortTopType sortTop, SortCategoryType sortCategory, SortPopularType sortPopular,
                                       int page, int maxitem, const std::string& keywordSearch) {
    std::string url = ServerConfig::URL_GET_LIST_ITEM;
    // The base address already holds a query, so each part here begins with "&". Page 2 with 8
    // items adds "&limit=8&page=2".
    url += "&limit=" + std::to_string(maxitem) + "&page=" + std::to_string(page);
    url += "&where_less=version+100";
    // A keyword search returns early and ignores the sort order and the category.
    if (!keywordSearch.empty())
        return url + "&keyword=" + UrlEncoding::EscapeQueryValue(keywordSearch) + "&search_by=item";
    // Exactly one order is chosen, and the popularity choice wins over sortTop: MostPopular with
    // TopDownload sorts by trending. MostRecent and New both sort by id. A sortTop value not named
    // here sorts by likes.
    if (sortPopular == SortPopularType::MostPopular) url += "&order_by=trending+desc";
    else if (sortPopular == SortPopularType::MostRecent) url += "&order_by=id+desc";
    else if (sortTop == SortTopType::All) url += "&order_by=is_hot+desc,id+desc";
    else if (sortTop == SortTopType::New) url += "&order_by=id+desc";
    else if (sortTop == SortTopType::TopDownload) url += "&order_by=download+desc";
    else url += "&order_by=like+desc";
    // The enum's number goes into the address, so renumbering SortCategoryType would change which
    // items the service returns. All adds no filter.
    if (sortCategory != SortCategoryType::All) url += "&where=type+" + std::to_string(static_cast<int>(sortCategory));
    return url;
}

RoutineHandle ServerMgr::GetListItem(std::function<void(std::vector<DataItemRecieve>)> callback, SortTopType sortTop,
                                     SortCategoryType sortCategory, SortPopularType sortPopular, int page, int maxitem,
                                     const std::string& keywordSearch, int timeout) {
    auto done = [this, callback](RequestResult r, int64_t status, std::optional<std::string> text) {
        LogOutcome("GetListItem", r, status);
        if (IsOk(r, status)) {
            // The list is handed over only for a readable 200 answer. In the other cases the
            // callback is not called, so a caller showing a loading sign needs another way to end
            // it, such as watching the returned handle.
            if (auto answer = ReadAnswer<DataGetItems>(text, {{"data"}}); answer && callback)
                callback(std::move(answer->data.data));
        } else if (r != RequestResult::Success) {
            ToastFailure(r);
        }
    };
    // The list needs no login, so no token is sent. The handle is passed back to let the caller
    // stop a request whose result is no longer wanted.
    return Start(IeGet(ListItemAddress(sortTop, sortCategory, sortPopular, page, maxitem, keywordSearch),
                       std::move(done), timeout, 5, {}));
}

void ServerMgr::BuyItem(const std::string& idItem, std::function<void(FormBuyCoinSuccess)> callbackSuccess,
                        int timeout) {
    HttpForm form;
    form.AddField("item_id", idItem);
    SetLoadingOverlay(true);
    auto done = [this, callbackSuccess](RequestResult r, int64_t status, std::optional<std::string> text) {
        SetLoadingOverlay(false);
        LogOutcome("BuyItem", r, status);
        if (IsOk(r, status)) {
            auto answer = ReadAnswer<FormBuyCoinSuccess>(text, {{"data"}});
            if (!answer) return;
            // The callback runs before the message, so the caller has dealt with the purchase by
            // the time the player reads of it.
            if (callbackSuccess) callbackSuccess(*answer);
            Toast("Buy success");
        } else if (r == RequestResult::Success) {
            Toast("Buy Fail");
        } else {
            ToastFailure(r);
        }
    };
    Start(IePostForm(ServerConfig::URL_BUY_ITEM, std::move(form), std::move(done), timeout, 6,
                     {{"AuthorizationApi", PrefsMgr::AccessToken()}}));
}

void ServerMgr::Uplike(const std::string& iditem, Callback callback, int timeout) {
    // No overlay is shown for a like, and a failed exchange is only logged, so the player is not
    // interrupted.
    auto done = [this, callback](RequestResult r, int64_t status, std::optional<std::string>) {
        LogOutcome("Uplike", r, status);
        if (IsOk(r, status)) {
            if (callback) callback();
        } else if (r == RequestResult::Success) {
            Toast("You already like this item!");
        }
    };
    // The address ends in "/", so the id becomes the last path segment. Escaping keeps an id
    // containing "/" or "?" from changing the path.
    Start(IePost(ServerConfig::URL_UPLIKE + UrlEncoding::EscapePathSegment(iditem), std::nullopt, std::move(done),
                 timeout, 2, {{"AuthorizationApi", PrefsMgr::AccessToken()}}));
}

void ServerMgr::UpDownload(const std::string& iditem, int timeout) {
    // Captures nothing and tells nobody: the outcome of the download count is only logged.
    auto done = [](RequestResult r, int64_t status, std::optional<std::string>) {
        LogOutcome("UpDownload", r, status);
    };
    Start(IePost(ServerConfig::URL_UPDOWNLOAD + UrlEncoding::EscapePathSegment(iditem), std::nullopt, std::move(done),
                 timeout, 2, {{"AuthorizationApi", PrefsMgr::AccessToken()}}));
}

void ServerMgr::GetUrlDownloadItem(const std::string& iditem, std::function<void(std::string)> callbackSuccess,
                                   std::function<void(std::string)> callbackfail, int timeout) {
    // Once the exchange ends, exactly one of the two callbacks is due, if it was given. A 200
    // answer without readable data counts as a failure with the same text as a refusal, while a
    // failed exchange passes the name of its result.
    auto done = [callbackSuccess, callbackfail](RequestResult r, int64_t status, std::optional<std::string> text) {
        LogOutcome("GetUrlDownloadItem", r, status);
        if (IsOk(r, status)) {
            if (auto answer = ReadAnswer<FormGetLinkDownload>(text, {{"data"}})) {
                if (callbackSuccess) callbackSuccess(answer->data.url);
                return;
            }
            if (callbackfail) callbackfail("Get URL Fail");
        } else if (r == RequestResult::Success) {
            if (callbackfail) callbackfail("Get URL Fail");
        } else if (callbackfail) {
            callbackfail(RequestResultName(r));
        }
    };
    Start(IeGet(ServerConfig::URL_GETlINK_DOWNLOAD + UrlEncoding::EscapePathSegment(iditem), std::move(done), timeout,
                4, AuthHeaders(true)));
}

void ServerMgr::CheckItemBought(const std::string& iditem, std::function<void(bool)> callback, int timeout) {
    auto done = [callback](RequestResult r, int64_t status, std::optional<std::string> text) {
        LogOutcome("CheckItemBought", r, status);
        if (r != RequestResult::Success || !callback) return;
        // Another status or an unreadable answer counts as not bought. A failed exchange has
        // already returned above without a call, so false means that the service did answer.
        auto answer = status == 200 ? ReadAnswer<FormDataBuyCheck>(text, {{"data"}}) : std::nullopt;
        callback(answer && answer->data.status);
    };
    Start(IeGet(ServerConfig::URL_BUY_CHECK + UrlEncoding::EscapePathSegment(iditem), std::move(done), timeout, 3,
                AuthHeaders(true)));
}

void ServerMgr::Report(const std::string& title, const std::string& message, Callback callback, int timeout) {
    // URL_REPORT ends in "?", so the first field needs no "&". Both texts are typed freely and
    // must be escaped, or an "&" in the message would begin a new field.
    std::string url = ServerConfig::URL_REPORT + "title=" + UrlEncoding::EscapeQueryValue(title) +
                      "&content=" + UrlEncoding::EscapeQueryValue(message);
    SetLoadingOverlay(true);
    auto done = [this, callback](RequestResult r, int64_t status, std::optional<std::string>) {
        SetLoadingOverlay(false);
        LogOutcome("Report", r, status);
        if (IsOk(r, status)) {
            Toast("Send Successful!");
            if (callback) callback();
        } else if (r == RequestResult::Success) {
            Toast("Send Error!");
        } else {
            ToastFailure(r);
        }
    };
    Start(IePost(std::move(url), std::nullopt, std::move(done), timeout, 5,
                 {{"AuthorizationApi", PrefsMgr::AccessToken()}}));
}

// Reads the notice member by member. A missing member keeps its default, but one of the wrong type
// refuses the whole notice: {"maintain": true} is accepted, {"maintain": "yes"} gives nothing.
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

void ServerMgr::CheckMaintainServer(std::function<void(std::optional<FormDataMaintain>)> callback, int timeout) {
    SetLoadingOverlay(true);
    auto done = [this, callback](RequestResult r, int64_t status, std::optional<std::string> text) {
        SetLoadingOverlay(false);
        LogOutcome("CheckMaintainServer", r, status);
        std::optional<FormDataMaintain> notice;
        if (IsOk(r, status)) {
            // Reading *text without a check is allowed only inside this branch: IeGet always
            // supplies text with a Success result.
            notice = ParseMaintain(*text);
            if (!notice) Log::Warning("CheckMaintainServer: the notice is not one it can read");
        } else {
            // The player reads a sentence; the failure's name is in the log line above.
            if (gameMgr && gameMgr->popupMgr)
                gameMgr->popupMgr->ShowPopupText(kUnreachableText, CanvasType::CanvasPopupGeneral);
        }
        // Called whatever the outcome. An empty notice can mean an unreachable host, a refusal or
        // unreadable text, and the caller cannot tell which.
        if (callback) callback(notice);
    };
    Start(IeGet(ServerConfig::URL_MAINTAIN, std::move(done), timeout, 1, {}));
}

// --- Host choice ----------------------------------------------------------------------------

bool ServerMgr::IsBareHostName(std::string_view host) {
    // 253 characters is the longest name DNS allows. The size test for empty comes first because
    // front and back need at least one character.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' || host.front() == '-')
        return false;
    // Letters, digits, dots and hyphens only. Without ":", "/", "?" or "@" the text cannot bring a
    // port, path, query or user part into an address built from it.
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    // Two dots in a row would mean an empty label between them.
    return host.find("..") == std::string_view::npos;
}

std::vector<std::string> ServerMgr::ParseDomainList(std::string_view text) {
    std::vector<std::string> hosts;
    auto list = JsonText::Parse(text);
    if (!list || !list->is_array()) return hosts;
    // A bad entry is skipped and the others stay: domains "good-host" and "bad/host" give just
    // "good-host". A host listed twice is kept twice, which doubles its chance in RandomDomain.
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
    std::vector<DomainDataRemote> hosts;
    for (auto& host : ParseDomainList(text)) hosts.emplace_back(host);
    // Leaves by an exception with the addresses untouched, so the caller must catch it and can go
    // on with the current host.
    if (hosts.empty()) {
        Log::Warning("ServerMgr: no usable host in ListDomain; keeping " + ServerConfig::URL_DOMAIN);
        throw std::runtime_error("ListDomain is empty or unreadable");
    }
    // With 3 hosts this asks for Range(0, 3), and the index must stay within 0 to 2, so the choice
    // relies on the upper bound being left out.
    ServerConfig::URL_DOMAIN =
        "https://" + hosts[static_cast<size_t>(Random::Range(0, static_cast<int>(hosts.size())))].domain;
    // Needed after each change of URL_DOMAIN, or requests would go on using the former host. It
    // also switches the list address from the explicit fields to the empty field list.
    ServerConfig::ReloadAllUrl();
    Log::Info("URL_DOMAIN: " + ServerConfig::URL_DOMAIN);
}

}  // namespace VexaFramework
