/*
 * Keeps a schedule of notifications and their channels in memory, mirrors it to a JSON file and
 * shows entries as they come due. Initialize loads the file and moves or drops past times; the
 * calls that change the schedule run it first, so a save cannot overwrite entries not yet loaded.
 * Tick collects due entries, advances or removes them, saves, and then passes them to the
 * notifier. The default notifier builds a notify-send command line. Icon folder and launcher are
 * shared by all instances, while the schedule belongs to each one.
 */
#include "platform/sdk/DesktopNotifications.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/sdk/ChildProcess.h"
#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform {

namespace {
const char* const kFile = "notifications.json";
constexpr std::size_t kMaxText = 512;
constexpr std::size_t kMaxName = 64;
// Repeats more often than this would start a notifier every frame.
constexpr double kMinRepeat = 60;

// Compares every field that Save writes for a notification. A new saved field must be added here
// too, or Schedule would take a change in it for a repeat and not store it.
bool SameNotification(const LocalNotification& a, const LocalNotification& b) {
    return a.id == b.id && a.channelId == b.channelId && a.title == b.title && a.text == b.text &&
           a.fireTime == b.fireTime && a.repeatInterval == b.repeatInterval && a.smallIcon == b.smallIcon &&
           a.largeIcon == b.largeIcon;
}

/// A whole number of the file within int range; anything else is refused.
std::optional<int> IdFrom(const nlohmann::json& e) {
    auto it = e.find("id");
    if (it == e.end() || !it->is_number_integer()) return std::nullopt;
    // Unsigned values are checked in their own type, because a huge one could turn negative when
    // read as int64_t. An id of 3000000000 is above 2147483647 and is refused.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    auto v = it->get<int64_t>();
    if (!std::in_range<int>(v)) return std::nullopt;
    return static_cast<int>(v);
}

// Missing or non-numeric values become 0. As a fire time, 0 lies in the past, so Initialize drops
// the entry or moves a repeating one on.
double NumberFrom(const nlohmann::json& e, const char* key) {
    auto it = e.find(key);
    return it != e.end() && it->is_number() ? it->get<double>() : 0.0;
}

struct Statics {
    std::string iconFolder;
    DesktopNotifications::Launcher launcher;
};
// A function-local static is built on first use, so the setters work even when called during
// static initialization.
Statics& St() {
    static Statics s;
    return s;
}

/// An icon name is a plain name of the icon folder, never a path.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxName || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Gives an empty string when there is no folder, the name is not plain or the PNG does not exist;
// the caller then leaves the icon option out.
std::string IconPath(const std::string& name) {
    if (St().iconFolder.empty() || !PlainName(name)) return {};
    std::filesystem::path p = std::filesystem::path(St().iconFolder) / (name + ".png");
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
}

const char* Urgency(NotificationImportance i) {
    if (i >= NotificationImportance::High) return "critical";
    if (i == NotificationImportance::Default) return "normal";
    return "low";
}

// The range is checked before the cast, so the result is a value within lo and hi or the fallback.
// An importance of 9 with limits 0 to 4 gives the fallback.
template <class E>
E EnumIn(const nlohmann::json& e, const char* key, E fallback, int lo, int hi) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number_integer()) return fallback;
    auto v = it->get<int64_t>();
    return v < lo || v > hi ? fallback : static_cast<E>(v);
}

// The keys and the enum numbers must stay in step with ChannelFrom, which reads them back.
nlohmann::json ChannelJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"bypassDnd", c.canBypassDnd},
            {"badge", c.canShowBadge},
            {"lights", c.enableLights},
            {"vibration", c.enableVibration},
            {"lockScreen", static_cast<int>(c.lockScreenVisibility)},
            {"group", c.group}};
}

// Missing keys take the defaults given here, but value() throws when a key holds another type.
// Load therefore calls this inside Guarded, one channel at a time.
NotificationChannel ChannelFrom(const nlohmann::json& e) {
    NotificationChannel c;
    c.id = e.value("id", "").substr(0, kMaxText);
    c.name = e.value("name", "").substr(0, kMaxText);
    c.description = e.value("description", "").substr(0, kMaxText);
    c.importance = EnumIn(e, "importance", NotificationImportance::Default, 0, 4);
    c.canBypassDnd = e.value("bypassDnd", false);
    c.canShowBadge = e.value("badge", true);
    c.enableLights = e.value("lights", false);
    c.enableVibration = e.value("vibration", true);
    c.lockScreenVisibility = EnumIn(e, "lockScreen", LockScreenVisibility::Public, -1, 1);
    c.group = e.value("group", "").substr(0, kMaxText);
    return c;
}
}  // namespace

DesktopNotifications::DesktopNotifications() : notifier_(&DesktopNotifications::NotifySend) {}

void DesktopNotifications::SetIconFolder(std::string folder) { St().iconFolder = std::move(folder); }

void DesktopNotifications::SetLauncher(Launcher launcher) { St().launcher = std::move(launcher); }

std::vector<std::string> DesktopNotifications::NotifySendArguments(const LocalNotification& n,
                                                                   const NotificationChannel& c) {
    std::vector<std::string> argv = {"notify-send", "--app-name=Ragdoll",
                                     std::string("--urgency=") + Urgency(c.importance)};
    std::string icon = IconPath(n.smallIcon);
    // The large icon is tried whenever the small one gives no usable file, not only when its name
    // is empty.
    if (icon.empty()) icon = IconPath(n.largeIcon);
    if (!icon.empty()) argv.push_back("--icon=" + icon);
    // An argument vector: the texts are never seen by a shell. "--" ends the options.
    argv.insert(argv.end(), {"--", n.title, n.text});
    return argv;
}

void DesktopNotifications::NotifySend(const LocalNotification& n, const NotificationChannel& c) {
    // A set launcher receives the arguments without the search for notify-send, so it works where
    // that program is not installed.
    if (St().launcher) {
        St().launcher(NotifySendArguments(n, c));
        return;
    }
    // Without notify-send nothing is shown, yet the notification still counts as delivered because
    // Tick has already recorded it.
    if (ChildProcess::FindInPath("notify-send").empty()) return;
    ChildProcess::StartDetached(NotifySendArguments(n, c));
}

void DesktopNotifications::SetNotifier(Notifier notifier) {
    // Keeps notifier_ callable, as Tick invokes it without testing for an empty function.
    notifier_ = notifier ? std::move(notifier) : Notifier(&DesktopNotifications::NotifySend);
}

const NotificationChannel* DesktopNotifications::FindChannel(const std::string& id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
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
        // A repeating entry keeps its rhythm and moves to its next future time, while a single one
        // gets 0 and is erased.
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

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    Initialize();
    NotificationChannel c = channel;
    c.id = c.id.substr(0, kMaxText);
    c.name = c.name.substr(0, kMaxText);
    c.description = c.description.substr(0, kMaxText);
    c.group = c.group.substr(0, kMaxText);
    auto it = channels_.find(c.id);
    // The comparison uses the shortened copy. With the raw channel, an overlong text would differ
    // from the stored one at every start and cause a write each time.
    if (it != channels_.end() && it->second == c) return;
    channels_[c.id] = c;
    Save();
}

// Finds the first time after now on the grid of fireTime plus whole intervals, or 0 when the
// notification does not repeat. With fireTime 100, interval 60 and now 250, floor(150 / 60) + 1 is
// 3, so the result is 280. With now exactly 220 it is also 280, never now itself.
double DesktopNotifications::NextAfter(const LocalNotification& n, double now) {
    if (!(n.repeatInterval > 0)) return 0;
    double steps = std::floor((now - n.fireTime) / n.repeatInterval) + 1;
    return n.fireTime + std::max(1.0, steps) * n.repeatInterval;
}

// Replaces an entry with the same id. A time already past is accepted and fires on the next Tick,
// unlike past times found while loading.
void DesktopNotifications::Schedule(const LocalNotification& n) {
    Initialize();
    // NaN would fail the test against now and fire at once, and an infinite time would never come
    // due. JSON cannot store either of them.
    if (!std::isfinite(n.fireTime) || !std::isfinite(n.repeatInterval)) return;
    LocalNotification copy = n;
    // An interval of 20 becomes 60, while 0 stays 0 and means a single showing.
    if (copy.repeatInterval > 0 && copy.repeatInterval < kMinRepeat) copy.repeatInterval = kMinRepeat;
    copy.title = copy.title.substr(0, kMaxText);
    copy.text = copy.text.substr(0, kMaxText);
    copy.smallIcon = copy.smallIcon.substr(0, kMaxName);
    copy.largeIcon = copy.largeIcon.substr(0, kMaxName);
    // Forgets an earlier showing under this id, so that Status cannot report it as Delivered after
    // the new entry is gone without firing.
    delivered_.erase(n.id);
    // Every launch schedules the same notifications again: write only what changed.
    auto it = scheduled_.find(n.id);
    if (it != scheduled_.end() && SameNotification(it->second, copy)) return;
    scheduled_[n.id] = copy;
    Save();
}

void DesktopNotifications::Cancel(int id) {
    Initialize();
    // Writes only if something was removed. The delivered ids live in memory alone, so clearing
    // one needs no save.
    if (scheduled_.erase(id)) Save();
    delivered_.erase(id);
}

NotificationStatus DesktopNotifications::Status(int id) const {
    // A repeating notification that has fired is in both sets, and the pending time takes
    // precedence.
    if (scheduled_.count(id)) return NotificationStatus::Scheduled;
    if (delivered_.count(id)) return NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

void DesktopNotifications::Tick() {
    // Nothing fires before Initialize, even though a stored schedule may exist on disk.
    if (!initialized_ || scheduled_.empty()) return;
    double now = SdkClock::EpochNow();
    // Holds copies, so a notifier that calls Schedule or Cancel cannot disturb the walk over the
    // map, and each copy keeps the time that came due.
    std::vector<LocalNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->second.fireTime > now) {
            ++it;
            continue;
        }
        due.push_back(it->second);
        delivered_.insert(it->first);
        // However many intervals have passed since the last Tick, the entry is shown once and
        // jumps to its next future time.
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
    // Only Denied suppresses showing; NotDetermined still shows. The times have already moved on,
    // so suppressed notifications are not made up for later.
    if (permission_ == NotificationPermission::Denied) return;
    for (auto& n : due) {
        const NotificationChannel* c = FindChannel(n.channelId);
        // An unregistered channel does not stop the notification: it is shown with default channel
        // settings under the requested id.
        NotificationChannel fallback;
        fallback.id = n.channelId;
        Guarded("notifier", [&] { notifier_(n, c ? *c : fallback); });
    }
}

void DesktopNotifications::Load() {
    auto j = SdkFiles::ReadJson(SdkFiles::PathOf(kFile));
    if (!j) return;
    // Older files hold only the list of notifications.
    const nlohmann::json* list = j->is_array() ? &*j : nullptr;
    if (j->is_object()) {
        if (auto it = j->find("notifications"); it != j->end() && it->is_array()) list = &*it;
        if (auto it = j->find("channels"); it != j->end() && it->is_array())
            for (auto& c : *it)
                if (c.is_object())
                    Guarded("notifications file", [&] {
                        auto channel = ChannelFrom(c);
                        // When an id occurs twice, the later channel replaces the earlier one.
                        channels_[channel.id] = channel;
                    });
    }
    if (!list) return;
    for (auto& e : *list) {
        if (!e.is_object()) continue;
        Guarded("notifications file", [&] { LoadEntry(e); });
    }
}

// Applies the same text limits and minimum interval as Schedule, so a hand-edited file cannot get
// around them. The entry enters the map only at the end, so an exception from value() on a wrong
// type leaves no half-read notification behind.
void DesktopNotifications::LoadEntry(const nlohmann::json& e) {
    auto id = IdFrom(e);
    if (!id) {
        Log::Warning("Notifications file: an entry without a whole-number id in range was skipped");
        return;
    }
    LocalNotification n;
    n.id = *id;
    n.channelId = e.value("channel", "");
    n.title = e.value("title", "").substr(0, kMaxText);
    n.text = e.value("text", "").substr(0, kMaxText);
    n.fireTime = NumberFrom(e, "fireTime");
    n.repeatInterval = NumberFrom(e, "repeat");
    if (n.repeatInterval > 0 && n.repeatInterval < kMinRepeat) n.repeatInterval = kMinRepeat;
    n.smallIcon = e.value("smallIcon", "").substr(0, kMaxName);
    n.largeIcon = e.value("largeIcon", "").substr(0, kMaxName);
    if (std::isfinite(n.fireTime) && std::isfinite(n.repeatInterval)) scheduled_[n.id] = n;
}

// Rewrites the whole file from both maps. Delivered ids are left out, so after a restart Status
// gives Unknown for a single notification that has already fired.
void DesktopNotifications::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& [id, n] : scheduled_)
        list.push_back({{"id", id},
                        {"channel", n.channelId},
                        {"title", n.title},
                        {"text", n.text},
                        {"fireTime", n.fireTime},
                        {"repeat", n.repeatInterval},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}});
    nlohmann::json channels = nlohmann::json::array();
    for (auto& [id, c] : channels_) channels.push_back(ChannelJson(c));
    nlohmann::json file = {{"channels", channels}, {"notifications", list}};
    // Counted before the write, so failed attempts are included. The counter is mutable because
    // Save is const.
    ++saves_;
    if (!SdkFiles::WriteJson(SdkFiles::PathOf(kFile), file)) Log::Error("Notifications could not be saved");
}

}  // namespace Platform
