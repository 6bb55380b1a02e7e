#include "platform/sdk/DesktopNotifications.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdk/ChildProcess.h"
#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform {

namespace {
const char* const kFile = "notifications.json";
constexpr std::size_t kMaxText = 512;
}  // namespace

DesktopNotifications::DesktopNotifications() : notifier_(&DesktopNotifications::NotifySend) {}

void DesktopNotifications::NotifySend(const LocalNotification& n) {
    if (ChildProcess::FindInPath("notify-send").empty()) return;
    // An argument vector: the texts are never seen by a shell. "--" ends the options.
    ChildProcess::StartDetached({"notify-send", "--app-name=Ragdoll", "--", n.title, n.text});
}

void DesktopNotifications::SetNotifier(Notifier notifier) {
    notifier_ = notifier ? std::move(notifier) : Notifier(&DesktopNotifications::NotifySend);
}

void DesktopNotifications::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Load();
    // Times that passed while the game was closed are skipped, not shown late.
    double now = SdkClock::EpochNow();
    bool changed = false;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->second.fireTime > now) {
            ++it;
            continue;
        }
        changed = true;
        double next = NextAfter(it->second, now);
        if (next > 0) {
            it->second.fireTime = next;
            ++it;
        } else {
            it = scheduled_.erase(it);
        }
    }
    if (changed) Save();
}

void DesktopNotifications::RegisterChannel(const std::string& id, const std::string& name, const std::string&) {
    channels_[id] = name;
}

double DesktopNotifications::NextAfter(const LocalNotification& n, double now) {
    if (!(n.repeatInterval > 0)) return 0;
    double steps = std::floor((now - n.fireTime) / n.repeatInterval) + 1;
    return n.fireTime + std::max(1.0, steps) * n.repeatInterval;
}

void DesktopNotifications::Schedule(const LocalNotification& n) {
    Initialize();
    if (!std::isfinite(n.fireTime) || !std::isfinite(n.repeatInterval)) return;
    LocalNotification copy = n;
    copy.title = copy.title.substr(0, kMaxText);
    copy.text = copy.text.substr(0, kMaxText);
    scheduled_[n.id] = copy;
    delivered_.erase(n.id);
    Save();
}

void DesktopNotifications::Cancel(int id) {
    Initialize();
    if (scheduled_.erase(id)) Save();
    delivered_.erase(id);
}

NotificationStatus DesktopNotifications::Status(int id) const {
    if (scheduled_.count(id)) return NotificationStatus::Scheduled;
    if (delivered_.count(id)) return NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

void DesktopNotifications::Tick() {
    if (!initialized_ || scheduled_.empty()) return;
    double now = SdkClock::EpochNow();
    std::vector<LocalNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->second.fireTime > now) {
            ++it;
            continue;
        }
        due.push_back(it->second);
        delivered_.insert(it->first);
        double next = NextAfter(it->second, now);
        if (next > 0) {
            it->second.fireTime = next;
            ++it;
        } else {
            it = scheduled_.erase(it);
        }
    }
    if (due.empty()) return;
    Save();  // before showing, so a crash cannot show it twice
    if (permission_ == NotificationPermission::Denied) return;
    for (auto& n : due) Guarded("notifier", [&] { notifier_(n); });
}

void DesktopNotifications::Load() {
    auto j = SdkFiles::ReadJson(SdkFiles::PathOf(kFile));
    if (!j || !j->is_array()) return;
    for (auto& e : *j) {
        if (!e.is_object()) continue;
        Guarded("notifications file", [&] { LoadEntry(e); });
    }
}

void DesktopNotifications::LoadEntry(const nlohmann::json& e) {
    {
        LocalNotification n;
        n.id = e.value("id", 0);
        n.channelId = e.value("channel", "");
        n.title = e.value("title", "").substr(0, kMaxText);
        n.text = e.value("text", "").substr(0, kMaxText);
        n.fireTime = e.value("fireTime", 0.0);
        n.repeatInterval = e.value("repeat", 0.0);
        if (std::isfinite(n.fireTime) && std::isfinite(n.repeatInterval)) scheduled_[n.id] = n;
    }
}

void DesktopNotifications::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& [id, n] : scheduled_)
        list.push_back({{"id", id},
                        {"channel", n.channelId},
                        {"title", n.title},
                        {"text", n.text},
                        {"fireTime", n.fireTime},
                        {"repeat", n.repeatInterval}});
    if (!SdkFiles::WriteJson(SdkFiles::PathOf(kFile), list)) Log::Error("Notifications could not be saved");
}

}  // namespace Platform
