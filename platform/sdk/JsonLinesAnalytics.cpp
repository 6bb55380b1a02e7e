/*
 * Turns events and ad revenue into JSON objects and appends each as one line to a file. LogEvent
 * and LogAdRevenue build the body without the lock; Write then adds the service, time and user id.
 * The mutex covers the user id and the append together, so threads sharing one instance do not mix
 * their lines.
 */
#include "platform/sdk/JsonLinesAnalytics.h"

#include <cmath>

#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform {

JsonLinesAnalytics::JsonLinesAnalytics(std::string service, std::string fileName)
    : service_(std::move(service)), fileName_(std::move(fileName)) {}

std::string JsonLinesAnalytics::path() const { return SdkFiles::PathOf(fileName_); }

void JsonLinesAnalytics::LogEvent(const std::string& name, const Params& params) {
    nlohmann::json p = nlohmann::json::object();
    for (auto& param : params) {
        if (auto* text = std::get_if<std::string>(&param.value)) p[param.name] = *text;
        else {
            double v = std::get<double>(param.value);
            // JSON has no NaN or infinity, so such a number is logged as null; a revenue like that
            // becomes 0 instead.
            p[param.name] = std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
        }
    }
    Write({{"event", name}, {"params", p}});
}

void JsonLinesAnalytics::LogAdRevenue(const AdRevenue& r) {
    Write({{"adRevenue",
            {{"network", r.network},
             {"unitId", r.unitId},
             {"format", r.format},
             {"placement", r.placement},
             {"revenue", std::isfinite(r.revenue) ? r.revenue : 0.0},
             {"currency", r.currency},
             {"source", r.source}}}});
}

void JsonLinesAnalytics::SetUserId(const std::string& id) {
    std::lock_guard lock(mutex_);
    userId_ = id;
}

void JsonLinesAnalytics::Write(nlohmann::json line) {
    std::lock_guard lock(mutex_);
    line["service"] = service_;
    line["time"] = SdkClock::EpochNow();
    // Left out while the id is empty; lines already written are not changed by a later SetUserId.
    if (!userId_.empty()) line["userId"] = userId_;
    SdkFiles::AppendLine(path(), SdkFiles::Dump(line));
}

}  // namespace Platform
