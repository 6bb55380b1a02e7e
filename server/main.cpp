// ragdoll_server: the makers' service.
//   serve --db FILE --listen ADDR:PORT [--config FILE] [--cert F --key F]
//   seed --db FILE [--from FOLDER]
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "server/ServiceConfig.h"
#include "server/ServiceCrypto.h"
#include "server/ServiceSeed.h"
#include "server/ServiceStore.h"
#include "server/StoreService.h"

using namespace StoreServer;

namespace {

// Borrowed from the unique_ptr in Serve, because a signal handler can be handed no context of its
// own. It is null until Serve sets it, which is why Stop tests it.
httplib::Server* g_server = nullptr;

// Stopping the server makes listen_after_bind return, so Serve runs on to its normal end and its
// locals are destroyed.
void Stop(int) {
    if (g_server) g_server->stop();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: ragdoll_server serve --db FILE --listen ADDR:PORT [--config FILE] [--cert F --key F]\n"
                 "       ragdoll_server seed --db FILE [--from FOLDER]\n");
    return 2;
}

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "::1" || host == "localhost"; }

// Arguments and configuration are checked before the store is opened, so a mistake there exits
// with 2 and touches no database; later failures exit with 1. The map is not const because
// operator[] adds an empty string for an absent option, which makes absent and empty the same.
int Serve(std::map<std::string, std::string>& args) {
    std::string db = args["--db"], listen = args["--listen"];
    // The last colon divides host from port, as an IPv6 host has colons too: "[::1]:8080" splits
    // at index 5 into "[::1]" and "8080".
    size_t colon = listen.rfind(':');
    if (db.empty() || colon == std::string::npos) return Usage();
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    auto port = StoreService::ParseId(listen.substr(colon + 1));
    if (!port || *port > 65535) return Usage();
    // Either option alone turns TLS on, so that the next line refuses half a pair instead of
    // falling back to plain HTTP.
    bool tls = !args["--cert"].empty() || !args["--key"].empty();
    if (tls && (args["--cert"].empty() || args["--key"].empty())) return Usage();
    // Tokens and passwords travel in the clear over plain HTTP: only on this machine.
    if (!tls && !IsLoopback(host)) {
        std::fprintf(stderr, "ragdoll_server: plain HTTP only on a loopback address; give --cert and --key\n");
        return 2;
    }
    ServiceConfig config;
    if (!args["--config"].empty()) {
        std::string error;
        auto loaded = ServiceConfig::Load(args["--config"], error);
        if (!loaded) {
            std::fprintf(stderr, "ragdoll_server: %s\n", error.c_str());
            return 2;
        }
        config = *loaded;
    }
    // Declared before the service, which holds a reference to it, so it is destroyed later than
    // the service.
    ServiceStore store;
    if (!store.Open(db)) {
        std::fprintf(stderr, "ragdoll_server: %s\n", store.error().c_str());
        return 1;
    }
    std::string key = config.linkKey;
    if (key.empty()) {
        auto folder = std::filesystem::absolute(db).parent_path();
        key = ServiceCrypto::LoadOrCreateKeyFile((folder / "link.key").string());
        if (key.empty()) {
            std::fprintf(stderr, "ragdoll_server: cannot read or make link.key beside the database\n");
            return 1;
        }
    }
    // Puts back the brackets taken off above, since a URL needs them to tell host from port: "::1"
    // and 8080 give "[::1]:8080".
    std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    std::string base = !config.publicBase.empty()
                           ? config.publicBase
                           : std::string(tls ? "https://" : "http://") + shownHost + ":" + std::to_string(*port);
    std::unique_ptr<httplib::Server> server;
    if (tls) server = std::make_unique<httplib::SSLServer>(args["--cert"].c_str(), args["--key"].c_str());
    else server = std::make_unique<httplib::Server>();
    if (!server->is_valid()) {
        std::fprintf(stderr, "ragdoll_server: cannot set up TLS with that certificate and key\n");
        return 1;
    }
    StoreService service(store, config, key, base);
    service.Install(*server);
    // Set before the handlers are installed, so a signal that arrives at once already finds the
    // server.
    g_server = server.get();
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    // Binding apart from listening lets a taken port be reported before the "serving" line is
    // printed.
    if (!server->bind_to_port(host, static_cast<int>(*port))) {
        std::fprintf(stderr, "ragdoll_server: cannot listen on %s\n", listen.c_str());
        return 1;
    }
    std::fprintf(stderr, "ragdoll_server: serving %s\n", base.c_str());
    server->listen_after_bind();
    // Cleared before the unique_ptr frees the server, so a late signal finds null.
    g_server = nullptr;
    return 0;
}

int Seed(std::map<std::string, std::string>& args) {
    if (args["--db"].empty()) return Usage();
    std::string folder = args["--from"].empty() ? std::string(RAGDOLL_SERVER_SEED_DIR) : args["--from"];
    ServiceStore store;
    if (!store.Open(args["--db"])) {
        std::fprintf(stderr, "ragdoll_server: %s\n", store.error().c_str());
        return 1;
    }
    std::string error;
    // A negative count means failure; zero items added is still a success.
    int added = ServiceSeed::Load(store, folder, error);
    if (added < 0) {
        std::fprintf(stderr, "ragdoll_server: seed: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "ragdoll_server: seeded %d items\n", added);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !ServiceCrypto::Init()) return Usage();
    std::string command = argv[1];
    std::map<std::string, std::string> args;
    // Options come in pairs, and the word after a name is its value even if it starts with "--". A
    // repeated option keeps its last value, and an unknown one is stored but never read.
    for (int i = 2; i < argc; ++i) {
        std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) return Usage();
        args[name] = argv[++i];
    }
    if (command == "serve") return Serve(args);
    if (command == "seed") return Seed(args);
    return Usage();
}
