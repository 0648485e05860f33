/*
 * Turns the command line into ServerOptions, or into one line of error text. Options with a value
 * are looked up in a table of setters, which check their text where needed and write into the
 * result; options without a value are handled in the loop itself. Parsing stops at the first error
 * or at --help. The choice of database is checked only once the arguments are read, since either
 * option may stand anywhere among them.
 */
#include "server/ServerOptions.h"

#include "server/BoardClock.h"

#include <charconv>
#include <functional>
#include <map>

namespace zt::server {

namespace {

// The whole text must be the number: "80x", "+80" and an empty text give nullopt, and so does a
// value too big for an int. Both ends of the range are allowed.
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
    // The last colon splits host from port, because an IPv6 host holds colons itself: "[::1]:8787"
    // gives "[::1]" and "8787", and the brackets then come off.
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
    // Written only after both parts pass, so a refused text leaves the defaults untouched.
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
    using Error = std::optional<std::string>;
    // Each option that takes a value, with what it does with it (an error, or nothing when it fits).
    using Setter = std::function<Error(const std::string& name, const std::string& value)>;
    // The setters made here hold references to locals of this function, so they must not be kept
    // beyond it.
    const auto number = [](int low, int high, int& out) -> Setter {
        return [low, high, &out](const std::string& name, const std::string& value) -> Error {
            const auto n = Number(value, low, high);
            if (!n) {
                return name + " wants a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", not " + value;
            }
            out = *n;
            return std::nullopt;
        };
    };
    const auto text = [](std::string& out) -> Setter {
        return [&out](const std::string&, const std::string& value) -> Error {
            out = value;
            return std::nullopt;
        };
    };
    // The number setter writes an int while o.maxBody is a size_t, so the value goes through this
    // copy, which starts at the default and is put back after the loop.
    int maxBody = int(o.maxBody);
    // --verifiers starts at 1, so the default 0, one per core, is had by leaving the option out. A
    // repeated option overwrites the earlier value.
    const std::map<std::string, Setter, std::less<>> valued = {
        {"--db", text(o.db)},
        {"--postgres", text(o.postgres)},
        {"--listen",
         [&o](const std::string&, const std::string& v) -> Error {
             return ParseListen(v, o) ? Error() : "--listen wants HOST:PORT, not " + v;
         }},
        {"--resources", text(o.resources)},
        {"--threads", number(1, 4096, o.threads)},
        {"--verifiers", number(1, 1024, o.verifiers)},
        {"--connections", number(1, 256, o.connections)},
        {"--rate-address", number(0, 10'000'000, o.ratePerAddress)},
        {"--rate-player", number(0, 10'000'000, o.ratePerPlayer)},
        {"--cors-origin",
         [&o](const std::string&, const std::string& v) -> Error {
             // A CORS origin travels in an HTTP header, where a line break would end the field.
             if (v.empty() || v.find_first_of("\r\n") != std::string::npos) {
                 return "--cors-origin wants an origin";
             }
             o.corsOrigin = v;
             return std::nullopt;
         }},
        {"--max-body", number(1024, 64 * 1024 * 1024, maxBody)},
        {"--now",
         [&o](const std::string&, const std::string& v) -> Error {
             o.now = ParseInstant(v);
             return o.now ? Error() : "--now wants YYYY-MM-DDTHH:MM:SSZ or seconds since 1970, not " + v;
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Returns at once, so help needs no database option and later arguments are not looked
            // at; an error before it still wins.
            o.help = true;
            return o;
        }
        if (a == "--trust-proxy") {
            o.trustProxy = true;
            continue;
        }
        const auto option = valued.find(a);
        if (option == valued.end()) {
            return (a.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + a;
        }
        if (i + 1 >= args.size()) {
            return a + " needs a value";
        }
        // The next argument is taken as the value even when it begins with a dash. Advancing i
        // here also keeps the loop from reading it as an option.
        if (const Error error = option->second(a, args[++i])) {
            return *error;
        }
    }
    o.maxBody = std::size_t(maxBody);
    // True when both are empty and when both are set. An empty value, as in --db "", counts as not
    // given.
    if (o.db.empty() == o.postgres.empty()) {
        return "give exactly one of --db FILE and --postgres CONNINFO";
    }
    return o;
}

} // namespace zt::server
