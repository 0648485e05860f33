#pragma once

#include "services/HttpTransport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace zt {

// libcurl on one worker thread of its own: the frame thread only queues requests and picks up answers, so
// a slow or silent server never stalls a frame. Requests run one after the other, in the order sent.
class CurlTransport final : public HttpTransport {
public:
    static constexpr std::size_t kMaxAnswerBytes = 1 << 20;

    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Send(HttpRequest request, Done done) override;
    void Deliver() override;
    std::size_t InFlight() const override;

private:
    struct Job {
        HttpRequest request;
        Done done;
        HttpAnswer answer;
    };

    void Work();
    HttpAnswer Perform(const HttpRequest& request) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queued_;   // guarded by mutex_
    std::vector<Job> done_;    // guarded by mutex_
    std::size_t inFlight_ = 0; // frame thread only
    std::atomic<bool> stopping_{false};
    bool globalReady_ = false;
    std::thread worker_; // last: started once everything above exists
};

} // namespace zt
