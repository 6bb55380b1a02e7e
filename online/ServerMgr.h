#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/HttpForm.h"
#include "platform/net/RequestResult.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class HttpRequest;
class Texture;
}  // namespace Platform

namespace VexaFramework {

class GameMgr;

/// The store browser's choices (numbers in declaration order).
enum class SortTopType { All, New, TopDownload, TopLike };
enum class SortPopularType { All, MostPopular, MostRecent };
enum class SortCategoryType {
    All,
    Living,
    Stabbing,
    FireArm,
    Explosive,
    Material,
    Power,
    Tool,
    Chemical,
    Vehicle,
    Clothes,
    Mechanics
};

/// Client of the makers' service. Every request is a routine started on the game manager, so it
/// outlives the screen that asked; answers are handled on the main loop. Nothing of an answer,
/// token or header value is written to the log.
class ServerMgr {
public:
    using RequestResult = Platform::RequestResult;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    /// Transport result, HTTP status and the answer text (none where the routine passes none).
    using AnswerCallback = std::function<void(RequestResult, int64_t, std::optional<std::string>)>;
    using Callback = std::function<void()>;

    // Answer records; field names are the answer's JSON keys.
    struct FormSizeImage {
        int width = 0, height = 0;
    };
    struct FormUrlImage {
        std::string full, small, extra_small;
    };
    struct FormAvatar {
        FormSizeImage size;
        std::string path;
        FormUrlImage url;
    };
    struct FormUserData {
        int id = 0;
        std::string name, email, login_name, coin;
        FormAvatar avatar;
    };
    struct FormRegisterSuccessData {
        FormUserData user;
        std::string access_token, refresh_token, message;
    };
    struct FormRegisterSuccess {
        FormRegisterSuccessData data;
        int status = 0;
    };
    struct FormErrorMessageRegister {
        std::string email, password;
    };
    struct FormRegisterError {
        std::string message;
        FormErrorMessageRegister errors;
    };
    struct FormDataRefreshSuccess {
        std::string access_token, refresh_token;
        FormUserData user;
    };
    struct FormRefreshTokenSuccess {
        FormDataRefreshSuccess data;
        int status = 0;
    };
    struct FormLoginSuccess {
        FormDataRefreshSuccess data;
        int status = 0;
    };
    struct FormUpdateSuccess {
        FormRegisterSuccessData data;
        int status = 0;
    };
    struct FormGetInfoUserData {
        FormUserData data;
        std::string access_token, refresh_token;
        int status = 0;
    };
    struct FormUserCoin {
        std::string id;
        int coin = 0;
    };
    struct FormDataCoin {
        std::string message;
        FormUserCoin user;
    };
    struct FormAddCoinResult {
        FormDataCoin data;
        int status = 0;
    };
    struct FormDataAuthor {
        std::string id, name;
    };
    struct DataItemRecieve {
        std::string id;
        FormAvatar thumbnail;
        std::string name, user_id;
        int price = 0, download = 0, like = 0, is_mod_file = 0;
        std::string created_at, description;
        FormDataAuthor user;
    };
    struct DataListItem {
        int current_page = 0;
        std::vector<DataItemRecieve> data;
    };
    struct DataGetItems {
        DataListItem data;
    };
    struct DataBuySuccess {
        std::string message, coin, url;
    };
    struct FormBuyCoinSuccess {
        DataBuySuccess data;
    };
    struct FormDataUrl {
        std::string url;
    };
    struct FormGetLinkDownload {
        int status = 0;
        FormDataUrl data;
    };
    struct FormStatus {
        bool status = false;
    };
    struct FormDataBuyCheck {
        FormStatus data;
    };
    /// The maintenance notice; times are whole seconds since 1970-01-01 UTC.
    struct FormDataMaintain {
        bool maintain = false;
        int64_t time_start = 0;
        int64_t time_end = 0;
        std::string message;
    };
    /// Reads a notice; nothing when the text is no JSON object or a present field has the wrong kind.
    static std::optional<FormDataMaintain> ParseMaintain(std::string_view text);

    explicit ServerMgr(GameMgr* owner);
    ~ServerMgr();
    ServerMgr(const ServerMgr&) = delete;
    ServerMgr& operator=(const ServerMgr&) = delete;

    // Request routines. A time-out of 0 or less keeps the client's default, so a stalled service
    // never holds the loading overlay for ever.
    Platform::Routine IePost(std::string url, std::optional<nlohmann::json> jsonData, AnswerCallback callback,
                             int timeout, int priority, Headers headers);
    Platform::Routine IePostForm(std::string url, Platform::HttpForm formData, AnswerCallback callback, int timeout,
                                 int priority, Headers headers);
    Platform::Routine IeGet(std::string url, AnswerCallback callback, int timeout, int priority, Headers headers);
    Platform::Routine IeDelete(std::string url, AnswerCallback callback, int timeout, Headers headers);
    Platform::Routine IeGetTexture(std::string url, std::function<void(std::shared_ptr<Platform::Texture>)> callback,
                                   int timeout, Headers headers);
    Platform::Routine ieDownLoadFile(std::string url,
                                     std::function<void(std::shared_ptr<Platform::HttpRequest>)> callback,
                                     std::function<void(float)> progressCallbackDownload, int timeout);
    void DownloadFile(std::string url, std::function<void(std::shared_ptr<Platform::HttpRequest>)> callback,
                      std::function<void(float)> progressCallbackDownload, int timeout);
    void DownloadTexture(std::string url, std::function<void(std::shared_ptr<Platform::Texture>)> callback,
                         int timeout);

    // Accounts, tokens and coins.
    void Register(const std::string& username, const std::string& email, const std::string& password,
                  const std::string& confirmPass, const std::string& pathAvatar, Callback callbackSuccess, int timeout);
    void Login(const std::string& username, const std::string& pass, Callback callbackSuccess, int timeout);
    /// On 200 the new tokens are stored and pending coins sent; a refusal or failure shows nothing.
    void GetNewAccessToken(const std::string& refreshToken, int timeout);
    void UpdateEmail(const std::string& _email, Callback callback, int timeout);
    void UpdateUserName(const std::string& loginName, Callback callback, int timeout);
    void ChangePassword(const std::string& newPass, const std::string& confirmPass, const std::string& oldPass,
                        Callback callback, int timeout);
    void UpdateAvatar(const std::vector<uint8_t>& imageBytes, Callback callback, int timeout);
    void GetUserInfo(std::function<void(std::optional<FormGetInfoUserData>)> callback, int timeout);
    void DeleteAccount(int timeout);
    /// Sends coins granted while logged in; what the service does not take waits in CoinTemp.
    void AddCoin(int addvalue, int timeout, bool ignoreAddCoinTemp);

    // Store, reports and the maintenance notice.
    /// The list page; the handle stops it (then no callback runs).
    Platform::RoutineHandle GetListItem(std::function<void(std::vector<DataItemRecieve>)> callback, SortTopType sortTop,
                                        SortCategoryType sortCategory, SortPopularType sortPopular, int page,
                                        int maxitem, const std::string& keywordSearch, int timeout);
    static std::string ListItemAddress(SortTopType sortTop, SortCategoryType sortCategory, SortPopularType sortPopular,
                                       int page, int maxitem, const std::string& keywordSearch);
    void BuyItem(const std::string& idItem, std::function<void(FormBuyCoinSuccess)> callbackSuccess, int timeout);
    void Uplike(const std::string& iditem, Callback callback, int timeout);
    void UpDownload(const std::string& iditem, int timeout);
    void GetUrlDownloadItem(const std::string& iditem, std::function<void(std::string)> callbackSuccess,
                            std::function<void(std::string)> callbackfail, int timeout);
    void CheckItemBought(const std::string& iditem, std::function<void(bool)> callback, int timeout);
    void Report(const std::string& title, const std::string& message, Callback callback, int timeout);
    /// callback gets the notice on 200, nothing otherwise.
    void CheckMaintainServer(std::function<void(std::optional<FormDataMaintain>)> callback, int timeout);
    /// What a failed notice check shows instead of the failure's name.
    static constexpr const char* kUnreachableText = "The store is not available yet";

    /// Picks one host of the remote list "ListDomain" (a JSON list of {"domain": host})
    /// uniformly among its entries that are bare host names, and makes "https://" + host the
    /// base address. An empty, unreadable or all-invalid list keeps the current host and
    /// throws std::runtime_error, which ends the calling task.
    void RandomDomain();
    /// The refresh at start-up must not hold a stalled exchange open for long.
    static constexpr int kStartupRefreshTimeoutSeconds = 10;
    /// Letters, digits, dots and hyphens only; no scheme, port, path or credentials.
    static bool IsBareHostName(std::string_view host);
    /// The valid hosts of a "ListDomain" text, in list order.
    static std::vector<std::string> ParseDomainList(std::string_view text);

    GameMgr* gameMgr = nullptr;

private:
    Platform::RoutineHandle Start(Platform::Routine routine);
    void SetLoadingOverlay(bool shown);
    void Toast(const std::string& text);
    /// The result's name as a toast for a failed exchange.
    void ToastFailure(RequestResult result);
    static Headers AuthHeaders(bool acceptFirst);
    /// One account field sent to the update address; on success it is stored (store) and the
    /// caller told; a refusal or a failure is a toast.
    void UpdateAccountField(const char* what, const char* field, const std::string& value, std::function<void()> store,
                            bool acceptFirst, Callback callback, int timeout);
    /// The answer of the password and avatar changes.
    AnswerCallback UpdateDone(const char* what, Callback callback);
    /// The pending coins after a successful add-coin answer or token refresh.
    void SendPendingCoins();
};

}  // namespace VexaFramework
