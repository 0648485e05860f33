// The service under load over loopback: clients that mix listings with runs and reports for a bounded time,
// optionally killing the server with SIGKILL in the middle and starting it again on the same database. Prints
// the latencies and fails (exit 1) on any error outside the restart or on any acknowledged score the board
// lost. The database is SQLite, or PostgreSQL when ZARTUGA_TEST_POSTGRES names one
// (tests/server/with-postgres.sh).
#include "server/ReportMaker.h"
#include "server/ServerProcess.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <random>

namespace zt::test {

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Parse starts from these values and overwrites those the command line names, so a run without
// arguments is 200 clients for a minute against one server, with no kill.
struct Options {
    int clients = 200;
    double seconds = 60.0;
    double killAt = 0.0; // 0: no kill
    int servers = 1;     // more than one shares the database (PostgreSQL)
    std::string server = ZARTUGA_SCRIPTED_SERVER;
};

// Each client thread writes to one Player of LoadMain's vector, and LoadMain reads it again after
// joining the threads, so `acknowledged` needs no lock.
struct Player {
    std::string player;
    std::string secret;
    std::int64_t acknowledged = 0; // the deepest floor the server answered 200 for
};

// What every client thread tallies; merged at the end.
struct Tally {
    // One entry per answer with the wanted status, so its size is also the request count that
    // LoadMain prints; failed and resent attempts leave no entry.
    std::vector<double> latenciesMs;
    std::vector<double> reportMs; // POST /v1/reports alone, replay and synced commit included
    long errors = 0;
    // Counts attempts, not requests: a request that fails three times during the restart before it
    // is answered adds three.
    long retried = 0;
    long reports = 0;
    std::string firstError;
};

// Whether the servers may be down: set from just before a kill until the restarted server answers. `epoch`
// moves at both ends, so a request that began in the window counts as caught by the restart however late it
// failed.
struct Outage {
    // Atomic because LoadMain writes both fields while the client threads read them without a
    // lock.
    std::atomic<bool> down{false};
    std::atomic<int> epoch{0};
};

// One player's traffic. It keeps a connection to each server and draws one anew for each attempt,
// so a run issued by one server may be reported to another; that works because they share the
// database.
class Client {
public:
    // `player` and `outage` are held by reference and must outlive the client. The seed fixes the
    // sequence of random draws, not how many of them fit into the time.
    Client(std::vector<int> ports, Player& player, Outage& outage, std::uint64_t seed)
        : ports_(std::move(ports)), player_(player), outage_(outage), random_(seed) {
        for (const int port : ports_) {
            auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
            c->set_keep_alive(true);
            c->set_tcp_nodelay(true); // as browsers and libcurl do
            c->set_read_timeout(30);
            c->set_connection_timeout(2);
            http_.push_back(std::move(c));
        }
        auth_ = {{"Authorization", "Bearer " + player.player + ":" + player.secret}};
    }

    // The deadline is checked between operations, so one begun just before `until` is still
    // finished, resends included. The run can therefore outlast --seconds, which is why LoadMain
    // divides by the measured time.
    void Run(Clock::time_point until, const std::string& content, Tally& tally) {
        while (Clock::now() < until) {
            // Draws 0, 1 and 2 out of 0 to 9 report, the rest list. A report takes two requests,
            // so ten operations make about 13 requests, 6 of them for reports.
            if (std::uniform_int_distribution<int>(0, 9)(random_) < 3) {
                ReportOnce(content, tally);
            } else {
                ListOnce(tally);
            }
        }
    }

private:
    // Needs at least one port: with none, size() - 1 would wrap around. Parse keeps the number of
    // servers at 1 or more.
    httplib::Client& Any() {
        return *http_[std::uniform_int_distribution<std::size_t>(0, http_.size() - 1)(random_)];
    }

    // Sends until an answer comes; a failure the restart explains is sent again, any other failure counts.
    template <class Send> std::optional<httplib::Response> Answered(Send send, int wanted, Tally& tally) {
        for (;;) {
            // Read before sending and compared after. A request sent at epoch 0 that fails once
            // the restart is over finds `down` false both times, but the epoch at 2, and so is
            // sent again instead of counting as an error.
            const int epoch = outage_.epoch.load();
            const bool wasDown = outage_.down.load();
            const auto start = Clock::now();
            httplib::Result r = send(Any());
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const bool outage = wasDown || outage_.down.load() || epoch != outage_.epoch.load();
            // Checked before the outage, so a good answer that arrives during the restart counts
            // like any other. `ms` covers this attempt alone, not the failed ones before it.
            if (r && r->status == wanted) {
                tally.latenciesMs.push_back(ms);
                return *r;
            }
            // A wrong status in the window is resent just like a broken connection. There is no
            // limit on the attempts: the loop ends with a good answer or with a failure that began
            // after the window closed.
            if (outage) {
                ++tally.retried;
                // Without the pause the clients would spin on refused connections while the server
                // is starting.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            ++tally.errors;
            if (tally.firstError.empty()) {
                tally.firstError =
                    r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error());
            }
            return std::nullopt;
        }
    }

    void ReportOnce(const std::string& content, Tally& tally) {
        // The run has to be issued first, since the report must carry the run id and the seed that
        // the server handed to this player.
        const auto run = Answered(
            [&](httplib::Client& c) {
                return c.Post("/v1/runs", auth_, R"({"board":"ranking"})", "application/json");
            },
            200, tally);
        if (!run) {
            return;
        }
        const json issued = json::parse(run->body);
        ReportMaker r;
        r.run = issued["run"];
        r.seed = issued["seed"];
        r.content = content;
        // `replayFloor` stays at -1, so the script finds the same floor as the report claims and
        // the report is to be accepted.
        r.floor = std::uniform_int_distribution<std::int64_t>(1, 300)(random_);
        // Built once, outside the lambda, so that each resend carries the same bytes. A changed
        // body for the same run would be refused as a second use of its seed.
        const std::string body = r.Body();
        // A report whose answer was lost to the kill is sent again as it was: it counts once either way.
        const auto answer = Answered(
            [&](httplib::Client& c) { return c.Post("/v1/reports", auth_, body, "application/json"); }, 200,
            tally);
        if (answer) {
            // The last latency is the one Answered has just added, as no other thread writes to
            // this tally.
            tally.reportMs.push_back(tally.latenciesMs.back());
            ++tally.reports;
            // The board keeps a player's best, so the deepest floor is what must survive: 120
            // followed by 40 leaves 120.
            player_.acknowledged = std::max(player_.acknowledged, r.floor);
        }
    }

    void ListOnce(Tally& tally) {
        static const char* kSpans[] = {"all", "week", "day"};
        const std::string span = kSpans[std::uniform_int_distribution<int>(0, 2)(random_)];
        // One listing in four asks for the player's own neighbours, which needs the Authorization
        // header; the others read the top 100 without an account.
        if (std::uniform_int_distribution<int>(0, 3)(random_) == 0) {
            Answered(
                [&](httplib::Client& c) {
                    return c.Get("/v1/boards/ranking/" + span + "/me?around=5", auth_);
                },
                200, tally);
        } else {
            Answered([&](httplib::Client& c) { return c.Get("/v1/boards/ranking/" + span + "?limit=100"); },
                     200, tally);
        }
    }

    std::vector<int> ports_;
    std::vector<std::unique_ptr<httplib::Client>> http_;
    Player& player_;
    Outage& outage_;
    std::mt19937_64 random_;
    httplib::Headers auth_;
};

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    // Puts the value that sorting would place at `at` there without sorting the rest.
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

// Options come in pairs of name and value. An unknown name ends the parse without a result, while
// a number out of range is clamped: "--clients x" reads as 0 and becomes 1.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const std::string v = argv[i + 1];
        if (a == "--clients") {
            o.clients = std::clamp(std::atoi(v.c_str()), 1, 1000);
        } else if (a == "--seconds") {
            o.seconds = std::clamp(std::atof(v.c_str()), 1.0, 600.0);
        } else if (a == "--kill-at") {
            o.killAt = std::atof(v.c_str());
        } else if (a == "--servers") {
            o.servers = std::clamp(std::atoi(v.c_str()), 1, 4);
        } else if (a == "--server") {
            o.server = v;
        } else {
            return std::nullopt;
        }
    }
    // argc counts the program's name, so full pairs leave it odd. "--clients 50 --seconds" makes
    // it 4: the last name has no value.
    if (argc % 2 == 0) {
        return std::nullopt;
    }
    return o;
}

// Gives up after 200 tries with 50 ms between them, so after ten seconds or more.
bool WaitHealthy(int port) {
    httplib::Client c("127.0.0.1", port);
    for (int i = 0; i < 200; ++i) {
        if (const auto r = c.Get("/v1/health"); r && r->status == 200) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

// Sets up the servers and accounts, runs the clients, then checks the boards once the threads are
// joined. Returns 2 for a bad command line, 1 for a failed run and 0 for a good one.
int LoadMain(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::cerr << "usage: zartuga_server_load [--clients N] [--seconds S] [--kill-at S] [--servers N] "
                     "[--server PATH]\n";
        return 2;
    }
    TestDatabase db;
    std::vector<std::string> args = db.Options();
    // Port 0 lets the system choose a free port, so the real one is read from the process below.
    // The default 200 clients make 216 threads: one for each client's open connection and 16 to
    // spare.
    args.insert(args.end(), {"--listen", "127.0.0.1:0", "--rate-address", "0", "--rate-player", "0",
                             "--threads", std::to_string(options->clients + 16), "--connections", "64"});
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<int> ports;
    for (int i = 0; i < options->servers; ++i) {
        servers.push_back(
            std::make_unique<ServerProcess>(options->server, args, db.folder() + "/server.log"));
        ports.push_back(servers.back()->port());
    }
    httplib::Client admin("127.0.0.1", ports[0]);
    // Reports are refused unless they carry the server's own content version, so it is asked for
    // here and handed to each client.
    const std::string content = json::parse(admin.Get("/v1/health")->body)["content"];
    // Sized before the threads start and not resized after, since each Client keeps a reference to
    // its element.
    std::vector<Player> players(std::size_t(options->clients));
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Sign-ups happen before the clock starts, so they are in neither the latencies nor the
        // rate.
        const auto r =
            admin.Post("/v1/players", json{{"name", "load" + std::to_string(i)}}.dump(), "application/json");
        if (!r || r->status != 200) {
            std::cerr << "sign-up failed\n";
            return 1;
        }
        const json a = json::parse(r->body);
        players[i] = Player{a["player"], a["secret"], 0};
    }

    Outage outage;
    std::vector<Tally> tallies(players.size());
    const auto start = Clock::now();
    const auto until =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options->seconds));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // `i` is captured by value because the loop goes on changing it; the rest may be captured
        // by reference because the threads are joined before it goes out of scope.
        threads.emplace_back([&, i] {
            Client client(ports, players[i], outage, 1000 + i);
            client.Run(until, content, tallies[i]);
        });
    }
    double downSeconds = 0.0;
    if (options->killAt > 0.0) {
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(options->killAt)));
        // Set before the first Kill, so that a request the kill breaks finds the window already
        // open when it fails.
        outage.down = true;
        ++outage.epoch;
        const auto killed = Clock::now();
        for (auto& s : servers) {
            s->Kill();
        }
        // The clients and the checks below go on using the ports read at the start, so a server
        // has to come back on the port it had.
        for (auto& s : servers) {
            s->Restart();
            WaitHealthy(s->port());
        }
        downSeconds = std::chrono::duration<double>(Clock::now() - killed).count();
        ++outage.epoch;
        outage.down = false;
    }
    for (std::thread& t : threads) {
        // The tallies and the players' acknowledged floors may be read only after this.
        t.join();
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    Tally all;
    for (Tally& t : tallies) {
        all.latenciesMs.insert(all.latenciesMs.end(), t.latenciesMs.begin(), t.latenciesMs.end());
        all.reportMs.insert(all.reportMs.end(), t.reportMs.begin(), t.reportMs.end());
        all.errors += t.errors;
        all.retried += t.retried;
        all.reports += t.reports;
        if (all.firstError.empty()) {
            all.firstError = t.firstError;
        }
    }
    // Every floor the server acknowledged is on the all-time board, whichever server is asked.
    long lost = 0;
    std::size_t onBoard = 0;
    for (const Player& p : players) {
        // Takes the servers in turn: with two of them, players 0, 2 and 4 are asked of the first
        // and 1, 3 and 5 of the second.
        httplib::Client c("127.0.0.1", ports[onBoard++ % ports.size()]);
        const auto r = c.Get("/v1/boards/ranking/all/me?around=0",
                             httplib::Headers{{"Authorization", "Bearer " + p.player + ":" + p.secret}});
        // A failed request or a player without a record ends as floor 0, which counts as lost if
        // the player had any report acknowledged and is right if it had none.
        const json me = r && r->status == 200 ? json::parse(r->body) : json();
        const std::int64_t floor =
            me.is_object() && me["floor"].is_number() ? me["floor"].get<std::int64_t>() : 0;
        // A deeper floor than the acknowledged one is no loss: a report may have been stored
        // although its answer did not arrive.
        if (floor < p.acknowledged) {
            ++lost;
        }
    }
    // Every server answers with the same board.
    bool oneBoard = true;
    std::string firstBoard;
    for (const int port : ports) {
        httplib::Client c("127.0.0.1", port);
        const auto r = c.Get("/v1/boards/ranking/all?limit=100");
        const std::string board = r && r->status == 200 ? r->body : "";
        if (firstBoard.empty()) {
            firstBoard = board;
        }
        // An empty text stands for a failed request, so a server that does not answer fails the
        // check even when it is the only one.
        oneBoard = oneBoard && !board.empty() && board == firstBoard;
    }
    const std::size_t requests = all.latenciesMs.size();
    std::printf(
        "database %s, %d server(s), %d clients, %.1f s: %zu requests (%.0f/s), p50 %.2f ms, p99 %.2f ms, "
        "errors %ld, %ld acknowledged reports (a report alone: p50 %.2f ms, p99 %.2f ms), ",
        db.postgres() ? "PostgreSQL" : "SQLite", options->servers, options->clients, elapsed, requests,
        double(requests) / elapsed, Percentile(all.latenciesMs, 0.50), Percentile(all.latenciesMs, 0.99),
        all.errors, all.reports, Percentile(all.reportMs, 0.50), Percentile(all.reportMs, 0.99));
    if (options->killAt > 0.0) {
        std::printf("SIGKILL at %.1f s, back in %.2f s, %ld requests sent again, ", options->killAt,
                    downSeconds, all.retried);
    }
    std::printf("%ld acknowledged scores lost, %s\n", lost,
                oneBoard ? "one board on every server" : "THE SERVERS SHOW DIFFERENT BOARDS");
    if (!all.firstError.empty()) {
        std::printf("first error: %s\n", all.firstError.c_str());
    }
    return all.errors == 0 && lost == 0 && oneBoard ? 0 : 1;
}

} // namespace zt::test

int main(int argc, char** argv) {
    return zt::test::LoadMain(argc, argv);
}
