#pragma once

#include "platform/PlatformServices.h"
#include "platform/Ref.h"
#include "services/BoardListing.h"
#include "services/HttpTransport.h"
#include "services/IssuedRuns.h"
#include "services/PendingReports.h"
#include "services/PlayerAccount.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zt {

class Component;
class FileWriter;
class Log;
class OverlayLayer;

struct OnlineServiceSettings {
    std::string baseUrl;          // the service, e.g. "http://127.0.0.1:8080"; the paths "/v1/..." follow it
    std::string accountPath;      // the account file in the data folder
    std::string pendingPath;      // the reports not yet answered
    std::string issuedPath;       // the seeds handed out for runs not begun yet; empty: in memory only
    std::string playerName;       // the display name a new account signs up with
    std::string reportDir;        // not empty: a copy of every report body sent goes there, one file each
    FileWriter* writer = nullptr; // the host's thread for synced writes, when it has one
};

// What the leaderboard screen gets for one board.
struct BoardAnswer {
    enum class Kind { Shown, Offline, Busy, Refused };
    Kind kind = Kind::Offline;
    std::string reason; // the service's word for a refusal ("unauthorized", ...), or empty
    BoardListing listing;
    std::optional<PlayerStanding> me; // none when signed out or the look-up failed
};

// The game services over the leaderboard service's HTTP API: sign-in with an anonymous account kept in the
// data folder, ranking floors reported with the run's journal, the three boards on a screen of our own.
// A ranked run begins on a seed the service handed out beforehand: one is asked for after the sign-in and
// after each one a run took (one for today's challenge when dungeon select opens), and kept until a run
// takes it; a run that finds none at hand begins on its own seed at once and reports as begun offline.
// Every answer comes from the frame loop (the transport hands them over in a component's Update); nothing
// here ever waits for the network.
//
// A report is written to the pending file before it is first sent and leaves it only when the service has
// accepted it (200) or refused it for good (400, 413, 422: logged with the reason). Anything else (no
// answer, 401, 429, 5xx) keeps it, and the queue is sent again, oldest first, whenever the service answers
// again: at the next sign-in, after any later success, and while the game runs after a wait that doubles
// from kFirstRetrySeconds up to kMaxRetrySeconds (or the service's Retry-After, when longer).
class OnlineGameServices final : public GameServicesClient {
public:
    static constexpr std::size_t kShownRecords = 100;
    static constexpr float kFirstRetrySeconds = 30.0f;
    static constexpr float kMaxRetrySeconds = 900.0f;

    OnlineGameServices(OverlayLayer& overlays, Log& log, std::unique_ptr<HttpTransport> transport,
                       OnlineServiceSettings settings);
    ~OnlineGameServices() override;

    void Authenticate(std::function<void(bool success)> done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;
    void ReportRun(std::int64_t floor, const std::string& leaderboardId, const std::string& journalJson,
                   std::function<void(bool success)> done) override;
    void ReportDailyRun(std::int64_t floor, const std::string& journalJson,
                        std::function<void(std::optional<int> rank)> done) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void SetPlayerName(const std::string& name, std::function<void(bool success)> done) override;
    std::string PlayerName() const override { return name_; }
    std::optional<IssuedRun> TakeIssuedRun(const std::optional<LocalDate>& daily) override;
    void PrepareRuns() override;

    // One board's top and, when signed in, the player's own standing on it.
    // `japanToday` names the day whose challenge's board BoardPeriod::Daily is.
    void FetchBoard(BoardPeriod period, const LocalDate& japanToday,
                    std::function<void(const BoardAnswer&)> done);

    bool signedIn() const { return signedIn_; }
    bool hasAccount() const { return account_.has_value(); }
    const std::string& playerName() const { return name_; }
    const PendingReports& pending() const { return pending_; }
    const IssuedRuns& issued() const { return issued_; }
    // Requests on their way; autoplay waits for them before it exits.
    bool Busy() const { return transport_->InFlight() > 0; }

private:
    // A caller of this session waiting for its report's answer: accepted or not, and the rank it was given.
    struct Waiting {
        std::string body;
        std::function<void(bool accepted, std::optional<int> rank)> done;
    };

    void Send(HttpRequest request, HttpTransport::Done done);
    std::string Url(std::string_view path) const;
    void CheckAccount(std::function<void(bool)> done);
    void SignUp(std::function<void(bool)> done);
    void SignedIn(std::function<void(bool)> done);
    void SendPending();
    void Queue(const std::string& board, std::int64_t floor, const std::string& journalJson,
               std::function<void(bool, std::optional<int>)> done);
    void Answered(const std::string& body, const HttpAnswer& answer);
    void Settle(const std::string& body, bool accepted, std::optional<int> rank = std::nullopt);
    void RetryLater(const HttpAnswer& answer);
    void KeepCopy(const std::string& body);
    void AskForSeeds();
    void AskForRankingSeed();
    void AskForDailySeed(const LocalDate& today);
    bool SeedArrived(const HttpAnswer& answer, std::optional<IssuedRun>& run);
    void FetchStanding(const std::string& route, BoardAnswer answer,
                       std::function<void(const BoardAnswer&)> done);

    OverlayLayer& overlays_;
    Log& log_;
    std::unique_ptr<HttpTransport> transport_;
    OnlineServiceSettings settings_;
    std::optional<PlayerAccount> account_;
    PendingReports pending_;
    IssuedRuns issued_;
    std::deque<Waiting> waiting_; // the callers of reports made in this session, answered as they settle
    std::string name_;
    bool signedIn_ = false;
    bool sending_ = false;
    bool retryWaiting_ = false;
    bool askingRanking_ = false;
    bool askingDaily_ = false;
    bool dailyWanted_ = false;              // dungeon select has opened: the day's challenge may be next
    std::optional<LocalDate> dailyRefused_; // the service's day is another than ours: no seed for that day
    float retryDelay_ = kFirstRetrySeconds;
    int copies_ = 0;
    Ref<Component> pump_;
};

} // namespace zt
