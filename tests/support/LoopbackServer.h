#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

/// An HTTP server on 127.0.0.1 and a free port, on a thread of the test process, with scripted
/// answers per method and path. Only for tests.
class LoopbackServer {
public:
    struct Answer {
        Answer(int status = 200, std::string body = "", std::string contentType = "text/plain")
            : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers;
        /// Seconds to wait before answering (real time).
        double delaySeconds = 0;
        /// Announce twice the body's length, send the body and drop the connection.
        bool truncate = false;
    };
    /// What a request carried, as the server saw it.
    struct Received {
        std::string method, path, body;
        std::multimap<std::string, std::string> headers;  // names lower-cased
        std::multimap<std::string, std::string> params;   // query and URL-encoded form fields
        struct File {
            std::string name, content, fileName, contentType;
        };
        std::vector<File> files;  // multipart parts
        std::string Header(const std::string& lowerName) const;
        std::string Param(const std::string& name) const;
    };
    using Handler = std::function<Answer(const Received&)>;

    LoopbackServer();
    ~LoopbackServer();

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>"
    std::string base() const;
    std::string Url(const std::string& path) const { return base() + path; }

    /// method is "GET", "POST" or "DELETE"; path without query. Unknown paths answer 404.
    void On(const std::string& method, const std::string& path, Answer answer);
    void On(const std::string& method, const std::string& path, Handler handler);
    std::vector<Received> received() const;

    /// A port on 127.0.0.1 that nothing listens on (for refused connections).
    static int UnusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace Testing
