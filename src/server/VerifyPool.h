#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zt::server {

// The threads that replay reports, apart from the threads that answer requests: a long replay keeps one
// worker busy while listings and sign-ins go on. The queue is bounded; a full one turns reports away (503)
// rather than letting them wait without end.
class VerifyPool {
public:
    VerifyPool(std::size_t workers, std::size_t maxQueued);
    ~VerifyPool();
    VerifyPool(const VerifyPool&) = delete;
    VerifyPool& operator=(const VerifyPool&) = delete;

    // nullopt when the queue is full.
    template <class F> auto Submit(F work) -> std::optional<std::future<decltype(work())>> {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> done = task->get_future();
        if (!Enqueue([task] { (*task)(); })) {
            return std::nullopt;
        }
        return done;
    }

private:
    bool Enqueue(std::function<void()> job);
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::size_t maxQueued_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace zt::server
