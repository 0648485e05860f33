/*
 * Keeps a queue of JSON report texts in memory and mirrors it to one file, rewriting the whole
 * file after each change. The constructor fills the queue from that file; Add appends at the back
 * and DropFront removes from the front, both ending in Save. Reports are held as text and become
 * JSON values only while the file is read or written.
 */
#include "services/PendingReports.h"

#include "platform/DataFolder.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace zt {

std::string PendingReports::FileName(std::string_view company, std::string_view product) {
    return SanitizePathPart(company) + "." + SanitizePathPart(product) + ".pending-reports.json";
}

PendingReports::PendingReports(std::string path, Log& log, FileWriter* writer)
    : log_(log), file_(std::move(path), log, writer) {
    Load();
}

void PendingReports::Load() {
    if (KindOf(path()) == PathKind::Missing) {
        return;
    }
    const auto bytes = ReadFile(path());
    // In the order written: a report sent again is the same text as the first time.
    const nlohmann::ordered_json json =
        bytes ? nlohmann::ordered_json::parse(*bytes, nullptr, false) : nlohmann::ordered_json();
    const auto list = json.is_object() ? json.find("reports") : json.end();
    // A failed parse gives a discarded value instead of throwing, and a failed read a null one.
    // Neither is an object, so both end here.
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        const auto aside = MoveAside(path(), LocalTimeStamp());
        log_.Warning("未送信の記録ファイルが読めないので退避: " + path() + " -> " +
                     aside.value_or("(移動できず)"));
        return;
    }
    for (const auto& report : *list) {
        if (report.is_object() && reports_.size() < kMaxReports) {
            reports_.push_back(report.dump());
        }
    }
}

void PendingReports::Save() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string& report : reports_) {
        list.push_back(nlohmann::ordered_json::parse(report, nullptr, false));
    }
    const nlohmann::ordered_json json = {{"reports", list}};
    file_.Write(json.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

void PendingReports::Add(std::string body) {
    // Room is made before the push: with 100 queued, one goes and the count stays 100.
    if (reports_.size() >= kMaxReports) {
        log_.Warning("未送信の記録が多すぎるので最も古いものを破棄");
        reports_.pop_front();
    }
    reports_.push_back(std::move(body));
    Save();
}

void PendingReports::DropFront() {
    if (!reports_.empty()) {
        reports_.pop_front();
        Save();
    }
}

} // namespace zt
