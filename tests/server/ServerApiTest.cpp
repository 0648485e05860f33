// The service over HTTP against a real server process, on SQLite, or on PostgreSQL when ZARTUGA_TEST_POSTGRES
// names one (ctest runs this suite both ways).
#include "server/RecordedRun.h"
#include "server/ReportMaker.h"
#include "server/ServerProcess.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>

namespace zt::test {

namespace {

using json = nlohmann::json;

// Sunday 2027-01-10 23:59:59 in Japan, and the Monday that begins a second later.
constexpr const char* kSundayNight = "2027-01-10T14:59:59Z";
// Japan is nine hours ahead of UTC, so 15:00 UTC on the 10th is 00:00 on the 11th there.
constexpr const char* kMondayMidnight = "2027-01-10T15:00:00Z";

// What sign-up returned; Auth() joins id and secret into the one header that the player calls
// check.
struct Account {
    std::string player;
    std::string secret;
    std::string name;
    httplib::Headers Auth() const { return {{"Authorization", "Bearer " + player + ":" + secret}}; }
};

// A status of 0 means that no HTTP answer came at all; see LiveServer::Of.
struct Answer {
    int status = 0;
    json body;
    httplib::Headers headers;
};

// A server process with its database and a client connected to it. The helpers build on one
// another: SignUp makes an account, IssuedRun gets it a run, Report sends that run, and Reach does
// the last two in one step. They check with EXPECT, so a failure is recorded and the test goes on.
class LiveServer {
public:
    explicit LiveServer(std::vector<std::string> extra = {}, std::string executable = ZARTUGA_SCRIPTED_SERVER)
        : LiveServer(std::make_shared<TestDatabase>(), std::move(extra), std::move(executable)) {}
    // The database is shared by pointer, so that a test can run two servers on it at once or start
    // one after another on the same data.
    LiveServer(std::shared_ptr<TestDatabase> db, std::vector<std::string> extra,
               std::string executable = ZARTUGA_SCRIPTED_SERVER)
        : db_(std::move(db)) {
        std::vector<std::string> args = db_->Options();
        args.insert(args.end(), {"--listen", "127.0.0.1:0", "--verifiers", "2", "--threads", "16"});
        // The test's own options come after the fixed ones, so "--verifiers 1" from a test follows
        // the 2 given above.
        args.insert(args.end(), extra.begin(), extra.end());
        process_ = std::make_unique<ServerProcess>(executable, args, db_->folder() + "/server.log");
        // Comes last, as it needs the port of the running process.
        Connect();
    }

    // A server stopped by SIGTERM exits 0: a sanitizer's finding or a leak at its exit fails the test.
    ~LiveServer() {
        if (process_->running()) {
            EXPECT_EQ(process_->Stop(), 0) << "see " << db_->folder() << "/server.log";
        }
    }
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    std::shared_ptr<TestDatabase> db() const { return db_; }
    ServerProcess& process() { return *process_; }

    // Connects anew because the old client's connection ended with the old process, and reads the
    // port and content version again.
    void Restart() {
        process_->Restart();
        Connect();
    }

    Answer Get(const std::string& path, const httplib::Headers& headers = {}) {
        return Of(client_->Get(path, headers));
    }
    Answer Post(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) {
        return Of(client_->Post(path, headers, body, "application/json"));
    }
    Answer Put(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) {
        return Of(client_->Put(path, headers, body, "application/json"));
    }
    Answer Options(const std::string& path, const httplib::Headers& headers) {
        return Of(client_->Options(path, headers));
    }

    // If sign-up is refused, the fields come back empty and the account's later calls are refused
    // in turn, so the first failure in the output is the one to look at.
    Account SignUp(const std::string& name) {
        const Answer a = Post("/v1/players", json{{"name", name}}.dump());
        EXPECT_EQ(a.status, 200);
        return Account{a.body.value("player", ""), a.body.value("secret", ""), a.body.value("name", "")};
    }

    // A report maker for a run the server issued to `who`.
    ReportMaker IssuedRun(const Account& who, std::int64_t floor) {
        // The returned maker describes a report that should pass: issued run and seed, the
        // server's content version, and a script that reaches `floor`. Tests then spoil single
        // fields of it.
        const Answer a = Post("/v1/runs", R"({"board":"ranking"})", who.Auth());
        EXPECT_EQ(a.status, 200);
        ReportMaker r;
        r.run = a.body.value("run", "");
        r.seed = a.body.value("seed", "");
        r.content = content_;
        r.floor = floor;
        return r;
    }

    // The body is built at the moment of sending, so changes made to the maker since IssuedRun are
    // in it.
    Answer Report(const Account& who, const ReportMaker& report) {
        return Post("/v1/reports", report.Body(), who.Auth());
    }
    // Issues a run and reports the floor as reached.
    Answer Reach(const Account& who, std::int64_t floor) { return Report(who, IssuedRun(who, floor)); }

    // Expects status 200; tests of refused queries call Get directly instead.
    json Board(const std::string& span, const std::string& query = "") {
        const Answer a = Get("/v1/boards/ranking/" + span + query);
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body;
    }

    const std::string& content() const { return content_; }

private:
    void Connect() {
        // Connecting costs one request, the health check below. It takes a line in the log, which
        // the log test counts.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", process_->port());
        client_->set_read_timeout(30);
        content_ = Get("/v1/health").body.value("content", "");
    }

    // Turns each outcome into an Answer without throwing: no response gives status 0 and null, a
    // body that is not JSON becomes a JSON string, and anything else is parsed.
    static Answer Of(const httplib::Result& r) {
        if (!r) {
            return Answer{0, json(), {}};
        }
        json body = json::parse(r->body, nullptr, false);
        return Answer{r->status, body.is_discarded() ? json(r->body) : body, r->headers};
    }

    std::shared_ptr<TestDatabase> db_;
    std::unique_ptr<ServerProcess> process_;
    std::unique_ptr<httplib::Client> client_;
    std::string content_;
};

// Keeps the board's order, so comparing the result with a list checks the ranking as well as the
// records.
std::vector<std::pair<std::string, std::int64_t>> NamesAndFloors(const json& board) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const json& r : board["records"]) {
        out.emplace_back(r["name"].get<std::string>(), r["floor"].get<std::int64_t>());
    }
    return out;
}

// "2027-01-04T09:57:23.228Z 127.0.0.1 GET /v1/health 200 0.47ms": six fields, the time first.
bool LooksLikeALogLine(const std::string& line) {
    // Splitting on white space means that a path with a raw space in it gives more than six fields
    // and fails.
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string field; in >> field;) {
        f.push_back(field);
    }
    // The size check must stay first, as it guards the indexes after it. The time is 24 characters
    // long with the T at index 10. Only GET and POST pass, so a test that checks its log must not
    // send a PUT.
    return f.size() == 6 && f[0].size() == 24 && f[0][10] == 'T' && f[0].back() == 'Z' &&
           f[1] == "127.0.0.1" && (f[2] == "GET" || f[2] == "POST") && f[3].front() == '/' &&
           f[4].size() == 3 && f[5].ends_with("ms") && line.find('\t') == std::string::npos;
}

// Header names are matched without regard to case, as httplib's header map does. A missing header
// gives an empty string, so a comparison fails instead of reading past the end.
std::string Header(const Answer& a, const std::string& name) {
    const auto it = a.headers.find(name);
    return it == a.headers.end() ? "" : it->second;
}

} // namespace

TEST(ServerApi, HealthAnswersWithItsVersionsAndCors) {
    LiveServer server;
    const Answer a = server.Get("/v1/health");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body["ok"], true);
    // The content version that reports must repeat is 16 characters long.
    EXPECT_EQ(server.content().size(), 16u);
    EXPECT_EQ(Header(a, "Access-Control-Allow-Origin"), "*");
    // An unknown path is refused in the same JSON form as a bad request, not with a bare HTTP
    // error.
    EXPECT_EQ(server.Get("/v1/nothing").body, json({{"refused", "not-found"}}));
    // No path reaches the file system.
    EXPECT_EQ(server.Get("/../../etc/passwd").status, 404);
    EXPECT_EQ(server.Get("/v1/boards/ranking/all/../../../etc/passwd").status, 404);
}

TEST(ServerApi, SignUpMakesAnAccountWithACleanedName) {
    LiveServer server;
    // Control characters go wherever they stand, spaces go at the ends (the wide U+3000 too), and
    // a name with nothing left becomes the default one. The last case is cut from 18 characters to
    // 16; each takes three bytes in UTF-8, so the limit counts characters, not bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"かいと", "かいと"},
        {"  \u3000まお\u3000 ", "まお"},
        {"a\u0001b\u007fc\nd", "abcd"},
        {"", "プレイヤー"},
        {"\u0007\u0008", "プレイヤー"},
        {"１２３４５６７８９０１２３４５６７８", "１２３４５６７８９０１２３４５６"},
    };
    for (const auto& [sent, shown] : cases) {
        const Account a = server.SignUp(sent);
        EXPECT_EQ(a.name, shown) << sent;
        EXPECT_EQ(a.player.size(), 32u);
        EXPECT_EQ(a.secret.size(), 64u);
    }
    // Names need not be unique: two sign-ups with one name make two accounts.
    EXPECT_NE(server.SignUp("x").player, server.SignUp("x").player);
    // An empty name is replaced, but a missing or mistyped one is refused. Likewise 18 characters
    // are cut, while 300 are refused outright.
    const std::vector<std::string> bad = {"", "[]", "{\"name\": 5}", "not json",
                                          "{\"name\": \"" + std::string(300, 'a') + "\"}"};
    for (const std::string& body : bad) {
        EXPECT_EQ(server.Post("/v1/players", body).status, 400) << body;
    }
}

TEST(ServerApi, EveryPlayerCallRefusesAWrongOrMissingSecret) {
    LiveServer server;
    const Account a = server.SignUp("a");
    const Account b = server.SignUp("b");
    // Each entry spoils one part: the scheme, the separator, the id or the secret. The secret is
    // tried as another player's, one character short and one character long, so neither a prefix
    // nor an extension of it may pass.
    const std::vector<std::string> wrong = {
        "",
        "Bearer",
        "Basic " + a.player + ":" + a.secret,
        "Bearer " + a.player,
        "Bearer " + a.player + ":" + b.secret,
        "Bearer " + std::string(32, '0') + ":" + a.secret,
        "Bearer " + a.player + ":" + a.secret.substr(1),
        "Bearer " + a.player + ":" + a.secret + "0",
        "Bearer " + a.player + "'; DROP TABLE players; --:" + a.secret,
    };
    for (const std::string& header : wrong) {
        const httplib::Headers h = {{"Authorization", header}};
        // Four calls for each of nine headers, 36 refusals in all. The report is for a run really
        // issued to `a`, so the header is the one thing wrong with it.
        for (const Answer& answer : {server.Post("/v1/runs", R"({"board":"ranking"})", h),
                                     server.Put("/v1/players/me", R"({"name":"x"})", h),
                                     server.Post("/v1/reports", server.IssuedRun(a, 3).Body(), h),
                                     server.Get("/v1/boards/ranking/all/me", h)}) {
            EXPECT_EQ(answer.status, 401) << header;
            EXPECT_EQ(answer.body, json({{"refused", "unauthorized"}})) << header;
        }
    }
    // The right header still works after all the refusals, so they have not locked the account.
    EXPECT_EQ(server.Post("/v1/runs", R"({"board":"ranking"})", a.Auth()).status, 200);
}

TEST(ServerApi, ARenamedPlayerShowsTheCleanedNameOnTheBoards) {
    LiveServer server;
    const Account a = server.SignUp("old");
    // The record is entered under the old name, so the board checked below has to follow the
    // rename rather than show the name at the time of the report.
    ASSERT_EQ(server.Reach(a, 5).status, 200);
    const Answer renamed = server.Put("/v1/players/me", json{{"name", " new\u0002name "}}.dump(), a.Auth());
    EXPECT_EQ(renamed.status, 200);
    EXPECT_EQ(renamed.body["name"], "newname");
    EXPECT_EQ(NamesAndFloors(server.Board("all")),
              (std::vector<std::pair<std::string, std::int64_t>>{{"newname", 5}}));
    // A body without a name is refused; it does not reset the name to the default.
    EXPECT_EQ(server.Put("/v1/players/me", "{}", a.Auth()).status, 400);
}

TEST(ServerApi, AProvenReportEntersEveryBoardWithItsRank) {
    LiveServer server;
    const Account a = server.SignUp("a");
    const Answer first = server.Reach(a, 12);
    EXPECT_EQ(first.status, 200);
    // The answer is compared whole, so an extra field would fail the test as well as a wrong one.
    EXPECT_EQ(first.body, json({{"floor", 12}, {"rank", 1}}));
    for (const std::string span : {"all", "week", "day"}) {
        const json board = server.Board(span);
        EXPECT_EQ(board["players"], 1) << span;
        // The same holds for a row: rank, name, floor and the offline mark, and nothing such as
        // the player's id.
        EXPECT_EQ(board["records"], json::parse(R"([{"rank":1,"name":"a","floor":12,"offline":false}])"))
            << span;
    }
    const Account b = server.SignUp("b");
    EXPECT_EQ(server.Reach(b, 20).body, json({{"floor", 20}, {"rank", 1}}));
    // A lower floor is proven and answered, but the record stays the best.
    EXPECT_EQ(server.Reach(a, 3).body, json({{"floor", 3}, {"rank", 2}}));
    // The answer to the last report gave its floor 3 beside the rank of the better record: 12 is
    // second behind 20.
    EXPECT_EQ(NamesAndFloors(server.Board("all")),
              (std::vector<std::pair<std::string, std::int64_t>>{{"b", 20}, {"a", 12}}));
}

TEST(ServerApi, ReportsAreRefusedWithTheirReason) {
    LiveServer server;
    const Account a = server.SignUp("a");
    const Account other = server.SignUp("other");
    using Change = std::function<void(ReportMaker&)>;
    // Each entry changes a report that would pass and names the refusal expected. Cards are
    // numbered from 0 to 52, one for each of the 53 levels, so 53 and -1 lie just outside. A deck
    // has eight cards, so one fewer is refused.
    const std::vector<std::pair<std::string, Change>> cases = {
        {"content-version", [](ReportMaker& r) { r.content = "0000000000000000"; }},
        {"bad-deck", [](ReportMaker& r) { r.deck[3].first = 53; }},
        {"bad-deck", [](ReportMaker& r) { r.deck[0].first = -1; }},
        {"bad-deck", [](ReportMaker& r) { r.deck[5].second = 10000; }},
        {"bad-deck", [](ReportMaker& r) { r.deck[5].second = 0; }},
        {"bad-deck", [](ReportMaker& r) { r.deck.pop_back(); }},
        {"bad-deck",
         [](ReportMaker& r) {
             // Makes nine cards and also holds card 0 twice.
             r.deck.push_back({0, 1});
         }},
        {"seed-unknown", [](ReportMaker& r) { r.seed = "12345"; }},
        {"seed-unknown", [](ReportMaker& r) { r.run = "00000000000000000000000000000000"; }},
        {"floor-not-reached", [](ReportMaker& r) { r.replayFloor = r.floor - 1; }},
        {"bad-choice", [](ReportMaker& r) { r.refusal = "bad-choice"; }},
        // Sixty right guesses in a row on even odds: about one honest run in 10^18.
        {"foresight",
         [](ReportMaker& r) {
             r.guesses.assign(60, {8, true});
         }},
    };
    for (const auto& [reason, change] : cases) {
        // A fresh run for each case, because a refusal can be kept with its run: another body for
        // the same run would then be answered "seed-reused" instead of the reason under test.
        ReportMaker r = server.IssuedRun(a, 9);
        change(r);
        const Answer answer = server.Report(a, r);
        EXPECT_EQ(answer.status, 422) << reason;
        EXPECT_EQ(answer.body, json({{"refused", reason}})) << reason;
    }
    // A seed issued to another player is unknown to this one.
    const Answer stolen = server.Report(a, server.IssuedRun(other, 9));
    EXPECT_EQ(stolen.body, json({{"refused", "seed-unknown"}}));
    // Honest luck passes.
    ReportMaker lucky = server.IssuedRun(a, 4);
    // Five right guesses out of seven, which luck explains easily, unlike the sixty in a row
    // above.
    lucky.guesses = {{2, true}, {14, true}, {8, true}, {8, false}, {5, true}, {11, true}, {9, false}};
    EXPECT_EQ(server.Report(a, lucky).status, 200);
    // The one player is `a`; `other`, whose issued run was sent by `a`, has gained no record from
    // it.
    EXPECT_EQ(server.Board("all")["players"], 1);
}

TEST(ServerApi, MalformedReportsAreRefusedFieldByField) {
    LiveServer server;
    const Account a = server.SignUp("a");
    // A valid report that each case copies and spoils in one place. It is sent unchanged at the
    // end.
    const json good = json::parse(server.IssuedRun(a, 9).Body());
    // The floor must be a whole number within bounds, and the seed a string of digits that fits 64
    // bits: 18446744073709551616 is 2^64, one more than fits. The board must also agree with the
    // journal, so a ranking run sent as "daily" is malformed.
    const std::vector<std::function<void(json&)>> cases = {
        [](json& r) { r.erase("journal"); },
        [](json& r) { r["floor"] = 0; },
        [](json& r) { r["floor"] = "9"; },
        [](json& r) { r["floor"] = 9.5; },
        [](json& r) { r["floor"] = 1000001; },
        [](json& r) { r["board"] = "daily"; },
        [](json& r) { r["journal"]["seed"] = 5; },
        [](json& r) { r["journal"]["seed"] = "-5"; },
        [](json& r) { r["journal"]["seed"] = "18446744073709551616"; },
        [](json& r) { r["journal"]["run"] = "../../etc"; },
        [](json& r) { r["journal"]["deck"] = "all"; },
        [](json& r) { r["journal"]["deck"][0].erase("level"); },
        [](json& r) { r["journal"]["deck"][0]["id"] = "3"; },
        [](json& r) {
            // The second entry is text where a number belongs; one bad element is enough to refuse
            // the list.
            r["journal"]["levels"] = {1, "2"};
        },
        [](json& r) { r["journal"]["dungeon"] = "normal"; },
        [](json& r) { r["journal"].erase("dungeon"); },
        [](json& r) { r["journal"]["offline"] = "no"; },
        [](json& r) { r["journal"].erase("choices"); },
        [](json& r) { r["journal"].erase("content"); },
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        json r = good;
        cases[i](r);
        EXPECT_EQ(server.Post("/v1/reports", r.dump(), a.Auth()).body, json({{"refused", "malformed"}})) << i;
    }
    // Valid JSON, but nested a hundred deep and not an object; it must get the ordinary refusal.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    EXPECT_EQ(server.Post("/v1/reports", deep, a.Auth()).body, json({{"refused", "malformed"}}));
    EXPECT_EQ(server.Post("/v1/reports", "{\"board\":", a.Auth()).body, json({{"refused", "malformed"}}));
    // Shows two things: the base report was good, so each refusal came from its one change, and
    // none of the malformed reports used up the run.
    EXPECT_EQ(server.Post("/v1/reports", good.dump(), a.Auth()).status, 200);
}

TEST(ServerApi, AReportSentAgainAnswersTheSameAndCountsOnce) {
    LiveServer server;
    const Account a = server.SignUp("a");
    const Account b = server.SignUp("b");
    // Puts `a` second at first. After the 50 below it would be third, so a rank worked out anew
    // would differ from the stored one.
    ASSERT_EQ(server.Reach(b, 30).status, 200);
    const ReportMaker r = server.IssuedRun(a, 10);
    const Answer first = server.Report(a, r);
    ASSERT_EQ(first.status, 200);
    ASSERT_EQ(server.Reach(server.SignUp("c"), 50).status, 200);
    // The answer is the first one, rank included, though a third player has since gone deeper.
    const Answer again = server.Report(a, r);
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.body, first.body);
    // Three players, three records: the resend has added none.
    EXPECT_EQ(server.Board("all")["players"], 3);
    // The same run with another body is a second use of its seed.
    ReportMaker changed = r;
    // The script follows the claimed floor, so this report would pass its replay; what is wrong is
    // only that the run already has an answer.
    changed.floor = 11;
    EXPECT_EQ(server.Report(a, changed).body, json({{"refused", "seed-reused"}}));
    // A refusal is kept too.
    ReportMaker refused = server.IssuedRun(a, 40);
    refused.replayFloor = 39;
    EXPECT_EQ(server.Report(a, refused).body, json({{"refused", "floor-not-reached"}}));
    EXPECT_EQ(server.Report(a, refused).body, json({{"refused", "floor-not-reached"}}));
    // The replay would now reach the claimed floor, but the body differs from the refused one, so
    // a refused run cannot be mended and sent again.
    refused.replayFloor = 40;
    EXPECT_EQ(server.Report(a, refused).body, json({{"refused", "seed-reused"}}));
    // A report the server could not replay is not kept: the same run may be sent once it can.
    ReportMaker unproven = server.IssuedRun(a, 7);
    // Leaves "script" out of the journal, which makes the scripted replay return no outcome: the
    // server's case of being unable to replay.
    unproven.scripted = false;
    const Answer later = server.Report(a, unproven);
    EXPECT_EQ(later.status, 503);
    EXPECT_EQ(later.body, json({{"refused", "replay-unavailable"}}));
    EXPECT_GE(std::stoi(Header(later, "Retry-After")), 1);
    // This changes the body as well, yet no "seed-reused" follows, which shows that the first
    // attempt left nothing behind.
    unproven.scripted = true;
    EXPECT_EQ(server.Report(a, unproven).status, 200);
}

TEST(ServerApi, OfflineRunsCarryTheirOwnSeedAndAreMarked) {
    LiveServer server;
    const Account a = server.SignUp("a");
    ReportMaker r;
    // The run id and seed are the player's own, with no call to /v1/runs before the report; the
    // `offline` flag is what lets the server accept a seed it did not issue.
    r.run = "offline-1";
    r.seed = "42";
    r.offline = true;
    r.content = server.content();
    r.floor = 8;
    EXPECT_EQ(server.Report(a, r).status, 200);
    EXPECT_EQ(server.Board("all")["records"][0]["offline"], true);
    EXPECT_EQ(server.Report(a, r).status, 200); // the same report again
    EXPECT_EQ(server.Board("all")["players"], 1);
}

TEST(ServerApi, EqualFloorsRankTheEarlierRunFirst) {
    LiveServer server;
    const Account first = server.SignUp("first");
    const Account second = server.SignUp("second");
    const Account third = server.SignUp("third");
    // The order of these reports is what the test is about: `first` has to reach 10 before
    // `second` does.
    ASSERT_EQ(server.Reach(first, 10).status, 200);
    // A tie does not share a rank: the later run is second, not first as well.
    ASSERT_EQ(server.Reach(second, 10).body, json({{"floor", 10}, {"rank", 2}}));
    ASSERT_EQ(server.Reach(third, 11).status, 200);
    // Reaching the same floor again keeps the earlier run.
    ASSERT_EQ(server.Reach(first, 10).body, json({{"floor", 10}, {"rank", 2}}));
    // Had the repeat replaced the earlier run, `first` would now stand behind `second`.
    EXPECT_EQ(NamesAndFloors(server.Board("all")), (std::vector<std::pair<std::string, std::int64_t>>{
                                                       {"third", 11}, {"first", 10}, {"second", 10}}));
}

TEST(ServerApi, WeekAndDayBoardsBeginAtMidnightInJapan) {
    // The database outlives the three servers. Each block's server stops at its closing brace, and
    // the next starts on the same data with its clock set later.
    auto db = std::make_shared<TestDatabase>();
    Account a, b;
    {
        LiveServer sunday(db, {"--now", kSundayNight});
        a = sunday.SignUp("a");
        b = sunday.SignUp("b");
        ASSERT_EQ(sunday.Reach(a, 30).status, 200);
        EXPECT_EQ(sunday.Board("week")["players"], 1);
        EXPECT_EQ(sunday.Board("day")["players"], 1);
    }
    {
        LiveServer monday(db, {"--now", kMondayMidnight});
        // The same stored record, a second later: still on the all-time board, but gone from the
        // week and the day.
        EXPECT_EQ(monday.Board("all")["players"], 1);
        EXPECT_EQ(monday.Board("week")["players"], 0);
        EXPECT_EQ(monday.Board("day")["players"], 0);
        // The rank in the answer is the all-time one: 5 is second to the 30 of `a`, although `b`
        // is alone on the week's board.
        ASSERT_EQ(monday.Reach(b, 5).body, json({{"floor", 5}, {"rank", 2}}));
        EXPECT_EQ(NamesAndFloors(monday.Board("week")),
                  (std::vector<std::pair<std::string, std::int64_t>>{{"b", 5}}));
        const Answer me = monday.Get("/v1/boards/ranking/week/me", a.Auth());
        // No record this week gives a null rank with status 200, not an error; the one player
        // counted is `b`.
        EXPECT_EQ(me.body["rank"], nullptr);
        EXPECT_EQ(me.body["players"], 1);
    }
    {
        // Tuesday in Japan: the same week, another day.
        LiveServer tuesday(db, {"--now", "2027-01-11T15:00:00Z"});
        EXPECT_EQ(tuesday.Board("week")["players"], 1);
        EXPECT_EQ(tuesday.Board("day")["players"], 0);
        // Far below the 30 that `a` has, but its first run of this week. Each span takes the best
        // run within it, so the week shows 2 while the all-time board keeps 30.
        ASSERT_EQ(tuesday.Reach(a, 2).status, 200);
        EXPECT_EQ(NamesAndFloors(tuesday.Board("week")),
                  (std::vector<std::pair<std::string, std::int64_t>>{{"b", 5}, {"a", 2}}));
        EXPECT_EQ(NamesAndFloors(tuesday.Board("all")),
                  (std::vector<std::pair<std::string, std::int64_t>>{{"a", 30}, {"b", 5}}));
    }
}

TEST(ServerApi, BoardsPageAndShowThePlayersAroundMe) {
    LiveServer server;
    std::vector<Account> players;
    // Floors 70, 60 and so on down to 10, so player i has rank i + 1.
    for (int i = 0; i < 7; ++i) {
        players.push_back(server.SignUp("p" + std::to_string(i)));
        ASSERT_EQ(server.Reach(players.back(), 70 - i * 10).status, 200);
    }
    // An offset of 3 skips ranks 1 to 3, and a limit of 3 then gives ranks 4 to 6. Ranks count
    // from the top of the board, not of the page.
    const json page = server.Board("all", "?limit=3&offset=3");
    EXPECT_EQ(page["players"], 7);
    EXPECT_EQ(page["records"].size(), 3u);
    EXPECT_EQ(page["records"][0]["rank"], 4);
    EXPECT_EQ(page["records"][0]["name"], "p3");
    EXPECT_EQ(page["records"][2]["rank"], 6);
    EXPECT_EQ(server.Board("all", "?offset=6")["records"].size(), 1u);
    // An offset at the end of the board gives an empty page, not an error.
    EXPECT_EQ(server.Board("all", "?offset=7")["records"].size(), 0u);
    // Values out of range are refused rather than clamped. "1e2" would be 100, which is allowed,
    // but numbers must be plain digits.
    for (const std::string bad :
         {"?limit=0", "?limit=101", "?limit=-1", "?limit=x", "?offset=-1", "?limit=1e2", "?offset=100001"}) {
        EXPECT_EQ(server.Get("/v1/boards/ranking/all" + bad).status, 400) << bad;
    }
    // An unknown span is a path that does not exist, hence 404, while a bad number in the query is
    // 400.
    EXPECT_EQ(server.Get("/v1/boards/ranking/month").status, 404);

    // Two neighbours on each side of rank 4 make ranks 2 to 6, the player's own row included.
    const Answer me = server.Get("/v1/boards/ranking/all/me?around=2", players[3].Auth());
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.body["rank"], 4);
    EXPECT_EQ(me.body["floor"], 40);
    EXPECT_EQ(me.body["players"], 7);
    std::vector<std::int64_t> ranks;
    for (const json& r : me.body["around"]) {
        ranks.push_back(r["rank"]);
    }
    EXPECT_EQ(ranks, (std::vector<std::int64_t>{2, 3, 4, 5, 6}));
    // Nobody stands above rank 1, so the window is cut to ranks 1 to 3 and not widened below.
    const Answer top = server.Get("/v1/boards/ranking/all/me?around=2", players[0].Auth());
    EXPECT_EQ(top.body["around"].size(), 3u);
    EXPECT_EQ(top.body["around"][0]["name"], "p0");
    // A player without a record gets a null rank and an empty list, not the top of the board.
    const Answer nobody = server.Get("/v1/boards/ranking/day/me", server.SignUp("new").Auth());
    EXPECT_EQ(nobody.body["rank"], nullptr);
    EXPECT_EQ(nobody.body["around"], json::array());
}

TEST(ServerApi, RateLimitsAnswer429WithRetryAfter) {
    {
        LiveServer server({"--rate-player", "40"});
        const Account a = server.SignUp("a");
        int refused = 0;
        Answer last;
        // How many calls pass before the first refusal depends on their pace, so the test asks
        // only for at least one refusal, and that the last call is among the refused.
        for (int i = 0; i < 12; ++i) {
            last = server.Get("/v1/boards/ranking/all/me", a.Auth());
            refused += last.status == 429 ? 1 : 0;
        }
        EXPECT_GE(refused, 1);
        EXPECT_EQ(last.status, 429);
        EXPECT_EQ(last.body, json({{"refused", "too-many-requests"}}));
        EXPECT_GE(std::stoi(Header(last, "Retry-After")), 1);
        // Another player is not held back by the first.
        EXPECT_EQ(server.Get("/v1/boards/ranking/all/me", server.SignUp("b").Auth()).status, 200);
    }
    {
        // The health call carries no account, so this limit has to go by the caller's address.
        LiveServer server({"--rate-address", "40"});
        int refused = 0;
        for (int i = 0; i < 12; ++i) {
            refused += server.Get("/v1/health").status == 429 ? 1 : 0;
        }
        EXPECT_GE(refused, 1);
    }
}

TEST(ServerApi, BodiesOverTheCapAreRefused) {
    LiveServer server({"--max-body", "2048"});
    const Account a = server.SignUp("a");
    // Spaces are no JSON either, so getting 413 and not 400 shows that the size is judged before
    // the content.
    const Answer big = server.Post("/v1/reports", std::string(4096, ' '), a.Auth());
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.body, json({{"refused", "too-large"}}));
    // An ordinary report fits under 2048 bytes, and the refusal before it has not upset the server
    // or the connection.
    EXPECT_EQ(server.Reach(a, 3).status, 200);
}

TEST(ServerApi, BrowsersMayCallFromTheConfiguredOrigin) {
    LiveServer server({"--cors-origin", "https://game.example"});
    // What a browser sends by itself before a POST to another origin with an Authorization header;
    // it makes the real call only if the answer allows the origin, the method and the headers.
    const Answer preflight =
        server.Options("/v1/reports", {{"Origin", "https://game.example"},
                                       {"Access-Control-Request-Method", "POST"},
                                       {"Access-Control-Request-Headers", "authorization,content-type"}});
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(Header(preflight, "Access-Control-Allow-Origin"), "https://game.example");
    EXPECT_NE(Header(preflight, "Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    EXPECT_NE(Header(preflight, "Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_EQ(Header(server.Get("/v1/boards/ranking/all"), "Access-Control-Allow-Origin"),
              "https://game.example");
    // Refusals need the header too: without it the browser hides the answer from the page, which
    // could not tell a 404 from a broken connection.
    EXPECT_EQ(Header(server.Get("/v1/missing"), "Access-Control-Allow-Origin"), "https://game.example");
}

TEST(ServerApi, TwoServersOnOneDatabaseKeepOneBoard) {
    // Both servers get this one database, so anything a server held in its own memory alone would
    // show up below as a difference.
    auto db = std::make_shared<TestDatabase>();
    LiveServer one(db, {});
    LiveServer two(db, {});
    std::vector<Account> players;
    for (int i = 0; i < 6; ++i) {
        // Even players sign up with `one` and odd ones with `two`; the next loop swaps them, so
        // each account must be known to the server that did not make it.
        LiveServer& via = i % 2 == 0 ? one : two;
        players.push_back(via.SignUp("p" + std::to_string(i)));
    }
    for (int i = 0; i < 6; ++i) {
        // Each player reports through the other server than the one it signed up with.
        LiveServer& via = i % 2 == 0 ? two : one;
        // Floors 10, 11, 12, 10, 11, 12: each floor is reached twice, so the servers must also
        // agree on how ties are ordered.
        ASSERT_EQ(via.Reach(players[std::size_t(i)], 10 + i % 3).status, 200);
    }
    const ReportMaker r = one.IssuedRun(players[0], 40);
    const Answer first = one.Report(players[0], r);
    // The first answer was given by the other server, so stored answers have to be in the
    // database, not in the process that gave them.
    EXPECT_EQ(two.Report(players[0], r).body, first.body);
    EXPECT_EQ(one.Board("all"), two.Board("all"));
    EXPECT_EQ(one.Board("all")["players"], 6);
    EXPECT_EQ(one.Board("all")["records"][0]["name"], "p0");
}

TEST(ServerApi, TheGamesReplayProvesARunTheGameRecorded) {
    // The real server, which replays the journal with the game's own rules; the scripted one
    // believes what the journal's script says.
    LiveServer server({}, ZARTUGA_SERVER);
    const RecordedRun run = RecordRankingRun(ZARTUGA_GAME, server.db()->folder(), 7);
    // Game and server must come from the same content, or each report below would be refused for
    // its version; the ASSERT stops the test here with that plain cause.
    ASSERT_EQ(run.journal["content"], server.content());
    const Account a = server.SignUp("a");
    const Answer proven = server.Post("/v1/reports", run.Body(), a.Auth());
    EXPECT_EQ(proven.status, 200) << proven.body.dump();
    EXPECT_EQ(proven.body, json({{"floor", run.floor}, {"rank", 1}}));
    // Sending the run again gets the same answer, as with scripted reports.
    EXPECT_EQ(server.Post("/v1/reports", run.Body(), a.Auth()).body, proven.body);
    // A floor claimed short of the run's end is answered with the floor the replay reached.
    const Account b = server.SignUp("b");
    const Answer modest = server.Post("/v1/reports", run.Body(1), b.Auth());
    EXPECT_EQ(modest.body, json({{"floor", run.floor}, {"rank", 2}}));
    const json board = server.Board("all");
    EXPECT_EQ(board["players"], 2);
    // Marked offline because the game recorded the run with its own seed, without asking the
    // server for one. `a` is first on the tie since its report came earlier.
    EXPECT_EQ(board["records"][0],
              json({{"rank", 1}, {"name", "a"}, {"floor", run.floor}, {"offline", true}}));
    // The replay's world saves nothing and so reports no failed save: the log holds the requests alone.
    std::ifstream log(server.db()->folder() + "/server.log");
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines) {
        EXPECT_TRUE(LooksLikeALogLine(line)) << line;
    }
    // Seven requests have been made by now: one health check, two sign-ups, three reports and a
    // board. Asking for five leaves room for a line not yet written, as the server is still
    // running.
    EXPECT_GE(lines, 5);
}

TEST(ServerApi, ForgedReportsOfARecordedRunAreRefusedByTheGamesReplay) {
    LiveServer server({}, ZARTUGA_SERVER);
    const RecordedRun run = RecordRankingRun(ZARTUGA_GAME, server.db()->folder(), 11);
    const Account a = server.SignUp("a");
    // One way to falsify the recorded run: a changed claim, an edit of the journal, or both, with
    // the refusal it must get.
    struct Forgery {
        std::string reason;
        std::int64_t claimed; // the floor the report claims (-1: the run's own)
        std::function<void(json&)> edit;
    };
    // Returns a reference into the journal, so that a forgery can overwrite the choice in place.
    // It throws when no choice begins with "P", since the forgery would otherwise change nothing
    // and test nothing.
    const auto firstPlay = [](json& journal) -> json& {
        for (json& c : journal["choices"]) {
            if (c.get<std::string>().starts_with("P")) {
                return c;
            }
        }
        throw std::runtime_error("the run played no card");
    };
    // The first entry leaves the journal as it was and claims one floor more than the replay
    // reaches; the others keep the claim and alter the journal.
    const std::vector<Forgery> forgeries = {
        {"floor-not-reached", run.floor + 1, [](json&) {}},
        // A card the deck does not hold, played where the run played its first card.
        {"bad-choice", -1, [&](json& j) { firstPlay(j) = "P52"; }},
        // Choices past the run's end.
        {"bad-choice", -1, [](json& j) { j["choices"].push_back("H"); }},
        {"bad-deck", -1, [](json& j) { j["deck"][0]["level"] = 10000; }},
        // A deck card at a higher level than the run's own list of levels gives it.
        {"bad-deck", -1, [](json& j) { j["deck"][0]["level"] = j["levels"][0].get<int>() + 1; }},
        {"bad-deck", -1, [](json& j) { j["levels"][3] = 10000; }},
        {"content-version", -1, [](json& j) { j["content"] = "0000000000000000"; }},
        {"malformed", -1, [](json& j) { j["choices"][0] = "Z"; }},
    };
    for (std::size_t i = 0; i < forgeries.size(); ++i) {
        // A copy for each forgery, so that the edits do not add up and the recorded run stays
        // whole for the last check.
        RecordedRun forged = run;
        forgeries[i].edit(forged.journal);
        forged.journal["run"] = "forged-" + std::to_string(i); // each its own run, so none reads as a resend
        const Answer answer = server.Post("/v1/reports", forged.Body(forgeries[i].claimed), a.Auth());
        EXPECT_EQ(answer.status, 422) << forgeries[i].reason << " " << i;
        EXPECT_EQ(answer.body, json({{"refused", forgeries[i].reason}})) << i;
    }
    // Not one of the forgeries has left a record.
    EXPECT_EQ(server.Board("all")["players"], 0);
    // The run as the game recorded it still passes.
    EXPECT_EQ(server.Post("/v1/reports", run.Body(), a.Auth()).status, 200);
}

// Noon of 2027-01-04 in Japan.
constexpr const char* kDailyNoon = "2027-01-04T03:00:00Z";

TEST(ServerApi, TheDaysSeedIsHandedOutOnItsDayOnly) {
    LiveServer server({"--now", kDailyNoon}, ZARTUGA_SERVER);
    const Account a = server.SignUp("a");
    const RecordedRun today = RecordDailyRun(ZARTUGA_GAME, server.db()->folder(), "2027-01-04");
    const Answer issued = server.Post("/v1/runs", R"({"board":"daily","date":"2027-01-04"})", a.Auth());
    EXPECT_EQ(issued.status, 200);
    // The server and the game work out the day's seed separately, and they must agree, or no
    // honest daily run could be proven.
    EXPECT_EQ(issued.body.value("seed", ""), today.journal["seed"]);
    EXPECT_EQ(issued.body.value("date", ""), "2027-01-04");
    // A real date that is not today is understood but refused, 422. February 30, a missing date or
    // a date given as a number is a bad request, 400.
    const std::vector<std::pair<std::string, int>> others = {
        {R"({"board":"daily","date":"2027-01-03"})", 422}, {R"({"board":"daily","date":"2027-01-05"})", 422},
        {R"({"board":"daily","date":"2027-02-30"})", 400}, {R"({"board":"daily"})", 400},
        {R"({"board":"daily","date":20270104})", 400},
    };
    for (const auto& [body, status] : others) {
        EXPECT_EQ(server.Post("/v1/runs", body, a.Auth()).status, status) << body;
    }
}

TEST(ServerApi, TheDaysChallengeIsReplayedAndRankedOnTheDaysBoard) {
    LiveServer server({"--now", kDailyNoon}, ZARTUGA_SERVER);
    // Both days are recorded up front; the server's clock stands at noon of the 4th, so the second
    // run is a day old when it is sent.
    const RecordedRun today = RecordDailyRun(ZARTUGA_GAME, server.db()->folder(), "2027-01-04");
    const RecordedRun yesterday = RecordDailyRun(ZARTUGA_GAME, server.db()->folder(), "2027-01-03");
    const Account a = server.SignUp("a");
    const Account b = server.SignUp("b");
    const Answer mine = server.Post("/v1/reports", today.Body(), a.Auth());
    EXPECT_EQ(mine.status, 200) << mine.body.dump();
    EXPECT_EQ(mine.body, json({{"floor", today.floor}, {"rank", 1}}));
    // The claim of 1 is answered with the floor the replay reached. That ties with `a`, and the
    // earlier report keeps the first rank.
    EXPECT_EQ(server.Post("/v1/reports", today.Body(1), b.Auth()).body,
              json({{"floor", today.floor}, {"rank", 2}}));
    // A report sent a day late (kept while offline) goes to its own day's board.
    const Account c = server.SignUp("c");
    EXPECT_EQ(server.Post("/v1/reports", yesterday.Body(), c.Auth()).status, 200);

    // With a limit of 1 the list has one row, but "players" still counts the whole board.
    const Answer board = server.Get("/v1/boards/daily/2027-01-04?limit=1");
    EXPECT_EQ(board.status, 200);
    EXPECT_EQ(board.body,
              json({{"players", 2},
                    {"records", {{{"rank", 1}, {"name", "a"}, {"floor", today.floor}, {"offline", true}}}}}));
    const Answer me = server.Get("/v1/boards/daily/2027-01-04/me", b.Auth());
    EXPECT_EQ(me.body["rank"], 2);
    EXPECT_EQ(me.body["players"], 2);
    // The late report of `c` is counted here and not on the 4th, where there are still two
    // players.
    EXPECT_EQ(server.Get("/v1/boards/daily/2027-01-03").body["players"], 1);
    EXPECT_EQ(server.Get("/v1/boards/daily/2027-01-05").body["players"], 0);
    // A month 13 is refused as a bad date, unlike the 5th above, which is a real day with an empty
    // board.
    EXPECT_EQ(server.Get("/v1/boards/daily/2027-13-01").status, 400);
    // The day's deck is not the player's: nothing of it reaches the ranking boards.
    EXPECT_EQ(server.Board("all")["players"], 0);
}

TEST(ServerApi, AReportThatIsNotTheDaysChallengeIsRefused) {
    LiveServer server({"--now", kDailyNoon}, ZARTUGA_SERVER);
    const std::string folder = server.db()->folder();
    const RecordedRun today = RecordDailyRun(ZARTUGA_GAME, folder, "2027-01-04");
    const RecordedRun yesterday = RecordDailyRun(ZARTUGA_GAME, folder, "2027-01-03");
    const RecordedRun ranked = RecordRankingRun(ZARTUGA_GAME, folder, 7);
    const Account a = server.SignUp("a");
    // Carries its own run, since these forgeries start from three different recordings.
    struct Forgery {
        std::string reason;
        RecordedRun run;
        std::string board;
        std::function<void(json&)> edit;
    };
    // The last two entries change nothing in the journal: a daily run sent to the ranking board
    // and a ranking run sent to the daily one are malformed, because the board named must match
    // the journal.
    const std::vector<Forgery> forgeries = {
        // Another day's run (its seed and deck) reported as today's.
        {"seed-unknown", yesterday, "daily", [](json& j) { j["daily"] = "2027-01-04"; }},
        // Today's run on a seed of the player's own.
        {"seed-unknown", today, "daily", [&](json& j) { j["seed"] = yesterday.journal["seed"]; }},
        // Today's seed with a stronger deck than the day's: the levels raised to match, so only the day's
        // deck tells.
        {"bad-deck", today, "daily",
         [](json& j) {
             // A card's id is its index in `levels`. If that entry stayed as it was, the deck
             // would be refused for not matching it, and the test would show nothing about the
             // day's own deck.
             const int id = j["deck"][0]["id"];
             j["deck"][0]["level"] = j["deck"][0]["level"].get<int>() + 1;
             j["levels"][std::size_t(id)] = j["deck"][0]["level"];
         }},
        {"bad-deck", today, "daily", [](json& j) { j["criRatio"] = 300.0; }},
        {"not-today", today, "daily", [](json& j) { j["daily"] = "2027-01-05"; }},
        {"malformed", today, "ranking", [](json&) {}},
        {"malformed", ranked, "daily", [](json&) {}},
    };
    for (std::size_t i = 0; i < forgeries.size(); ++i) {
        RecordedRun forged = forgeries[i].run;
        forgeries[i].edit(forged.journal);
        // Each forgery gets its own run id, so that no earlier refusal can answer for it.
        forged.journal["run"] = "forged-" + std::to_string(i);
        // Claims the run's own floor, so the floor cannot be the cause of a refusal.
        const Answer answer = server.Post("/v1/reports", forged.Body(-1, forgeries[i].board), a.Auth());
        EXPECT_EQ(answer.status, 422) << i;
        EXPECT_EQ(answer.body, json({{"refused", forgeries[i].reason}})) << i;
    }
    EXPECT_EQ(server.Get("/v1/boards/daily/2027-01-04").body["players"], 0);
}

TEST(ServerApi, ALongReplayNeverHoldsUpOtherRequests) {
    // A single verifier, which the slow replay occupies; whatever is answered meanwhile cannot
    // have waited for it.
    LiveServer server({"--verifiers", "1"});
    const Account a = server.SignUp("a");
    ReportMaker slow = server.IssuedRun(a, 6);
    slow.replayMs = 3000;
    const int port = server.process().port();
    // Sent from another thread with a client of its own, because the server object's client is
    // needed for the calls made in the meantime.
    auto report = std::async(std::launch::async, [&] {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(30);
        return c.Post("/v1/reports", a.Auth(), slow.Body(), "application/json");
    });
    // Gives the report time to arrive and its replay to begin. Of the 3000 ms about 2700 are left
    // for the calls below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Sign-ups, listings and the player's own calls are answered while the replay runs.
    const Account b = server.SignUp("b");
    // The slow report is not on the board before its replay has ended.
    EXPECT_EQ(server.Board("all")["players"], 0);
    EXPECT_EQ(server.Get("/v1/boards/ranking/all/me", a.Auth()).status, 200);
    // Proves the point of the test: the report is still unanswered, so the calls above really were
    // served during the replay. On a machine too slow for that, this line fails.
    EXPECT_EQ(report.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    const auto answered = report.get();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(server.Board("all")["players"], 1);
}

TEST(ServerApi, TheLogHasOneLinePerRequestWithItsTimeAndNoSecret) {
    // Declared outside the block because the log lies in the database's folder and is read after
    // the server is gone.
    auto db = std::make_shared<TestDatabase>();
    std::string secret;
    {
        // The block stops the server before the log is read, so that all its lines are written by
        // then.
        LiveServer server(db, {});
        const Account a = server.SignUp("a"); // the health check on connecting, then this
        secret = a.secret;
        server.Get("/v1/boards/ranking/all/me?around=1", a.Auth());
        // %0A is a line break and %20 a space. Written out decoded, this path would put a second,
        // invented request into the log.
        server.Get("/v1/x%0A2027-01-01T00:00:00.000Z%20127.0.0.1%20GET%20/forged%20200%201ms");
        // Two requests: the run is issued first, then reported.
        server.Post("/v1/reports", server.IssuedRun(a, 3).Body(), a.Auth());
    }
    std::ifstream log(db->folder() + "/server.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    // Health check, sign-up, own rank, the odd path, the issued run and its report make six. An
    // ASSERT, because a wrong count makes the checks of single lines pointless.
    ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
    for (const std::string& line : lines) {
        EXPECT_TRUE(LooksLikeALogLine(line)) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        // With a real space between the words the path would have been decoded; as sent, it reads
        // "forged%20200".
        EXPECT_EQ(line.find("forged 200"), std::string::npos) << line;
    }
}

TEST(ServerApi, ItsDataSurvivesARestart) {
    LiveServer server;
    const Account a = server.SignUp("a");
    ASSERT_EQ(server.Reach(a, 17).status, 200);
    // Stops and starts the process on the same database; what the checks below find cannot come
    // from its memory.
    server.Restart();
    EXPECT_EQ(NamesAndFloors(server.Board("all")),
              (std::vector<std::pair<std::string, std::int64_t>>{{"a", 17}}));
    // The account's secret still works too, and the new best replaces the one from before the
    // restart.
    EXPECT_EQ(server.Reach(a, 18).body, json({{"floor", 18}, {"rank", 1}}));
}

} // namespace zt::test

namespace zt::test {

namespace {

// The exit code and everything the server wrote, for a start that is to fail at once.
std::pair<int, std::string> RunToExit(const std::string& args) {
    // The shell splits `args`, and 2>&1 puts the error output into the same pipe, so the text
    // holds whatever the server wrote.
    const std::string command = std::string(ZARTUGA_SERVER) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    // Reads until the server closes its output, so a bad option wrongly accepted would leave a
    // running server and a waiting test.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    // A process ended by a signal, or one that could not be started, gives -1, which no expected
    // code matches.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace

TEST(ServerCommandLine, BadOptionsAreOneLineAndExitTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The options are checked as well as their values: 70000 is above 65535, the highest port, and
    // an unknown option is named whether it stands before or after a good one.
    const std::vector<Case> cases = {
        {"", "give exactly one of --db"},
        {"--db", "--db needs a value"},
        {"--db a --postgres b", "give exactly one of --db"},
        {"--db a --listen nowhere", "--listen wants HOST:PORT"},
        {"--db a --listen 127.0.0.1:70000", "--listen wants HOST:PORT"},
        {"--db a --threads 0", "--threads wants a whole number"},
        {"--db a --bogus", "unknown option --bogus"},
        {"--bogus --db a", "unknown option --bogus"},
        {"--db a -x", "unknown option -x"},
        {"--db a --now yesterday", "--now wants"},
        {"stray", "unexpected argument stray"},
        {"--db a --rate-player -1", "--rate-player wants a whole number"},
    };
    for (const Case& c : cases) {
        const auto [code, out] = RunToExit(c.args);
        EXPECT_EQ(code, 2) << c.args;
        // Exactly one line break: the message alone, without a usage text after it.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.args << ": " << out;
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(out.rfind("zartuga-server: ", 0), 0u) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << ": " << out;
    }
    // Asking for help is no error: it exits 0, and its text may run over many lines.
    const auto [code, out] = RunToExit("--help");
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("--postgres CONNINFO"), std::string::npos);
}

} // namespace zt::test
