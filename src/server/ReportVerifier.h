#pragma once

#include "server/ContentTables.h"
#include "server/RunReplayer.h"

#include <memory>
#include <string>

namespace zt::server {

// The verdict on a report's run, before it meets the boards.
struct Verdict {
    bool accepted = false;
    std::int64_t floor = 0;
    std::string refusal; // when not accepted: a short word the client logs
    // Refusals the server itself is to blame for are not kept and answered 503: the same report sent later
    // may pass.
    bool lasting = true;
};

// Judges a report's run: the content version and deck against the loaded tables (cheap, checked first), then
// the replay's floor and the foresight test on its guesses. Seeds are the storage's to check.
class ReportVerifier {
public:
    ReportVerifier(const ContentTables& tables, std::unique_ptr<RunReplayer> replayer);

    // Everything that needs no replay; an empty text when the report passes.
    std::string CheckStatic(const RunReport& report) const;
    Verdict Verify(const RunReport& report) const;
    // The version a report must have been played with.
    const std::string& contentVersion() const { return contentVersion_; }

private:
    bool LevelAllowed(std::int64_t level) const;

    const ContentTables& tables_;
    std::unique_ptr<RunReplayer> replayer_;
    std::string contentVersion_;
};

} // namespace zt::server
