/*
 * Builds requests through Make, to which the factories add a body, form or image flag, and looks
 * up headers of the answer. Nothing is sent until the request is passed to HttpClient.
 */
#include "platform/net/HttpRequest.h"

#include <strings.h>

namespace Platform {

namespace {
std::shared_ptr<HttpRequest> Make(HttpMethod m, std::string url) {
    auto r = std::make_shared<HttpRequest>();
    r->method = m;
    r->url = std::move(url);
    return r;
}
}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) { return Make(HttpMethod::Get, std::move(url)); }

std::shared_ptr<HttpRequest> HttpRequest::PostJson(std::string url, std::string json) {
    auto r = Make(HttpMethod::Post, std::move(url));
    // A header added later by the caller does not replace this one.
    r->headers.emplace_back("Content-Type", "application/json");
    r->body = std::move(json);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, HttpForm form) {
    auto r = Make(HttpMethod::Post, std::move(url));
    r->form = std::move(form);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::Delete(std::string url) { return Make(HttpMethod::Delete, std::move(url)); }

std::shared_ptr<HttpRequest> HttpRequest::GetImage(std::string url) {
    auto r = Make(HttpMethod::Get, std::move(url));
    r->decodeImage = true;
    return r;
}

std::string HttpRequest::AnswerHeader(std::string_view name) const {
    // Lengths are compared first, since strncasecmp looks at n.size() characters only: "ETag" must
    // not match "ETagX", and name need not end in a zero byte.
    for (auto& [n, v] : answerHeaders_)
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) return v;
    return {};
}

}  // namespace Platform
