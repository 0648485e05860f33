/*
 * Turns HTTP requests into calls on the Api and its replies into JSON. The pre-routing handler
 * notes the start time, answers OPTIONS and charges the sender's rate limit; then a handler set up
 * in Route builds an ApiRequest, calls the Api and passes the Reply to Send. Error statuses
 * without a body, and exceptions, get a JSON refusal, and the logger runs at the end. Bind must
 * come before Serve, which blocks until Stop.
 */
#include "server/HttpServer.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <httplib.h>
#include <mutex>

namespace zt::server {

namespace {

using Clock = std::chrono::steady_clock;

// Set by the pre-routing handler and read by LogLine; the library handles a request on one thread,
// so no lock is needed.
thread_local Clock::time_point tRequestStart;

constexpr int kBacklog = 4096;

const char* ReasonFor(int status) {
    switch (status) {
    case 400:
        return "malformed";
    case 401:
        return "unauthorized";
    case 404:
        return "not-found";
    case 405:
        return "method-not-allowed";
    case 413:
        return "too-large";
    case 414:
        return "too-large";
    case 429:
        return "too-many-requests";
    case 503:
        return "busy";
    default:
        return "internal";
    }
}

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    if (reply.retryAfter > 0) {
        res.set_header("Retry-After", std::to_string(reply.retryAfter));
    }
    res.set_content(reply.body.dump(), "application/json");
}

ApiRequest RequestOf(const httplib::Request& req) {
    ApiRequest r;
    r.body = req.body;
    r.authorization = req.get_header_value("Authorization");
    // matches[0] is the whole path, so more than two entries mean that the route captured a board
    // and a span: /v1/boards/ranking/week gives ranking and week.
    if (req.matches.size() > 2) {
        r.board = req.matches[1];
        r.span = req.matches[2];
    }
    // An absent parameter stays nullopt, so the Api can tell it from one given with an empty
    // value.
    const auto param = [&](const char* name) -> std::optional<std::string> {
        if (!req.has_param(name)) {
            return std::nullopt;
        }
        return req.get_param_value(name);
    };
    r.limit = param("limit");
    r.offset = param("offset");
    r.around = param("around");
    return r;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return text;
}

// What a client sent, made safe for one log line: at most 200 bytes, control characters and blanks shown as
// '?', so no request can forge or split lines of the log.
std::string Loggable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return out;
}

// Only the path is logged: no query, no header, no body, so no secret reaches the log.
void LogLine(const httplib::Request& req, const httplib::Response& res) {
    static std::mutex mutex;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - tRequestStart).count();
    const std::string line = UtcNow() + " " + req.remote_addr + " " + Loggable(req.method) + " " +
                             Loggable(req.path) + " " + std::to_string(res.status);
    const std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s %.2fms\n", line.c_str(), ms);
}

} // namespace

HttpServer::HttpServer(Api& api, const ServerOptions& options)
    : api_(api), options_(options), perAddress_(options.ratePerAddress),
      http_(std::make_unique<httplib::Server>()) {
    // Copied so that the factory holds its own value: the library calls it later, when it starts
    // to serve, and takes ownership of the pool.
    const std::size_t threads = std::size_t(options.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // The library listens with a backlog of 5, which a burst of new connections overflows (the kernel then
    // drops them and the clients see resets); the listening socket is noted here and given a real backlog
    // once bound.
    http_->set_socket_options([this](socket_t sock) {
        // This callback replaces the library's own socket options, so address reuse has to be set
        // here; without it a restart can fail to bind while old connections linger.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listener_ = sock;
    });
    // An answer goes out in more than one write; with Nagle's algorithm on, the second waits for the client's
    // delayed acknowledgement of the first (some 40 ms).
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(options.maxBody);
    http_->set_keep_alive_max_count(1000);
    http_->set_keep_alive_timeout(5);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    http_->set_default_headers({{"Access-Control-Allow-Origin", options.corsOrigin},
                                {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
                                {"Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS"},
                                {"Access-Control-Max-Age", "86400"},
                                {"Cache-Control", "no-store"}});
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        tRequestStart = Clock::now();
        // A preflight is answered before the limiter is reached, so it costs the address no token.
        if (req.method == "OPTIONS") {
            res.status = 204;
            return httplib::Server::HandlerResponse::Handled;
        }
        std::string address = req.remote_addr;
        // A proxy appends the address it saw to the header it received, so the text after the last
        // comma is taken: "a, b" gives b, and a lone "a" gives a because there is no comma. The
        // cut to 64 bytes bounds the key the limiter stores.
        if (options_.trustProxy && req.has_header("X-Forwarded-For")) {
            const std::string hops = req.get_header_value("X-Forwarded-For");
            const std::size_t comma = hops.rfind(',');
            address = hops.substr(comma == std::string::npos ? 0 : comma + 1);
            address.erase(0, address.find_first_not_of(' '));
            address = address.substr(0, 64);
        }
        if (const auto wait = perAddress_.Take("address:" + address)) {
            Reply busy = Refusal(429, "too-many-requests");
            busy.retryAfter = *wait;
            Send(res, busy);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A body already present, such as one written by Send, keeps its own reason; an empty
            // one is what the library leaves when it refuses a request itself, for example for an
            // unknown path.
            if (res.body.empty()) {
                res.set_content(Refusal(res.status, ReasonFor(res.status)).body.dump(), "application/json");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    // The exception's text goes to the log alone; the client sees just the generic reason.
    http_->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            std::fprintf(stderr, "%s error in %s %s: %s\n", UtcNow().c_str(), Loggable(req.method).c_str(),
                         Loggable(req.path).c_str(), what.c_str());
            Send(res, Refusal(500, "internal"));
        });
    http_->set_logger(LogLine);
    Route();
}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// declares it by name only.
HttpServer::~HttpServer() = default;

void HttpServer::Route() {
    using Req = const httplib::Request&;
    using Res = httplib::Response&;
    const auto on = [this](Reply (Api::*handler)(const ApiRequest&)) {
        return [this, handler](Req req, Res res) { Send(res, (api_.*handler)(RequestOf(req))); };
    };
    http_->Get("/v1/health", [this](Req, Res res) { Send(res, api_.Health()); });
    http_->Post("/v1/players", on(&Api::SignUp));
    http_->Put("/v1/players/me", on(&Api::Rename));
    http_->Post("/v1/runs", on(&Api::StartRun));
    http_->Post("/v1/reports", on(&Api::Report));
    // The pattern must match the whole path, so this route does not swallow the /me one below. The
    // group around the single word ranking is there to fill matches[1], as in the daily routes.
    http_->Get(R"(/v1/boards/(ranking)/(all|week|day))", on(&Api::Board));
    http_->Get(R"(/v1/boards/(ranking)/(all|week|day)/me)", on(&Api::Standing));
    http_->Get(R"(/v1/boards/(daily)/(\d{4}-\d{2}-\d{2}))", on(&Api::Board));
    http_->Get(R"(/v1/boards/(daily)/(\d{4}-\d{2}-\d{2})/me)", on(&Api::Standing));
}

int HttpServer::Bind() {
    const int port = options_.port == 0
                         ? http_->bind_to_any_port(options_.host)
                         : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    // Calling listen again on a socket that already listens just changes its backlog. listener_ is
    // -1 until the socket callback has run.
    if (port > 0 && listener_ >= 0) {
        ::listen(listener_, kBacklog);
    }
    return port;
}

bool HttpServer::Serve() {
    return http_->listen_after_bind();
}

void HttpServer::Stop() {
    http_->stop();
}

} // namespace zt::server
