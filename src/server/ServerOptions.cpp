#include "server/ServerOptions.h"

#include "server/BoardClock.h"

#include <charconv>

namespace zt::server {

namespace {

std::optional<int> Number(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// "HOST:PORT"; an IPv6 host in brackets ("[::1]:8787").
bool ParseListen(const std::string& text, ServerOptions& options) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    const auto port = Number(text.substr(colon + 1), 0, 65535);
    if (!port || host.empty()) {
        return false;
    }
    options.host = host;
    options.port = *port;
    return true;
}

} // namespace

const char* ServerUsage() {
    return "usage: zartuga-server (--db FILE | --postgres CONNINFO) [options]\n"
           "\n"
           "The Zartuga leaderboard service: sign-in, seeds for ranked runs, reports proven by replay, "
           "boards.\n"
           "\n"
           "  --db FILE             keep everything in this SQLite file (created when missing)\n"
           "  --postgres CONNINFO   use PostgreSQL instead (libpq connection string), shared by any number "
           "of\n"
           "                        server processes\n"
           "  --listen HOST:PORT    where to listen (default 127.0.0.1:8787; port 0 picks a free one)\n"
           "  --resources DIR       the folder holding the content tables (CSV/...)\n"
           "  --threads N           connections served at once (default 256)\n"
           "  --verifiers N         replay workers (default: one per core)\n"
           "  --connections N       database connections (default 32)\n"
           "  --rate-address N      requests per minute from one address (default 1200; 0: no limit)\n"
           "  --rate-player N       requests per minute for one player (default 240; 0: no limit)\n"
           "  --trust-proxy         take the client's address from X-Forwarded-For (behind a reverse proxy)\n"
           "  --cors-origin ORIGIN  the origin browsers may call from (default *)\n"
           "  --max-body BYTES      largest request body (default 262144)\n"
           "  --now INSTANT         a fixed time (YYYY-MM-DDTHH:MM:SSZ or seconds since 1970), for tests\n"
           "  --help                this text\n";
}

std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (a == "--trust-proxy") {
            o.trustProxy = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            return "unexpected argument " + a;
        }
        if (i + 1 >= args.size()) {
            return a + " needs a value";
        }
        const std::string& v = args[++i];
        auto number = [&](int low, int high, int& out) -> std::optional<std::string> {
            const auto n = Number(v, low, high);
            if (!n) {
                return a + " wants a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", not " + v;
            }
            out = *n;
            return std::nullopt;
        };
        std::optional<std::string> error;
        if (a == "--db") {
            o.db = v;
        } else if (a == "--postgres") {
            o.postgres = v;
        } else if (a == "--listen") {
            if (!ParseListen(v, o)) {
                error = "--listen wants HOST:PORT, not " + v;
            }
        } else if (a == "--resources") {
            o.resources = v;
        } else if (a == "--threads") {
            error = number(1, 4096, o.threads);
        } else if (a == "--verifiers") {
            error = number(1, 1024, o.verifiers);
        } else if (a == "--connections") {
            error = number(1, 256, o.connections);
        } else if (a == "--rate-address") {
            error = number(0, 10'000'000, o.ratePerAddress);
        } else if (a == "--rate-player") {
            error = number(0, 10'000'000, o.ratePerPlayer);
        } else if (a == "--cors-origin") {
            if (v.empty() || v.find_first_of("\r\n") != std::string::npos) {
                error = "--cors-origin wants an origin";
            }
            o.corsOrigin = v;
        } else if (a == "--max-body") {
            int bytes = 0;
            error = number(1024, 64 * 1024 * 1024, bytes);
            o.maxBody = std::size_t(bytes);
        } else if (a == "--now") {
            o.now = ParseInstant(v);
            if (!o.now) {
                error = "--now wants YYYY-MM-DDTHH:MM:SSZ or seconds since 1970, not " + v;
            }
        } else {
            error = "unknown option " + a;
        }
        if (error) {
            return *error;
        }
    }
    if (o.db.empty() == o.postgres.empty()) {
        return "give exactly one of --db FILE and --postgres CONNINFO";
    }
    return o;
}

} // namespace zt::server
