#pragma once

#include "server/Api.h"
#include "server/ServerOptions.h"

#include <memory>

namespace httplib {
class Server;
}

namespace zt::server {

// The service on HTTP: routes, CORS, the body cap, the per-address limit, JSON error bodies and one log line
// per request. Nothing here serves files: no request reaches the file system.
class HttpServer {
public:
    HttpServer(Api& api, const ServerOptions& options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The port bound (the chosen one when asked for 0); -1 when binding failed.
    int Bind();
    // Serves until Stop(); false when the server could not run.
    bool Serve();
    void Stop();

private:
    void Route();

    Api& api_;
    const ServerOptions& options_;
    RateLimiter perAddress_;
    std::unique_ptr<httplib::Server> http_;
    int listener_ = -1;
};

} // namespace zt::server
