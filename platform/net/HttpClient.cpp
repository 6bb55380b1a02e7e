/*
 * Runs HTTP exchanges on one libcurl multi handle without blocking the main loop. Send only queues
 * a Transfer; each Poll then drops aborted exchanges, starts waiting ones while there is room,
 * lets libcurl advance and collects those that ended. An ended transfer either goes back to
 * libcurl with a redirect target or reaches Finish, which fills in the HttpRequest and runs the
 * callback. libcurl's callbacks write body, headers and progress straight into the request through
 * a Transfer pointer, so a Transfer must stay at one heap address while its handle is in use.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
// Shared by all clients, so both settings carry over from one engine to the next.
std::string g_baseOverride;
HttpClient::ImageDecoder g_decoder;

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Other 3xx codes, such as 304, are left out and end as ordinary answers.
bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string Lower(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Scheme, host and port (the scheme's default when none is written); empty when unparsable.
std::string OriginOf(const std::string& url) {
    CURLU* u = curl_url();
    std::string origin;
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // Null at first, so the frees below are harmless for parts that were never obtained.
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        // Filling in the default port makes an https address without a port equal to the same one
        // written with :443.
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = Lower(scheme) + "://" + Lower(host) + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return origin;
}
}  // namespace

// Everything one exchange needs from queue to callback. The easy handle must be out of the multi
// handle before this is destroyed.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    Ref<Object> owner;
    // Tells "no owner given" from "owner destroyed since", as the reference is null in both cases.
    bool hasOwner = false;
    Callback done;
    std::uint64_t seq = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    // libcurl does not copy the post data, so postFields has to live as long as the handle uses
    // it.
    std::string url, postFields;
    bool tooLarge = false;
    bool credentials = false;
    int redirects = 0;
    bool redirectRefused = false;

    ~Transfer() {
        if (mime) curl_mime_free(mime);
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        auto& bytes = t->request->bytes_;
        // Tested before appending, so the stored answer never exceeds the limit; one of exactly
        // maxAnswerBytes still passes.
        if (bytes.size() + n > t->request->maxAnswerBytes) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        bytes.insert(bytes.end(), data, data + n);
        return n;
    }

    // Receives one header line per call. The blank line that closes the headers matches neither
    // branch and is ignored.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        auto& headers = t->request->answerHeaders_;
        if (line.rfind("HTTP/", 0) == 0) {
            headers.clear();  // a new answer (redirect or interim): keep only the last one's
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            // Skips the blanks after the colon; a header with nothing behind them is kept with an
            // empty value.
            size_t v = line.find_first_not_of(" \t", colon + 1);
            headers.emplace_back(line.substr(0, colon), v == std::string::npos ? "" : line.substr(v));
        }
        return n;
    }

    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
        auto* r = static_cast<Transfer*>(self)->request.get();
        // A total of 0 means the size is unknown, and the last fraction then stays.
        if (dlTotal > 0) r->downloadProgress_ = std::clamp(float(double(dlNow) / double(dlTotal)), 0.0f, 1.0f);
        if (ulTotal > 0) r->uploadProgress_ = std::clamp(float(double(ulNow) / double(ulTotal)), 0.0f, 1.0f);
        // Any other value would make libcurl abort the transfer.
        return 0;
    }
};

HttpClient& HttpClient::Get() { return Engine::Get().System<HttpClient>(); }

HttpClient::HttpClient() {
    // libcurl's global set-up is per process, whereas a client is made for each engine.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

// Handles leave the multi handle first, then the transfers free them, and the multi handle goes
// last. Exchanges still open get no callback.
HttpClient::~HttpClient() {
    for (auto& [easy, t] : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    active_.clear();
    pending_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::SetBaseAddressOverride(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    g_baseOverride = std::move(base);
}

std::string HttpClient::ResolveAddress(const std::string& url) {
    if (g_baseOverride.empty()) return url;
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    // The search starts behind "://" so that its slashes are not taken for the path. An address
    // ending in host/a?b=1 becomes the base plus /a?b=1; one without a path becomes the base
    // alone.
    size_t path = url.find('/', scheme + 3);
    return g_baseOverride + (path == std::string::npos ? "" : url.substr(path));
}

void HttpClient::SetImageDecoder(ImageDecoder decoder) { g_decoder = std::move(decoder); }

// 13 is the length of "authorization", so this is a prefix test regardless of case. A shorter name
// is compared whole and fails.
bool HttpClient::IsCredentialHeader(std::string_view name) {
    return Lower(std::string(name.substr(0, 13))) == "authorization";
}

// An unparsable target has an empty origin and fails the https test. With credentials, scheme,
// host and port must all match, so even a step from http to https on the same host is refused.
bool HttpClient::MayFollowRedirect(const std::string& from, const std::string& to, bool carriesCredentials) {
    std::string target = OriginOf(to);
    if (target.rfind("https://", 0) != 0) return false;
    return !carriesCredentials || target == OriginOf(from);
}

void HttpClient::Send(std::shared_ptr<HttpRequest> request, Object* owner, Callback done) {
    SendImpl(std::move(request), owner, owner != nullptr, std::move(done));
}

void HttpClient::SendImpl(std::shared_ptr<HttpRequest> request, Object* owner, bool hasOwner, Callback done) {
    // A null request is ignored, and its callback never runs.
    if (!request) return;
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->owner.Reset(owner);
    t->hasOwner = hasOwner;
    t->done = std::move(done);
    // Numbers the requests in order of sending, which settles ties between equal priorities.
    t->seq = seq_++;
    pending_.push_back(std::move(t));
}

// Sets up the easy handle and gives it to the multi handle. On false the caller must finish the
// transfer itself, since libcurl will never report it.
bool HttpClient::Start(Transfer& t) {
    HttpRequest& r = *t.request;
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    // Kept after the override is applied, because Redirect compares origins with the address
    // really used.
    t.url = ResolveAddress(r.url);
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are decided here (Redirect), not by libcurl, which would resend a body to any host.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    // Progress reports are off by default; without this OnProgress would never be called.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // At least 1, because libcurl takes 0 as no time-out at all.
    curl_easy_setopt(e, CURLOPT_TIMEOUT,
                     long(r.timeoutSeconds > 0 ? r.timeoutSeconds : std::max(1, defaultTimeoutSeconds)));

    t.credentials = r.carriesCredentials;
    for (auto& [name, value] : r.headers) {
        // Checked before the header can be dropped, so the stricter redirect rule holds either
        // way.
        if (IsCredentialHeader(name)) t.credentials = true;
        // A line break would start a header of its own: such a header is not sent.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            // The value is never logged, and a name with a line break is shown as "?" to keep the
            // log entry on one line.
            Log::Warning("HTTP header dropped (bad characters): " + (HasLineBreak(name) ? std::string("?") : name));
            continue;
        }
        // "Name;" is libcurl's form for a header with an empty value; "Name:" would remove the
        // header instead.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The list copies the text, so the local string may go; the list itself must outlive the
        // transfer.
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    switch (r.method) {
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Delete:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpMethod::Post:
            // A form takes precedence over body. It goes out as multipart only when it holds a
            // binary field.
            if (r.form && r.form->HasBinary()) {
                t.mime = curl_mime_init(e);
                for (auto& f : r.form->fields()) {
                    curl_mimepart* part = curl_mime_addpart(t.mime);
                    curl_mime_name(part, f.name.c_str());
                    // The explicit size keeps zero bytes inside the data.
                    curl_mime_data(part, f.value.data(), f.value.size());
                    if (f.binary) {
                        curl_mime_filename(part, f.fileName.c_str());
                        curl_mime_type(part, f.contentType.c_str());
                    }
                }
                curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
            } else {
                t.postFields = r.form ? r.form->UrlEncoded() : r.body;
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                // Without a size libcurl would measure the text up to its first zero byte.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postFields.size()));
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postFields.c_str());
            }
            break;
    }
    return curl_multi_add_handle(static_cast<CURLM*>(multi_), e) == CURLM_OK;
}

// Expects a handle already removed from the multi handle, which is what allows new options and
// adding it again. On true the transfer is running once more and must stay in active_.
bool HttpClient::Redirect(Transfer& t) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* target = nullptr;
    if (!IsRedirectStatus(status) || curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target)
        return false;
    // Copied because the text belongs to the easy handle.
    std::string to = target;
    // With a limit of 5 the fifth redirect is still followed and the sixth refused.
    if (t.redirects >= kMaxRedirects || !MayFollowRedirect(t.url, to, t.credentials)) {
        // libcurl itself reports success here; this flag makes Finish turn it into a
        // ProtocolError.
        t.redirectRefused = true;
        Log::Warning("HTTP redirect not followed (" +
                     std::string(t.redirects >= kMaxRedirects ? "too many" : "refused") + ")");
        return false;
    }
    ++t.redirects;
    t.url = std::move(to);
    curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    // 303, and 301/302 after a POST, continue as a GET without the body; 307/308 repeat the request.
    if (status == 303 || ((status == 301 || status == 302) && t.request->method == HttpMethod::Post)) {
        // Clears a custom verb, so a DELETE answered with 303 really continues as a GET.
        curl_easy_setopt(t.easy, CURLOPT_CUSTOMREQUEST, nullptr);
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    }
    // The redirect's own body must not end up in front of the final answer.
    t.request->bytes_.clear();
    t.request->answerHeaders_.clear();
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), t.easy) == CURLM_OK) return true;
    t.redirectRefused = true;
    return false;
}

void HttpClient::StartWaiting() {
    // Highest priority first, then in order of sending.
    std::stable_sort(pending_.begin(), pending_.end(), [](auto& a, auto& b) {
        return a->request->priority != b->request->priority ? a->request->priority > b->request->priority
                                                            : a->seq < b->seq;
    });
    // At least one place is kept, so a limit of 0 or less cannot stall the queue.
    while (!pending_.empty() && int(active_.size()) < std::max(1, maxParallel)) {
        auto t = std::move(pending_.front());
        pending_.erase(pending_.begin());
        // Already out of the queue here, so the callback run by Finish may safely send new
        // requests.
        if (!Start(*t)) {
            Finish(std::move(t), CURLE_FAILED_INIT);
            continue;
        }
        void* key = t->easy;
        // Keyed by the easy handle, which is how Poll finds the transfer named in a libcurl
        // message.
        active_.emplace(key, std::move(t));
    }
}

void HttpClient::DropAborted() {
    std::erase_if(pending_, [](auto& t) { return t->request->aborted(); });
    for (auto it = active_.begin(); it != active_.end();) {
        if (it->second->request->aborted()) {
            // Removal has to come before the erase, which destroys the transfer and frees the
            // handle.
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
            it->second->request->result_ = RequestResult::ConnectionError;
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::Poll() {
    DropAborted();
    StartWaiting();
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    // Callbacks wait until all messages are read, since they may send or abort requests while the
    // loop still works on active_.
    std::vector<std::pair<std::unique_ptr<Transfer>, int>> ended;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = active_.find(m->easy_handle);
        if (it == active_.end()) continue;
        const int result = int(m->data.result);  // m does not outlive the removal
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), m->easy_handle);
        if (result == CURLE_OK && Redirect(*it->second)) continue;  // same transfer, new address
        ended.emplace_back(std::move(it->second), result);
        active_.erase(it);
    }
    for (auto& [t, code] : ended) Finish(std::move(t), code);
    StartWaiting();  // fill the places that just became free
}

void HttpClient::Finish(std::unique_ptr<Transfer> t, int curlCode) {
    HttpRequest& r = *t->request;
    // The handle is null when Start could not create one; the status then stays 0.
    if (t->easy) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        r.status_ = status;
    }
    auto code = static_cast<CURLcode>(curlCode);
    // Comes before the plain success case, because a refused redirect also ends with CURLE_OK.
    if (code == CURLE_OK && t->redirectRefused) {
        r.result_ = RequestResult::ProtocolError;
        r.error_ = "redirect not followed";
    } else if (code == CURLE_OK) {
        // A 404 is a ProtocolError, though its body stays readable; an unfollowed 304 counts as
        // Success.
        r.result_ = r.status_ >= 400 ? RequestResult::ProtocolError : RequestResult::Success;
    } else if (t->tooLarge || code == CURLE_BAD_CONTENT_ENCODING) {
        // OnWrite's refusal reaches this point as a write error, so the flag is needed to tell it
        // from a connection failure.
        r.result_ = RequestResult::DataProcessingError;
        r.error_ = t->tooLarge ? "answer too large" : curl_easy_strerror(code);
    } else {
        r.result_ = RequestResult::ConnectionError;
        r.error_ = curl_easy_strerror(code);
    }
    // Sizes may have been unknown all along, so completion is set explicitly.
    if (r.result_ == RequestResult::Success) r.downloadProgress_ = r.uploadProgress_ = 1.0f;
    if (r.result_ == RequestResult::Success && r.decodeImage) {
        std::shared_ptr<void> image;
        if (g_decoder) Guarded("image decoder", [&] { image = g_decoder(r.bytes_); });
        if (image) {
            r.image_ = std::move(image);
        } else {
            // A successful exchange is downgraded when no image results; the raw bytes remain in
            // the request.
            r.result_ = RequestResult::DataProcessingError;
            r.error_ = g_decoder ? "image does not decode" : "no image decoder";
        }
    }
    // The results are already stored, so code polling isDone() sees them even when the callback is
    // skipped.
    if (!t->done || r.aborted() || (t->hasOwner && !t->owner)) return;
    Guarded("HTTP callback", [&] { t->done(r); });
}

}  // namespace Platform
