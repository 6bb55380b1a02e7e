/*
 * Runs a real HTTP server on its own thread so client code can be tested over sockets. Serve turns
 * a request into a Received record, looks up the handler for its method and path, then sends the
 * scripted answer, optionally late or cut short. Server threads and the test share the handlers
 * and the record list under one mutex. The constructor returns once the server is running, and the
 * destructor joins its thread.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

namespace Testing {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> stopping{false};
    // Guards handlers and received, which the test thread touches while requests are being served.
    mutable std::mutex mutex;
    std::map<std::string, Handler> handlers;  // "METHOD path"
    std::vector<Received> received;

    void Serve(const httplib::Request& req, httplib::Response& res) {
        Received r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        // HTTP header names ignore case, so storing them in lower case lets Header find them by
        // one spelling.
        for (auto& [k, v] : req.headers) {
            std::string lower = k;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            r.headers.emplace(lower, v);
        }
        for (auto& [k, v] : req.params) r.params.emplace(k, v);
        for (auto& [k, f] : req.files) r.files.push_back({f.name, f.content, f.filename, f.content_type});
        // The handler is copied out under the lock and called after it is released, so it may
        // itself call On or received() without deadlock.
        Handler h;
        {
            std::lock_guard lock(mutex);
            // Recorded before the handler and the delay, so a test can see a request whose answer
            // is still pending.
            received.push_back(r);
            auto it = handlers.find(req.method + " " + req.path);
            if (it != handlers.end()) h = it->second;
        }
        Answer a = h ? h(r) : Answer{404, "not found"};
        // Wait in small steps so that stopping the server is never held up for long.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(a.delaySeconds);
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.status = a.status;
        for (auto& [k, v] : a.headers) res.set_header(k, v);
        if (a.truncate) {
            // The provider runs after Serve has returned and the answer is gone, so it shares
            // ownership of its own copy of the body.
            auto body = std::make_shared<std::string>(a.body);
            // A 10-byte body is announced as 21: the first call sends 10 bytes, the next arrives
            // at offset 10 and fails. The extra 1 keeps the promise unmet for an empty body too.
            res.set_content_provider(body->size() * 2 + 1, a.contentType,
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= body->size()) return false;  // drops the connection
                                         sink.write(body->data() + offset, body->size() - offset);
                                         return true;
                                     });
        } else {
            res.set_content(a.body, a.contentType);
        }
    }
};

std::string LoopbackServer::Received::Header(const std::string& lowerName) const {
    // An absent header and an empty one both come back as an empty string.
    auto it = headers.find(lowerName);
    return it == headers.end() ? "" : it->second;
}

std::string LoopbackServer::Received::Param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? "" : it->second;
}

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); };
    impl_->server.set_keep_alive_max_count(1);  // close after each answer: stopping never waits
    impl_->server.Get(".*", serve);
    impl_->server.Post(".*", serve);
    impl_->server.Delete(".*", serve);
    impl_->server.Put(".*", serve);
    // Binding happens before the thread starts, so the port is known and requests can be addressed
    // to it once the constructor returns.
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Set before the join, so a Serve call waiting out a long delay leaves its loop within about 5
    // ms.
    impl_->stopping = true;
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LoopbackServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::On(const std::string& method, const std::string& path, Answer answer) {
    On(method, path, [answer](const Received&) { return answer; });
}

void LoopbackServer::On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    // Registering the same method and path again replaces the earlier handler, even while the
    // server runs.
    impl_->handlers[method + " " + path] = std::move(handler);
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
    std::lock_guard lock(impl_->mutex);
    // Returns a copy, so the caller can walk it without the lock while more requests arrive.
    return impl_->received;
}

int LoopbackServer::UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reports.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listened: connections to it are refused
    return port;
}

}  // namespace Testing
