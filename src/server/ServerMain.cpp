/*
 * Runs the server process from command line to exit code. Options are parsed first, signals are
 * blocked next, and then the parts are built in order of need: tables, storage, verifier, workers,
 * API, HTTP. Serve runs on the main thread, while a separate thread waits for SIGINT or SIGTERM
 * and stops the server. Leaving the try block destroys the parts in reverse order, so each
 * outlives those built on it.
 */
#include "server/ServerMain.h"

#include "server/Api.h"
#include "server/ContentTables.h"
#include "server/HttpServer.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace zt::server {

namespace {

std::unique_ptr<Storage> OpenStorage(const ServerOptions& o) {
    // ParseServerOptions lets exactly one of the two through, so there is no third case.
    if (!o.postgres.empty()) {
        return OpenPostgresStorage(o.postgres, std::size_t(o.connections));
    }
    return OpenSqliteStorage(o.db, std::size_t(o.connections));
}

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    return signals;
}

// SIGINT and SIGTERM are taken by a thread of their own, which stops the server; every other thread blocks
// them (they are blocked before the first thread starts, and threads inherit the mask).
class StopOnSignal {
public:
    explicit StopOnSignal(HttpServer& server) : signals_(StopSignals()) {
        thread_ = std::thread([this, &server] {
            int signal = 0;
            sigwait(&signals_, &signal);
            if (signal != SIGUSR1) {
                server.Stop();
            }
        });
    }
    // SIGUSR1 only wakes the waiting thread. Without it, join would wait forever when no stop
    // signal came, as when Bind fails.
    ~StopOnSignal() {
        pthread_kill(thread_.native_handle(), SIGUSR1);
        thread_.join();
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    sigset_t signals_;
    std::thread thread_;
};

} // namespace

int RunServer(int argc, char** argv, const ReplayerFactory& makeReplayer) {
    const auto parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "zartuga-server: " << *error << " (see --help)\n";
        return 2;
    }
    const ServerOptions& options = std::get<ServerOptions>(parsed);
    if (options.help) {
        std::cout << ServerUsage();
        return 0;
    }
    // A write to a connection the client has closed then returns an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t stopSignals = StopSignals();
    // Must come before anything that may start a thread. A SIGTERM arriving from here on stays
    // pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        const ContentTables tables(options.resources.empty() ? std::string(ZARTUGA_SOURCE_DIR) + "/assets"
                                                             : options.resources);
        const std::unique_ptr<Storage> storage = OpenStorage(options);
        const ReportVerifier verifier(tables, makeReplayer(tables));
        // hardware_concurrency may return 0 when the count is unknown, hence the least value of 1.
        const std::size_t workers = options.verifiers > 0 ? std::size_t(options.verifiers)
                                                          : std::max(1u, std::thread::hardware_concurrency());
        VerifyPool pool(workers, workers * 64);
        const BoardClock clock = options.now ? BoardClock(*options.now) : BoardClock();
        RateLimiter perPlayer(options.ratePerPlayer);
        Api api(*storage, verifier, pool, clock, perPlayer, verifier.contentVersion());
        HttpServer http(api, options);
        // Declared after http so that it is destroyed first: its thread holds a reference to http.
        StopOnSignal stopper(http);
        const int port = http.Bind();
        if (port < 0) {
            std::cerr << "zartuga-server: cannot listen on " << options.host << ":" << options.port << "\n";
            return 1;
        }
        // Prints the port Bind returned, which tells the real one when 0 was asked for; endl
        // flushes the line at once, even into a pipe.
        std::cout << "zartuga-server: listening on " << options.host << ":" << port << " (content "
                  << verifier.contentVersion() << ")" << std::endl;
        return http.Serve() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "zartuga-server: " << e.what() << "\n";
        return 1;
    }
}

} // namespace zt::server
