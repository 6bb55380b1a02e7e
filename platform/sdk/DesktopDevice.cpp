/*
 * Provides desktop facts about the machine and the app, and hands web addresses to the system
 * browser. The installation id is found lazily: first from memory, then from its JSON file, and
 * otherwise newly made and saved. Addresses pass a format check before either the replaceable
 * opener or xdg-open sees them.
 */
#include "platform/sdk/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <random>

#include "platform/core/Log.h"
#include "platform/net/UrlEncoding.h"
#include "platform/sdk/ChildProcess.h"
#include "platform/sdk/MainThreadDispatcher.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform {

namespace {
const char* const kFile = "device.json";

bool IsHexId(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}
}  // namespace

bool DesktopDevice::IsReachable() const {
    if (reachabilityOverride) return *reachabilityOverride;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs can list an interface without an address, so the null test must come before
        // the family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        // An interface counts only when it is both up and running and the entry carries an IPv4 or
        // IPv6 address.
        up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
}

std::string DesktopDevice::NewId() {
    std::random_device rd;
    static const char hex[] = "0123456789abcdef";
    std::string id;
    // Eight draws of four digits give the 32 that IsHexId demands. The lowest four bits come
    // first, so a draw of 0x1234 adds "4321".
    for (int i = 0; i < 8; ++i) {
        unsigned v = rd();
        for (int k = 0; k < 4; ++k, v >>= 4) id += hex[v & 15];
    }
    return id;
}

std::string DesktopDevice::DeviceId() {
    if (!id_.empty()) return id_;
    std::string path = SdkFiles::PathOf(kFile);
    if (auto j = SdkFiles::ReadJson(path); j && j->is_object() && j->contains("id") && (*j)["id"].is_string())
        id_ = (*j)["id"].get<std::string>();
    // Covers a missing file and a malformed id alike. If saving fails, the new id still holds for
    // this run, but the next start makes another.
    if (!IsHexId(id_)) {
        id_ = NewId();
        std::string error;
        if (!SdkFiles::WriteJson(path, {{"id", id_}}, &error)) Log::Error("Device id not saved: " + error);
    }
    return id_;
}

bool DesktopDevice::IsWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("http://") || starts("https://"))) return false;
    // Control characters and spaces never belong in an address handed to another program.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return url.find("://") + 3 < url.size();
}

bool DesktopDevice::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open an address that is not http or https");
        return false;
    }
    if (opener) return opener(url);
    return ChildProcess::StartDetached({"xdg-open", url});
}

std::string DesktopDevice::StoreAddress() const {
    return "https://play.google.com/store/apps/details?id=" + UrlEncoding::EscapeQueryValue(packageId);
}

void DesktopDevice::RequestReview(std::function<void(bool)> done) {
    // No in-app review on the desktop: the game opens the store address itself if it wants to.
    Log::Info("Rate prompt requested");
    if (done) MainThreadDispatcher::Enqueue([done] { done(false); });
}

}  // namespace Platform
