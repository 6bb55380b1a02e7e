#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpForm.h"
#include "platform/net/RequestResult.h"

namespace Platform {

enum class HttpMethod { Get, Post, Delete };

/// One HTTP exchange: what to send (set before HttpClient::Send) and what came back (read in
/// the completion callback or by polling isDone()).
class HttpRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    /// POST with "Content-Type: application/json" and the text as body (empty: no body).
    static std::shared_ptr<HttpRequest> PostJson(std::string url, std::string json);
    static std::shared_ptr<HttpRequest> PostForm(std::string url, HttpForm form);
    static std::shared_ptr<HttpRequest> Delete(std::string url);
    /// GET whose answer is decoded by the client's image decoder on success.
    static std::shared_ptr<HttpRequest> GetImage(std::string url);

    // What to send.
    HttpMethod method = HttpMethod::Get;
    std::string url;
    Headers headers;  // set in this order
    std::string body;
    std::optional<HttpForm> form;
    /// Whole seconds for the whole exchange; 0 or less = HttpClient::defaultTimeoutSeconds.
    int timeoutSeconds = 0;
    /// Set when the request carries a secret in its body (a token); a header whose name begins
    /// with "Authorization" counts too. Such a request follows redirects only to its own origin.
    bool carriesCredentials = false;
    /// Higher first when more requests wait than may run at once.
    int priority = 0;
    /// Answers longer than this end with DataProcessingError.
    std::size_t maxAnswerBytes = 64u << 20;
    bool decodeImage = false;

    // What came back.
    RequestResult result() const { return result_; }
    bool isDone() const { return result_ != RequestResult::InProgress; }
    bool aborted() const { return aborted_; }
    /// HTTP status of the final answer (0 when none arrived).
    long long status() const { return status_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    /// Answer headers of the final answer, names as sent.
    const Headers& answerHeaders() const { return answerHeaders_; }
    /// First answer header of that name (case-insensitive), or empty.
    std::string AnswerHeader(std::string_view name) const;
    float downloadProgress() const { return downloadProgress_; }
    float uploadProgress() const { return uploadProgress_; }
    /// The decoded image (the decoder's own type) after a successful image request.
    const std::shared_ptr<void>& image() const { return image_; }
    template <class T>
    std::shared_ptr<T> imageAs() const {
        return std::static_pointer_cast<T>(image_);
    }
    /// Transport detail for debugging; never holds answer text, tokens or header values.
    const std::string& errorText() const { return error_; }

    /// Stops the exchange; no callback runs afterwards.
    void Abort() { aborted_ = true; }

private:
    friend class HttpClient;
    RequestResult result_ = RequestResult::InProgress;
    bool aborted_ = false;
    long long status_ = 0;
    std::vector<std::uint8_t> bytes_;
    Headers answerHeaders_;
    float downloadProgress_ = 0, uploadProgress_ = 0;
    std::shared_ptr<void> image_;
    std::string error_;
};

}  // namespace Platform
