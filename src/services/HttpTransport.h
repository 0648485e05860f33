#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace zt {

struct HttpRequest {
    std::string method = "GET"; // GET, POST or PUT
    std::string url;            // http or https only
    std::string body;           // JSON text; empty for none
    std::string authorization;  // the whole header value, or empty
    float timeoutSeconds = 10.0f;
};

struct HttpAnswer {
    int status = 0;               // 0: no answer at all (no network, refused connection, timeout)
    std::string body;             // capped, so a runaway server cannot fill the memory
    std::string error;            // why there was no answer, for the log
    double retryAfterSeconds = 0; // from a 429's Retry-After
};

// Moves requests over HTTP without ever blocking the caller. Answers are handed over only by Deliver(), on
// the thread that calls it: the frame loop calls it every frame, so every answer arrives between two frames
// like the other services' answers. One transport serves one world; requests go out in the order they were
// sent.
class HttpTransport {
public:
    using Done = std::function<void(const HttpAnswer&)>;

    virtual ~HttpTransport() = default;
    virtual void Send(HttpRequest request, Done done) = 0;
    // Runs the callbacks of the answers that arrived since the last call.
    virtual void Deliver() = 0;
    // Requests sent whose callbacks have not run yet.
    virtual std::size_t InFlight() const = 0;
};

// The platform's own: libcurl on a worker thread on the desktop, the Fetch API in the browser.
std::unique_ptr<HttpTransport> MakeHttpTransport();

} // namespace zt
