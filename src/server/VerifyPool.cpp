/*
 * Runs queued jobs on a fixed set of threads, oldest first, and turns new ones away when the queue
 * is full or the pool is stopping.
 */
#include "server/VerifyPool.h"

namespace zt::server {

VerifyPool::VerifyPool(std::size_t workers, std::size_t maxQueued) : maxQueued_(maxQueued) {
    for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

VerifyPool::~VerifyPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

bool VerifyPool::Enqueue(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        // Jobs already running do not count towards the limit.
        if (stopping_ || queue_.size() >= maxQueued_) {
            return false;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void VerifyPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Reached with an empty queue only when stopping, so jobs queued before the destructor
            // still run.
            if (queue_.empty()) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Run without the lock, so others can queue and work meanwhile.
        job();
    }
}

} // namespace zt::server
