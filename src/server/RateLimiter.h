#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zt::server {

// A token bucket per key (an address, a player): `perMinute` requests a minute on average, in bursts of up to
// a quarter of that. 0 turns the limit off.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute);

    // nullopt when the request may go on; otherwise the whole seconds until it may (at least 1).
    std::optional<int> Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };

    void Prune(Clock::time_point now);

    double perSecond_;
    double capacity_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace zt::server
