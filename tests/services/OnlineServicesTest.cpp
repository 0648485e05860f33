/*
 * Drives a whole game against a real board server over local HTTP and checks what reaches the
 * board, the screen and the data folder. OnlineGame signs in while it is built; Report then sends
 * a run and waits until the client is idle, and what could not be sent stays in the pending file.
 * Files() carries that state into another OnlineGame, which plays the next start. RecordedRuns
 * supplies journals that the server can prove, so the floors of accepted runs come from
 * Floor(seed). The last tests parse answers or build the shell without a server.
 */
#include "battle/BattleManager.h"
#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"
#include "server/RecordedRun.h"
#include "services/LocalGameServices.h"
#include "services/OnlineGameServices.h"
#include "services/PendingReports.h"
#include "services/PlayerAccount.h"
#include "shell/GoogleServiceManager.h"
#include "shell/ShellFixture.h"
#include "support/BoardServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace zt::test {
namespace {

using Json = nlohmann::json;

// What a run leaves in the data folder for the next start.
struct Carried {
    // Empty when there is no such file; OnlineGame then writes none, which is how a first start
    // looks.
    std::optional<std::string> account;
    std::optional<std::string> pending;
};

// Ranking runs the game itself played and recorded (autoplay, one seed each), as the real server proves
// them: recorded once per test and handed out under a run id of the test's choosing. The floors are the
// game's: from the fewest to the most, seeds 9, 2, 1 (and 12, as far as 1) and 7.
class RecordedRuns {
public:
    explicit RecordedRuns(std::string folder) : folder_(std::move(folder)) {}

    // Records a seed at its first use by running the game executable, and answers from the map
    // after that. The reference stays good while other seeds are added, because a std::map does
    // not move its elements.
    const RecordedRun& Of(int seed) {
        auto it = runs_.find(seed);
        if (it == runs_.end()) {
            it = runs_.emplace(seed, RecordRankingRun(ZARTUGA_EXECUTABLE, folder_ + "/runs", seed)).first;
        }
        return it->second;
    }
    int Floor(int seed) { return int(Of(seed).floor); }
    // The journal as JSON text, its run id first: keys out of alphabetical order, as a journal may well have
    // them, so a test sees they reach the server as written.
    std::string Journal(const std::string& run, int seed) {
        // The plain Json type sorts its keys, so the ordered one is needed here. The recorded id
        // is skipped in the loop, or it would replace the one the test chose.
        nlohmann::ordered_json out = {{"run", run}};
        for (const auto& [key, value] : Of(seed).journal.items()) {
            if (key != "run") {
                out[key] = value;
            }
        }
        return out.dump();
    }

private:
    std::string folder_;
    std::map<int, RecordedRun> runs_;
};

// The game with the online services of the settings pointed at `url`: the real top screen signs in, the
// real client talks to the server over real HTTP. Files carried over from an earlier start are put into the
// data folder first, which is what the next start of the game finds.
class OnlineGame {
public:
    // The callback runs while the shell fixture is being built, before the services read their
    // files, so the carried files are in place in time. Each is written through a temporary stream
    // that closes at once.
    OnlineGame(const std::string& url, const Carried& carried = {})
        : s(true, 1.0f, [&](DesktopServiceSettings& d, const std::string& folder) {
              d.leaderboardUrl = url;
              d.accountPath = folder + PlayerAccount::FileName("DefaultCompany", "Zartuga");
              d.pendingPath = folder + PendingReports::FileName("DefaultCompany", "Zartuga");
              accountPath = d.accountPath;
              pendingPath = d.pendingPath;
              if (carried.account) {
                  std::ofstream(accountPath, std::ios::binary) << *carried.account;
              }
              if (carried.pending) {
                  std::ofstream(pendingPath, std::ios::binary) << *carried.pending;
              }
          }) {
        // The scene has to be registered before a test loads "Battle" by name.
        s.f.t.scenes.Register("Battle", BuildQuietBattle);
        s.OpenTop();
        // The constructor returns once the sign-in has succeeded or failed, or after the time
        // limit. It does not insist on success, because some tests start with the server down.
        Pump([&] { return SignInAnswered(); });
    }

    OnlineGameServices& online() { return *s.desktop->onlineServices(); }
    UiDriver& driver() { return s.driver(); }
    Log& log() { return s.f.t.log; }
    bool SignInAnswered() { return log().Contains("サインイン成功") || log().Contains("サインイン失敗"); }
    bool MarkShown() { return driver().IsVisible("BattleManager/NewRecord"); }
    Carried Files() const { return {ReadFile(accountPath), ReadFile(pendingPath)}; }
    // Counts what is on disk, not what the client holds in memory. A missing or unreadable file
    // counts as zero, since the parser is told not to throw.
    std::size_t PendingInFile() const {
        const Json json = Json::parse(ReadFile(pendingPath).value_or("{}"), nullptr, false);
        return json.contains("reports") ? json["reports"].size() : 0;
    }
    // Frames in real time until `done`: the answers come over a real network, from the frame loop.
    bool Pump(const std::function<bool()>& done, double seconds = 15) {
        // The condition is tried before the first frame, so one that already holds costs nothing.
        // The limit turns a lost answer into a false result instead of a test that hangs.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            driver().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Idle does not mean successful: a failed request settles too. Start the request first, or
    // this returns true at once.
    bool Settled() {
        return Pump([&] { return !online().Busy(); });
    }
    // Enters through the call the game uses for its leaderboard, and returns when the server's
    // verdict or the failure to reach it has been dealt with.
    void Report(int floor, const std::string& journal) {
        GoogleServiceManager::AndroidUpdateLeaderboard(s.world(), floor, journal);
        EXPECT_TRUE(Settled());
    }

    // Keep both paths above the fixture. Members are built in the order they are declared, and the
    // callback given to the fixture assigns to these two while it is being built.
    std::string accountPath;
    std::string pendingPath;
    ShellFixture s;
};

// A body that is not JSON gives a discarded value instead of an exception.
Json Board(BoardServer& server, const std::string& period = "all") {
    return Json::parse(server.Call("GET", "/v1/boards/ranking/" + period).body, nullptr, false);
}

class OnlineServices : public ::testing::Test {
protected:
    // The folder comes first because the other two take its path, and it is destroyed last, after
    // the server that keeps its files there.
    ScratchFolder folder;
    BoardServer server{folder.Path() + "/"};
    RecordedRuns runs{folder.Path()};
    std::string RunJournal(const std::string& run, int seed) { return runs.Journal(run, seed); }
};

TEST_F(OnlineServices, SignUpKeepsAPrivateAccountThatTheNextStartReuses) {
    ASSERT_TRUE(server.running());
    Carried carried;
    {
        OnlineGame first(server.url());
        EXPECT_TRUE(first.log().Contains("サインイン成功"));
        EXPECT_TRUE(first.log().Contains("アカウントを作成"));
        struct stat info {};
        // The account file holds the secret, so only its owner may read or write it.
        ASSERT_EQ(::stat(first.accountPath.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        carried = first.Files();
        const auto account = PlayerAccount::FromAnswer(carried.account.value_or(""));
        ASSERT_TRUE(account);
        // The secret must not turn up in any log line, wherever it was written from.
        for (const std::string& line : first.log().Lines()) {
            EXPECT_EQ(line.find(account->secret), std::string::npos) << line;
        }
    }
    {
        OnlineGame second(server.url(), carried);
        EXPECT_TRUE(second.log().Contains("サインイン成功"));
        EXPECT_FALSE(second.log().Contains("アカウントを作成"));
        // Signing in again leaves the account file exactly as it was, byte for byte.
        EXPECT_EQ(second.Files().account, carried.account);
    }

    // Another server (here the same one under another name) never gets this account's secret.
    {
        std::string other = server.url();
        other.replace(other.find("127.0.0.1"), 9, "localhost");
        OnlineGame elsewhere(other, carried);
        EXPECT_TRUE(elsewhere.log().Contains("別のサーバーのアカウント"));
        const auto fresh = PlayerAccount::FromAnswer(elsewhere.Files().account.value_or(""));
        ASSERT_TRUE(fresh);
        EXPECT_NE(fresh->player, PlayerAccount::FromAnswer(*carried.account)->player);
        EXPECT_EQ(fresh->server, other);
    }

    // Files that do not read are set aside, and a fresh account and an empty queue replace them.
    OnlineGame third(server.url(), Carried{"{\"player\": 5", "{\"reports\": [{\"floor\""});
    EXPECT_TRUE(third.log().Contains("サインイン成功"));
    EXPECT_TRUE(third.log().Contains("アカウントファイルが読めない"));
    EXPECT_TRUE(third.log().Contains("未送信の記録ファイルが読めない"));
    EXPECT_TRUE(PlayerAccount::FromAnswer(third.Files().account.value_or("")));
    EXPECT_TRUE(third.online().pending().empty());
    // One for each of the two broken files: they are renamed within the data folder, not
    // overwritten.
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(third.s.f.t.folder)) {
        const std::string name = entry.path().filename().string();
        setAside += name.find(".account.json.broken-") != std::string::npos ? 1 : 0;
        setAside += name.find(".pending-reports.json.broken-") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(setAside, 2);
}

TEST_F(OnlineServices, AReportThatFindsNoServerIsKeptAndSentAtTheNextStart) {
    // Down after the sign-in, or already down at start (no account yet either).
    for (const bool signedInFirst : {true, false}) {
        SCOPED_TRACE(signedInFirst);
        ASSERT_TRUE(server.Start());
        const std::string run = signedInFirst ? "kept-after-sign-in" : "kept-before-sign-up";
        Carried carried;
        {
            // Stopped before the game is built, so the sign-in fails and the report has to wait
            // without any account to send it under.
            if (!signedInFirst) {
                server.Stop();
            }
            OnlineGame first(server.url());
            EXPECT_EQ(first.online().signedIn(), signedInFirst);
            server.Stop();
            first.driver().LoadScene("Battle");
            first.Report(runs.Floor(9), RunJournal(run, 9));
            // The mark depends on the server's answer, so a report that is merely waiting shows
            // none.
            EXPECT_FALSE(first.MarkShown());
            EXPECT_EQ(first.PendingInFile(), 1u);
            carried = first.Files();
            const std::string& kept = carried.pending.value();
            // Sorted keys would put "choices" before "run"; this order shows that the journal was
            // stored as it was written.
            EXPECT_LT(kept.find("\"run\""), kept.find("\"choices\"")) << kept;
        }
        ASSERT_TRUE(server.Start());
        OnlineGame next(server.url(), carried);
        ASSERT_TRUE(next.Settled());
        EXPECT_EQ(next.PendingInFile(), 0u);
        const Json board = Board(server);
        // Searches the whole board, because both passes use the same server and the second pass
        // may find other rows there.
        const bool listed = std::any_of(board["records"].begin(), board["records"].end(), [&](const Json& r) {
            return r["name"] == "テスト勇者" && r["floor"] == runs.Floor(9);
        });
        EXPECT_TRUE(listed) << board.dump();
    }
}

// The server comes back at the address the game was given and still knows the account, so the game
// that was running through the outage can go on without a new sign-in.
TEST_F(OnlineServices, AfterAFailureTheNextSuccessSendsWhatWaitedOldestFirst) {
    OnlineGame game(server.url());
    server.Stop();
    game.Report(runs.Floor(9), RunJournal("waited", 9));
    EXPECT_EQ(game.PendingInFile(), 1u);
    ASSERT_TRUE(server.Start());
    game.driver().LoadScene("Battle");
    // Sending this report succeeds, and that success is what makes the client send the waiting one
    // too, without a timer or a restart.
    game.Report(runs.Floor(1), RunJournal("new", 1));
    EXPECT_EQ(game.PendingInFile(), 0u);
    EXPECT_TRUE(game.MarkShown());
    const Json board = Board(server);
    ASSERT_EQ(board["records"].size(), 1u);
    // Best only: the lower floor counted first, then the higher one beat it.
    EXPECT_EQ(board["records"][0]["floor"], runs.Floor(1));
}

// With F for kFirstRetrySeconds: the retry after F fails as the server is still down. The server
// then returns, but F + 1 seconds later the report is still waiting, so the second wait is longer
// than the first. After another F, about 2F + 1 in all, it has been sent, which fits a wait that
// doubles.
TEST_F(OnlineServices, AGameLeftRunningTriesAgainLessAndLessOften) {
    OnlineGame game(server.url());
    server.Stop();
    game.Report(runs.Floor(9), RunJournal("left-running", 9));
    game.driver().Wait(OnlineGameServices::kFirstRetrySeconds + 1); // still away: the next wait is longer
    ASSERT_TRUE(game.Settled());
    EXPECT_EQ(game.PendingInFile(), 1u);
    ASSERT_TRUE(server.Start());
    game.driver().Wait(OnlineGameServices::kFirstRetrySeconds + 1);
    ASSERT_TRUE(game.Settled());
    EXPECT_EQ(game.PendingInFile(), 1u);
    game.driver().Wait(OnlineGameServices::kFirstRetrySeconds);
    ASSERT_TRUE(game.Settled());
    EXPECT_EQ(game.PendingInFile(), 0u);
    EXPECT_EQ(Board(server)["records"][0]["floor"], runs.Floor(9));
}

TEST_F(OnlineServices, TheServicesAnswerDecidesTheMarkAndTheQueue) {
    // Either the run is replayed and accepted, or it is refused with the reason in the log. The
    // second case claims one floor more than its journal reaches; the third has nothing to replay.
    struct Case {
        const char* what;
        int floor;
        std::string journal;
        bool accepted;
        const char* logged; // in the log afterwards
    };
    const Case cases[] = {
        {"replayed", runs.Floor(2), RunJournal("good", 2), true, "記録送信成功"},
        {"short of the floor", runs.Floor(9) + 1, RunJournal("short", 9), false, "floor-not-reached"},
        {"no journal", 31, "", false, "malformed"},
    };
    OnlineGame game(server.url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, so a mark shown for an earlier report cannot be taken for
        // this one's.
        game.driver().LoadScene("Battle");
        game.Report(c.floor, c.journal);
        EXPECT_EQ(game.MarkShown(), c.accepted);
        EXPECT_EQ(game.PendingInFile(), 0u); // sent or refused for good: never sent again
        // The log runs on through all the cases, but each expects a different text, so an earlier
        // line cannot satisfy a later case.
        EXPECT_TRUE(game.log().Contains(c.logged));
    }
    // The refused reports have not displaced the accepted one.
    EXPECT_EQ(Board(server)["records"][0]["floor"], runs.Floor(2));
}

// Players ahead of ours, 挑戦者0 onwards: each reports the run the game recorded from its seed (equal floors
// rank in the order they were reported).
void SeedRivals(BoardServer& server, RecordedRuns& runs, const std::vector<int>& seeds) {
    // Each rival signs up over HTTP and reports with the id and secret from the answer. Seeds may
    // repeat: the recording is made once, and the index in the run id tells the reports apart.
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const int seed = seeds[i];
        const Json answer = Json::parse(
            server.Call("POST", "/v1/players", Json{{"name", "挑戦者" + std::to_string(i)}}.dump()).body);
        const std::string auth =
            "Bearer " + answer["player"].get<std::string>() + ":" + answer["secret"].get<std::string>();
        const Json report = {{"board", "ranking"},
                             {"floor", runs.Floor(seed)},
                             {"journal", Json::parse(runs.Journal("rival" + std::to_string(i), seed))}};
        ASSERT_EQ(server.Call("POST", "/v1/reports", report.dump(), auth).status, 200);
    }
}

TEST_F(OnlineServices, TheBoardScreenShowsTabsTheRankAndKeepsTheOwnRowInView) {
    // 110 equal runs of the deepest seed fill more than the 100 rows the list shows. The player's
    // run is the shallowest, so it ranks 111th, outside the list.
    SeedRivals(server, runs, std::vector<int>(110, 7));
    OnlineGame game(server.url());
    game.Report(runs.Floor(9), RunJournal("mine", 9));
    UiDriver& d = game.driver();
    GoogleServiceManager::AndroidShowLeaderboardUI(game.s.world());
    d.Frame();
    const std::string box = "PlatformOverlay/Leaderboard/Box/";
    // One frame after opening, the answer is not in yet, so the loading text must show.
    EXPECT_EQ(d.TextOf(box + "Status"), "ランキングを読み込んでいます…");
    EXPECT_EQ(d.TextOf(box + "Taball/Text"), "全期間");
    EXPECT_EQ(d.TextOf(box + "Tabweek/Text"), "今週");
    EXPECT_EQ(d.TextOf(box + "Tabday/Text"), "今日");
    for (const char* tab : {"Taball", "Tabday"}) {
        SCOPED_TRACE(tab);
        d.Click(box + tab);
        // The rank line stays empty until the answer arrives, which makes it the sign to wait for.
        ASSERT_TRUE(game.Pump([&] { return !d.TextOf(box + "RankLine").empty(); }));
        EXPECT_EQ(d.TextOf(box + "RankLine"), "111人中 111位");
        EXPECT_FALSE(d.IsVisible(box + "Status"));
        EXPECT_EQ(d.TextOf(box + "List/Content/Row0/Floor"), std::to_string(runs.Floor(7)) + "F");
        EXPECT_EQ(d.TextOf(box + "List/Content/Row0/Name"), "挑戦者0");
        EXPECT_EQ(d.TextOf(box + "List/Content/Row99/Rank"), "100");
        // Below the top 100 the player's own row follows the list, marked and scrolled into view.
        const std::string own = box + "List/Content/Row100/";
        EXPECT_EQ(d.TextOf(own + "Name"), "テスト勇者（あなた）");
        EXPECT_EQ(d.TextOf(own + "Rank"), "111");
        EXPECT_EQ(d.TextOf(own + "Floor"), std::to_string(runs.Floor(9)) + "F");
        // The row must lie wholly within the list: its lower edge not below the view's, and its
        // top not above.
        const Rect view = d.Require(box + "List").CanvasBounds();
        const Rect row = d.Require(box + "List/Content/Row100").CanvasBounds();
        EXPECT_GE(row.y, view.y);
        EXPECT_LE(row.Top(), view.Top());
        EXPECT_NO_THROW(d.Click(box + "List/Content/Row100")); // shown, not under anything
    }
    // A thumb moves the list back up to the top rows.
    GameObject& own = d.Require(box + "List/Content/Row100");
    // Dragging down by 600 brings the earlier rows into view and carries the own row down with
    // them. More than 300 of movement is enough to show that the list followed.
    const float before = own.CanvasBounds().y;
    d.Drag(own, UiDriver::CenterOf(own) - Vec2{0, 600});
    EXPECT_LT(own.CanvasBounds().y, before - 300);
    game.s.world().Find("Leaderboard")->SendMessage("Back"); // Escape
    d.Frame();
    EXPECT_EQ(d.Find("PlatformOverlay/Leaderboard"), nullptr);
}

TEST_F(OnlineServices, TheOwnRowWithinTheTopIsMarkedWhereItStands) {
    // From the top the floors go 7, then 1 and 12 level, then 2. The player ties with 挑戦者1 but
    // reported later, so the order is 挑戦者0, 挑戦者1, the player, 挑戦者2: third of four, in Row2.
    SeedRivals(server, runs, {7, 1, 2});
    // The tie is what this test is about, so it stops here if the recorded runs ever stop being
    // equal.
    ASSERT_EQ(runs.Floor(12), runs.Floor(1));
    OnlineGame game(server.url());
    game.Report(runs.Floor(12), RunJournal("mine", 12)); // ties with the second rival, who was first
    GoogleServiceManager::AndroidShowLeaderboardUI(game.s.world());
    UiDriver& d = game.driver();
    const std::string list = "PlatformOverlay/Leaderboard/Box/List/Content/";
    ASSERT_TRUE(game.Pump([&] { return d.Find(list + "Row0") != nullptr; }));
    EXPECT_EQ(d.TextOf("PlatformOverlay/Leaderboard/Box/RankLine"), "4人中 3位");
    EXPECT_EQ(d.TextOf(list + "Row2/Name"), "テスト勇者（あなた）");
    EXPECT_EQ(d.TextOf(list + "Row1/Name"), "挑戦者1");
    // The own row is marked by colour as well as by the words added to the name.
    EXPECT_NE(d.ColorOf(list + "Row2"), d.ColorOf(list + "Row1"));
    // Four players fill Row0 to Row3. A fifth row would mean the player had been added again below
    // the list.
    EXPECT_EQ(d.Find(list + "Row4"), nullptr);
}

TEST_F(OnlineServices, TheBoardScreenSaysWhenTheServerCannotBeReachedAndTriesAgain) {
    OnlineGame game(server.url());
    server.Stop();
    UiDriver& d = game.driver();
    const std::string box = "PlatformOverlay/Leaderboard/Box/";
    GoogleServiceManager::AndroidShowLeaderboardUI(game.s.world());
    ASSERT_TRUE(game.Pump([&] { return d.IsVisible(box + "RetryButton"); }));
    EXPECT_EQ(d.TextOf(box + "Status"),
              "サーバーにつながりませんでした。\n通信できる場所で、もう一度お試しください。");
    EXPECT_EQ(d.TextOf(box + "RankLine"), "");
    ASSERT_TRUE(server.Start());
    d.Click(box + "RetryButton");
    // The button goes at once, before any answer, so a second tap cannot start another request.
    EXPECT_FALSE(d.IsVisible(box + "RetryButton"));
    ASSERT_TRUE(game.Pump([&] { return !d.TextOf(box + "RankLine").empty(); }));
    EXPECT_EQ(d.TextOf(box + "RankLine"), "0人が参加中・あなたの記録はまだありません");
    EXPECT_EQ(d.TextOf(box + "Status"), "まだ記録がありません。\nランキングダンジョンで最初の記録を作ろう。");
}

TEST_F(OnlineServices, ANewNameReachesTheBoard) {
    OnlineGame game(server.url());
    // Reported under the old name first, so there is a row for the new name to appear on.
    game.Report(runs.Floor(9), RunJournal("named", 9));
    bool renamed = false;
    // The outer spaces and the control character are dropped. The hex escape ends before 名, which
    // is not a hex digit, so it yields a single byte.
    game.s.platform.gameServices->SetPlayerName(" 新しい\x01名前 ", [&](bool ok) { renamed = ok; });
    ASSERT_TRUE(game.Settled());
    EXPECT_TRUE(renamed);
    EXPECT_EQ(game.online().playerName(), "新しい名前");
    // The row already on the board shows the new name without another report.
    EXPECT_EQ(Board(server)["records"][0]["name"], "新しい名前");
}

// What a server sends is outside input: anything that is not a listing is none, and names are cleaned here
// too.
TEST(BoardAnswers, AreCheckedFieldByField) {
    // A wrong type in a required field, or a row without its floor, makes the whole answer no
    // listing. An "offline" that is not a boolean is milder: it reads as false and the row stays.
    struct Case {
        const char* body;
        bool listing;
    };
    const Case cases[] = {
        {"", false},
        {"<html>busy</html>", false},
        {R"([])", false},
        {R"({"records": []})", false},
        {R"({"players": "3", "records": []})", false},
        {R"({"players": 3, "records": {}})", false},
        {R"({"players": 3, "records": [{"rank": 1, "name": "a"}]})", false},
        {R"({"players": 3, "records": [{"rank": 1, "name": 5, "floor": 2}]})", false},
        {R"({"players": 0, "records": []})", true},
        {R"({"players": 1, "records": [{"rank": 1, "name": "a\u0007b", "floor": 2, "offline": "yes"}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto listing = ParseBoardListing(c.body, 100);
        ASSERT_EQ(listing.has_value(), c.listing);
        if (listing && !listing->records.empty()) {
            EXPECT_EQ(listing->records[0].name, "ab");
            EXPECT_FALSE(listing->records[0].offline);
        }
    }
    // A server that sends more than was asked for is cut to the limit: 150 rows come in and 100
    // are kept, and the listing still counts.
    Json many = {{"players", 500}, {"records", Json::array()}};
    for (int i = 1; i <= 150; ++i) {
        many["records"].push_back({{"rank", i}, {"name", "p"}, {"floor", 200 - i}});
    }
    EXPECT_EQ(ParseBoardListing(many.dump(), 100)->records.size(), 100u);

    // The rank has to be present. A null rank is a proper answer, a player with no record yet,
    // while a missing one or one given as a string is not.
    EXPECT_FALSE(ParsePlayerStanding(R"({"players": 2})"));
    EXPECT_FALSE(ParsePlayerStanding(R"({"players": 2, "rank": "1"})"));
    EXPECT_EQ(ParsePlayerStanding(R"({"players": 2, "rank": null})")->rank, std::nullopt);
    EXPECT_EQ(ParsePlayerStanding(R"({"players": 2, "rank": 1, "floor": 9})")->floor, 9);
    EXPECT_EQ(RefusalReason(R"({"refused": "floor-not-reached"})"), "floor-not-reached");
    // The space and the line break are taken out, so a reason cannot break up the log line it is
    // written to.
    EXPECT_EQ(RefusalReason(R"({"refused": "a b\nc"})"), "abc");
    EXPECT_EQ(RefusalReason("not json"), "");
}

// With no address set there is no online client, and the game's services pointer leads straight to
// the local board.
TEST(OnlineServicesUnset, WithoutAnAddressTheLocalBoardServes) {
    ShellFixture s;
    EXPECT_EQ(s.desktop->onlineServices(), nullptr);
    EXPECT_EQ(s.platform.gameServices, &s.desktop->gameServices());
}

TEST(OnlineServicesUnset, APublicBoardNeverGetsTheLoginName) {
    // With the configured name empty, the online side must use a neutral word. The local board,
    // which stays on this machine, may still use whatever LocalPlayerName falls back to. No
    // sign-in is needed to see this, so nothing has to answer at the address.
    ShellFixture s(true, 1.0f, [](DesktopServiceSettings& d, const std::string& folder) {
        d.playerName.clear();
        d.leaderboardUrl = "http://127.0.0.1:9";
        d.accountPath = folder + "account.json";
        d.pendingPath = folder + "pending.json";
    });
    EXPECT_EQ(s.desktop->onlineServices()->PlayerName(), "プレイヤー");
    EXPECT_EQ(s.desktop->gameServices().PlayerName(), LocalPlayerName(""));
}

} // namespace
} // namespace zt::test
