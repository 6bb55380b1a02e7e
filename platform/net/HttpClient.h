#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/net/HttpRequest.h"

namespace Platform {

/// HTTP over libcurl's multi interface, driven from the main loop (input phase): no threads of
/// its own, any number of exchanges at once, answers in any order. TLS peers are verified.
/// Every exchange has a time-out. Redirects are followed by the client itself, at most
/// kMaxRedirects and only to https; a request carrying credentials is never redirected to
/// another origin. A redirect that is not followed ends as a ProtocolError.
/// One client per engine, made on first use.
class HttpClient : public FrameSystem {
public:
    using Callback = std::function<void(HttpRequest&)>;
    /// Turns answer bytes into an image of the decoder's own type; null when they do not decode.
    using ImageDecoder = std::function<std::shared_ptr<void>(const std::vector<std::uint8_t>&)>;

    static HttpClient& Get();
    HttpClient();
    ~HttpClient() override;

    /// Starts the exchange. done runs on the main loop when it ends, unless the request was
    /// aborted or the owner (when given) has been destroyed by then.
    void Send(std::shared_ptr<HttpRequest> request, Object* owner, Callback done);
    void Send(std::shared_ptr<HttpRequest> request, Callback done = nullptr) {
        SendImpl(std::move(request), nullptr, false, std::move(done));
    }
    /// Exchanges waiting or running.
    int openCount() const { return static_cast<int>(pending_.size() + active_.size()); }

    /// Advances every exchange and runs the callbacks of those that ended (called every frame).
    void Poll();
    void OnInput() override { Poll(); }
    int Priority() const override { return -50; }

    /// How many exchanges run at once; the rest wait, highest priority first.
    static inline int maxParallel = 8;
    /// Time-out of a request that sets none (0 or less).
    static inline int defaultTimeoutSeconds = 60;
    static constexpr int kMaxRedirects = 5;

    /// Whether a redirect from one absolute address to another may be followed.
    static bool MayFollowRedirect(const std::string& from, const std::string& to, bool carriesCredentials);
    /// True for a header that holds credentials ("Authorization", "AuthorizationApi"...).
    static bool IsCredentialHeader(std::string_view name);

    /// Replaces scheme, host and port of every address (a loopback test server); empty = off.
    static void SetBaseAddressOverride(std::string base);
    static std::string ResolveAddress(const std::string& url);
    /// Decoder for image requests (wired to the texture loader by the app).
    static void SetImageDecoder(ImageDecoder decoder);

private:
    struct Transfer;
    void SendImpl(std::shared_ptr<HttpRequest> request, Object* owner, bool hasOwner, Callback done);
    void StartWaiting();
    bool Start(Transfer& t);
    /// Points an ended transfer at its redirect target; false when it is not to be followed.
    bool Redirect(Transfer& t);
    void Finish(std::unique_ptr<Transfer> t, int curlCode);
    void DropAborted();

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> pending_;
    std::map<void*, std::unique_ptr<Transfer>> active_;
    std::uint64_t seq_ = 0;
};

}  // namespace Platform
