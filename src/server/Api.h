#pragma once

#include "server/BoardClock.h"
#include "server/KnownSecrets.h"
#include "server/RateLimiter.h"
#include "server/ReportVerifier.h"
#include "server/Storage.h"
#include "server/VerifyPool.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zt::server {

// What a request is answered with: a status and a JSON body, plus Retry-After for a 429.
struct Reply {
    int status = 200;
    nlohmann::json body;
    int retryAfter = 0;
};

Reply Refusal(int status, std::string_view reason);

// A request as the handlers see it: the parts of HTTP they read, already taken from the library's types.
struct ApiRequest {
    std::string body;
    std::string authorization;
    std::string board;                                // ranking or daily (the boards' path)
    std::string span;                                 // all, week, day, or the daily board's date
    std::optional<std::string> limit, offset, around; // query values as sent
};

// The service's operations, each a handler that parses, checks, calls the rules or the storage, and answers.
class Api {
public:
    Api(Storage& storage, const ReportVerifier& verifier, VerifyPool& pool, const BoardClock& clock,
        RateLimiter& perPlayer, std::string contentVersion);

    Reply Health() const;
    Reply SignUp(const ApiRequest& request);
    Reply Rename(const ApiRequest& request);
    Reply StartRun(const ApiRequest& request);
    Reply Report(const ApiRequest& request);
    Reply Board(const ApiRequest& request);
    Reply Standing(const ApiRequest& request);

private:
    // The player the request acts for, or the refusal to send.
    std::variant<std::string, Reply> Authorize(const ApiRequest& request);
    Reply StartDailyRun(const std::string& player, const nlohmann::json& body);
    // Why a report for the day's board cannot be that day's challenge, or empty (and for any other board).
    std::string DailyRefusal(const RunReport& report) const;
    // The board and period a listing reads; nullopt for a span or date that names none.
    std::optional<BoardKey> KeyOf(const ApiRequest& request) const;
    Reply Judge(const std::string& player, std::shared_ptr<const RunReport> report,
                const std::string& bodyHash);
    Reply Commit(const std::string& player, const RunReport& report, const std::string& bodyHash,
                 const Verdict& verdict);

    Storage& storage_;
    const ReportVerifier& verifier_;
    VerifyPool& pool_;
    const BoardClock& clock_;
    RateLimiter& perPlayer_;
    std::string contentVersion_;
    KnownSecrets knownSecrets_;
};

// "Bearer <player>:<secret>" split in two; nullopt when it is not of that shape.
std::optional<std::pair<std::string, std::string>> ParseBearer(std::string_view header);

} // namespace zt::server
