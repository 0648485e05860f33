#include "services/OnlineGameServices.h"

#include "platform/DataFolder.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "services/LocalGameServices.h"
#include "services/OnlineBoardScreen.h"
#include "shell/OverlayLayer.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace zt {

namespace {

using Json = nlohmann::json;

// The rank an accepted report's answer gives ({"floor": N, "rank": R}); nothing when it gives none.
std::optional<int> RankOf(const std::string& body) {
    const Json json = Json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("rank") || !json["rank"].is_number_integer()) {
        return std::nullopt;
    }
    const auto rank = json["rank"].get<std::int64_t>();
    return rank >= 1 && rank <= 100'000'000 ? std::optional<int>(int(rank)) : std::nullopt;
}

constexpr const char* kPanelName = "Leaderboard";

// Hands the transport's answers to their callers once a frame, from the frame loop.
class HttpAnswerPump final : public Component {
public:
    explicit HttpAnswerPump(HttpTransport& transport) : transport_(&transport) { WantFrames(); }
    void Update(float) override {
        if (transport_ != nullptr) {
            transport_->Deliver();
        }
    }
    void Detach() { transport_ = nullptr; }

private:
    HttpTransport* transport_;
};

HttpRequest Request(std::string method, std::string url, std::string body = {},
                    std::string authorization = {}) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    request.authorization = std::move(authorization);
    return request;
}

enum class Fate { Accepted, Refused, Kept };

// A report the service refused for good is never sent again; one it did not get (or could not take now) is.
Fate FateOf(const HttpAnswer& answer) {
    if (answer.status == 200) {
        return Fate::Accepted;
    }
    if (answer.status == 400 || answer.status == 413 || answer.status == 422) {
        return Fate::Refused;
    }
    return Fate::Kept;
}

std::string WhyNoAnswer(const HttpAnswer& answer) {
    if (answer.status == 0) {
        return answer.error.empty() ? "応答なし" : answer.error;
    }
    const std::string reason = RefusalReason(answer.body);
    return "HTTP " + std::to_string(answer.status) + (reason.empty() ? "" : " " + reason);
}

BoardAnswer::Kind KindOfFailure(int status) {
    if (status == 429 || status == 503) {
        return BoardAnswer::Kind::Busy;
    }
    return status == 0 || status >= 500 ? BoardAnswer::Kind::Offline : BoardAnswer::Kind::Refused;
}

BoardAnswer FailedBoard(const HttpAnswer& answer) {
    BoardAnswer failed;
    failed.kind = KindOfFailure(answer.status);
    failed.reason = RefusalReason(answer.body);
    return failed;
}

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

OnlineServiceSettings Normalised(OnlineServiceSettings settings) {
    settings.baseUrl = WithoutTrailingSlash(std::move(settings.baseUrl));
    return settings;
}

} // namespace

OnlineGameServices::OnlineGameServices(OverlayLayer& overlays, Log& log,
                                       std::unique_ptr<HttpTransport> transport,
                                       OnlineServiceSettings settings)
    : overlays_(overlays), log_(log), transport_(std::move(transport)),
      settings_(Normalised(std::move(settings))),
      account_(PlayerAccount::Load(settings_.accountPath, settings_.baseUrl, log)),
      pending_(settings_.pendingPath, log, settings_.writer),
      issued_(settings_.issuedPath, settings_.baseUrl, log, settings_.writer),
      name_(SanitizePlayerName(settings_.playerName)) {
    issued_.BelongTo(account_ ? account_->player : std::string());
    if (!settings_.reportDir.empty()) {
        MakeFolders(settings_.reportDir);
    }
}

OnlineGameServices::~OnlineGameServices() {
    if (Component* pump = pump_.Get()) {
        static_cast<HttpAnswerPump*>(pump)->Detach();
    }
}

std::string OnlineGameServices::Url(std::string_view path) const {
    return settings_.baseUrl + std::string(path);
}

void OnlineGameServices::Send(HttpRequest request, HttpTransport::Done done) {
    if (!pump_) {
        pump_ = overlays_.Root().AddComponent<HttpAnswerPump>(*transport_).ref();
    }
    transport_->Send(std::move(request), std::move(done));
}

void OnlineGameServices::Authenticate(std::function<void(bool success)> done) {
    if (account_) {
        CheckAccount(std::move(done));
    } else {
        SignUp(std::move(done));
    }
}

// The service knows the account when it answers an authorised call; a 401 means it does not (a new
// database, a secret that was changed by hand), and only then is a fresh account made.
void OnlineGameServices::CheckAccount(std::function<void(bool)> done) {
    HttpRequest request =
        Request("GET", Url("/v1/boards/ranking/all/me?around=0"), "", account_->Authorization());
    Send(std::move(request), [this, done = std::move(done)](const HttpAnswer& answer) mutable {
        if (answer.status == 200) {
            SignedIn(std::move(done));
            return;
        }
        if (answer.status == 401) {
            log_.Warning("サーバーがこのアカウントを知らないので作り直す: " + account_->player);
            MoveAside(settings_.accountPath, LocalTimeStamp());
            account_.reset();
            SignUp(std::move(done));
            return;
        }
        log_.Warning("サインインの確認に失敗: " + WhyNoAnswer(answer));
        if (done) {
            done(false);
        }
    });
}

void OnlineGameServices::SignUp(std::function<void(bool)> done) {
    HttpRequest request = Request("POST", Url("/v1/players"), Json{{"name", name_}}.dump());
    Send(std::move(request), [this, done = std::move(done)](const HttpAnswer& answer) mutable {
        auto account = answer.status == 200 ? PlayerAccount::FromAnswer(answer.body) : std::nullopt;
        if (!account) {
            log_.Warning("アカウントを作れない: " + WhyNoAnswer(answer));
            if (done) {
                done(false);
            }
            return;
        }
        account_ = std::move(account);
        account_->server = settings_.baseUrl;
        // Kept for this session even when the file cannot be written; the next start signs up again.
        account_->Save(settings_.accountPath, log_);
        issued_.BelongTo(account_->player);
        log_.Info("アカウントを作成: " + account_->player);
        SignedIn(std::move(done));
    });
}

void OnlineGameServices::SignedIn(std::function<void(bool)> done) {
    signedIn_ = true;
    if (done) {
        done(true);
    }
    SendPending();
}

void OnlineGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                     std::function<void(bool success)> done) {
    ReportRun(score, leaderboardId, "", std::move(done));
}

void OnlineGameServices::ReportRun(std::int64_t floor, const std::string& /*leaderboardId*/,
                                   const std::string& journalJson, std::function<void(bool success)> done) {
    Queue("ranking", floor, journalJson, [done = std::move(done)](bool accepted, std::optional<int>) {
        if (done) {
            done(accepted);
        }
    });
}

void OnlineGameServices::ReportDailyRun(std::int64_t floor, const std::string& journalJson,
                                        std::function<void(std::optional<int> rank)> done) {
    Queue("daily", floor, journalJson, [done = std::move(done)](bool accepted, std::optional<int> rank) {
        if (done) {
            done(accepted ? rank : std::nullopt);
        }
    });
}

void OnlineGameServices::Queue(const std::string& board, std::int64_t floor, const std::string& journalJson,
                               std::function<void(bool, std::optional<int>)> done) {
    // The journal goes as the battle wrote it, its keys in its own order.
    nlohmann::ordered_json body = {{"board", board}, {"floor", floor}};
    if (!journalJson.empty()) {
        auto journal = nlohmann::ordered_json::parse(journalJson, nullptr, false);
        if (journal.is_object()) {
            body["journal"] = std::move(journal);
        } else {
            log_.Error("記録の手順がJSONとして読めないので階だけ送る");
        }
    }
    std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    pending_.Add(text);
    waiting_.push_back({std::move(text), std::move(done)});
    SendPending();
}

// One report at a time, oldest first: the queue's order is the order the floors were reached.
void OnlineGameServices::SendPending() {
    AskForSeeds(); // whenever the service may answer again, so may a seed for the next run
    if (sending_ || pending_.empty() || !account_) {
        if (!account_) {
            Settle("", false); // no account yet: the callers hear of failure, the reports wait for sign-in
        }
        return;
    }
    sending_ = true;
    const std::string body = pending_.front();
    KeepCopy(body);
    HttpRequest request = Request("POST", Url("/v1/reports"), body, account_->Authorization());
    Send(std::move(request), [this, body](const HttpAnswer& answer) { Answered(body, answer); });
}

void OnlineGameServices::Answered(const std::string& body, const HttpAnswer& answer) {
    sending_ = false;
    const Fate fate = FateOf(answer);
    if (fate == Fate::Kept) {
        log_.Warning("記録を送れないので保存して後で送る: " + WhyNoAnswer(answer));
        Settle("", false);
        RetryLater(answer);
        return;
    }
    retryDelay_ = kFirstRetrySeconds;
    if (!pending_.empty() && pending_.front() == body) {
        pending_.DropFront();
    }
    if (fate == Fate::Refused) {
        log_.Warning("記録が受け付けられなかった: " + WhyNoAnswer(answer));
    } else {
        log_.Info("記録送信成功");
    }
    Settle(body, fate == Fate::Accepted, fate == Fate::Accepted ? RankOf(answer.body) : std::nullopt);
    SendPending();
}

// On the frame clock, so a game left running offline tries again now and then, and less often the longer the
// service stays away; one wait at a time.
void OnlineGameServices::RetryLater(const HttpAnswer& answer) {
    if (retryWaiting_) {
        return;
    }
    retryWaiting_ = true;
    const float wait = std::max(retryDelay_, std::min(float(answer.retryAfterSeconds), kMaxRetrySeconds));
    retryDelay_ = std::min(retryDelay_ * 2.0f, kMaxRetrySeconds);
    overlays_.Later(
        [this] {
            retryWaiting_ = false;
            SendPending();
        },
        wait);
}

// Answers the first caller waiting on `body`; an empty body answers every caller with failure (their
// reports stay queued and go out later, when no one waits for them any more).
void OnlineGameServices::Settle(const std::string& body, bool accepted, std::optional<int> rank) {
    if (body.empty()) {
        std::deque<Waiting> all;
        all.swap(waiting_);
        for (Waiting& w : all) {
            if (w.done) {
                w.done(false, std::nullopt);
            }
        }
        return;
    }
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->body == body) {
            const auto done = std::move(it->done);
            waiting_.erase(it);
            if (done) {
                done(accepted, rank);
            }
            return;
        }
    }
}

std::optional<IssuedRun> OnlineGameServices::TakeIssuedRun(const std::optional<LocalDate>& daily) {
    std::optional<IssuedRun> taken = daily ? issued_.TakeDaily(*daily) : issued_.TakeRanking();
    if (taken) {
        log_.Info("サーバーのシードでランを始める: " + taken->run);
    } else {
        log_.Info("サーバーのシードがないのでオフラインでランを始める");
    }
    AskForSeeds();
    return taken;
}

// From the first time dungeon select opens, the day's challenge wants its run too (asked for once signed in,
// when the screen came first).
void OnlineGameServices::PrepareRuns() {
    dailyWanted_ = true;
    AskForSeeds();
}

// At most one request of each kind on its way; the day's seed only for a day that can still use one.
void OnlineGameServices::AskForSeeds() {
    if (!account_) {
        return;
    }
    if (!issued_.HasRanking() && !askingRanking_) {
        AskForRankingSeed();
    }
    const LocalDate today = overlays_.world().clock().JapanToday();
    if (dailyWanted_ && !askingDaily_ && dailyRefused_ != today && issued_.WantsDaily(today)) {
        AskForDailySeed(today);
    }
}

void OnlineGameServices::AskForRankingSeed() {
    askingRanking_ = true;
    HttpRequest request =
        Request("POST", Url("/v1/runs"), Json{{"board", "ranking"}}.dump(), account_->Authorization());
    Send(std::move(request), [this](const HttpAnswer& answer) {
        askingRanking_ = false;
        std::optional<IssuedRun> run;
        if (SeedArrived(answer, run)) {
            issued_.KeepRanking(std::move(*run));
        }
    });
}

void OnlineGameServices::AskForDailySeed(const LocalDate& today) {
    askingDaily_ = true;
    const std::string date = FormatDate(today);
    HttpRequest request = Request("POST", Url("/v1/runs"), Json{{"board", "daily"}, {"date", date}}.dump(),
                                  account_->Authorization());
    Send(std::move(request), [this, today](const HttpAnswer& answer) {
        askingDaily_ = false;
        if (answer.status == 422) {
            dailyRefused_ = today; // its clock says another day: this one's challenge is played offline
        }
        std::optional<IssuedRun> run;
        if (SeedArrived(answer, run)) {
            issued_.KeepDaily(std::move(*run), today);
        }
    });
}

// True with the run the answer hands out; otherwise logged, and asked again when the service answers again.
bool OnlineGameServices::SeedArrived(const HttpAnswer& answer, std::optional<IssuedRun>& run) {
    run = answer.status == 200 ? IssuedRuns::FromAnswer(answer.body) : std::nullopt;
    if (run) {
        return true;
    }
    log_.Warning("ランのシードを受け取れない: " +
                 (answer.status == 200 ? "応答が読めない" : WhyNoAnswer(answer)));
    if (FateOf(answer) == Fate::Kept) {
        RetryLater(answer);
    }
    return false;
}

void OnlineGameServices::KeepCopy(const std::string& body) {
    if (settings_.reportDir.empty()) {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "report-%04d.json", ++copies_);
    WriteFileAtomic(settings_.reportDir + "/" + name, body + "\n", log_);
}

void OnlineGameServices::SetPlayerName(const std::string& name, std::function<void(bool success)> done) {
    name_ = SanitizePlayerName(name);
    if (!account_) {
        if (done) {
            done(false); // the next sign-up takes the name
        }
        return;
    }
    HttpRequest request =
        Request("PUT", Url("/v1/players/me"), Json{{"name", name_}}.dump(), account_->Authorization());
    Send(std::move(request), [this, done = std::move(done)](const HttpAnswer& answer) {
        const Json json = answer.status == 200 ? Json::parse(answer.body, nullptr, false) : Json();
        const auto cleaned = json.is_object() ? json.find("name") : json.end();
        if (json.is_object() && cleaned != json.end() && cleaned->is_string()) {
            name_ = SanitizePlayerName(cleaned->get<std::string>());
        } else {
            log_.Warning("名前を変えられない: " + WhyNoAnswer(answer));
        }
        if (done) {
            done(answer.status == 200);
        }
        if (answer.status == 200) {
            SendPending();
        }
    });
}

void OnlineGameServices::FetchBoard(BoardPeriod period, const LocalDate& japanToday,
                                    std::function<void(const BoardAnswer&)> done) {
    const std::string route = BoardRoute(period, japanToday);
    const std::string path = "/v1/boards/" + route + "?limit=" + std::to_string(kShownRecords);
    HttpRequest request = Request("GET", Url(path));
    Send(std::move(request), [this, route, done = std::move(done)](const HttpAnswer& answer) mutable {
        auto listing = answer.status == 200 ? ParseBoardListing(answer.body, kShownRecords) : std::nullopt;
        if (!listing) {
            log_.Warning(answer.status == 200 ? std::string("ランキングの応答が読めない")
                                              : "ランキングを取得できない: " + WhyNoAnswer(answer));
            done(answer.status == 200 ? BoardAnswer{BoardAnswer::Kind::Refused, "malformed", {}, {}}
                                      : FailedBoard(answer));
            return;
        }
        BoardAnswer shown{BoardAnswer::Kind::Shown, "", std::move(*listing), std::nullopt};
        if (!account_) {
            done(shown);
            return;
        }
        SendPending(); // the service answers again: what waited goes out
        FetchStanding(route, std::move(shown), std::move(done));
    });
}

void OnlineGameServices::FetchStanding(const std::string& route, BoardAnswer answer,
                                       std::function<void(const BoardAnswer&)> done) {
    const std::string path = "/v1/boards/" + route + "/me?around=0";
    HttpRequest request = Request("GET", Url(path), "", account_->Authorization());
    Send(std::move(request),
         [answer = std::move(answer), done = std::move(done)](const HttpAnswer& reply) mutable {
             if (reply.status == 200) {
                 answer.me = ParsePlayerStanding(reply.body);
             }
             done(answer);
         });
}

void OnlineGameServices::ShowLeaderboardUI(const std::string& /*leaderboardId*/) {
    GameObject& root = overlays_.Root();
    if (GameObject* open = root.Find(kPanelName)) {
        open->world().Destroy(*open);
        open->SetName("LeaderboardClosing"); // the new screen takes the name at once
    }
    BuildOnlineBoardScreen(overlays_.OpenPanel(kPanelName), *this);
}

} // namespace zt
