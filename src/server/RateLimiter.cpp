#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace zt::server {

namespace {

// Buckets of keys gone quiet are dropped once the table holds this many, so a flood of new addresses cannot
// grow it without end.
constexpr std::size_t kPruneAt = 100'000;

} // namespace

RateLimiter::RateLimiter(int perMinute)
    : perSecond_(std::max(perMinute, 0) / 60.0), capacity_(std::max(1.0, std::max(perMinute, 0) / 4.0)) {}

std::optional<int> RateLimiter::Take(const std::string& key, Clock::time_point now) {
    if (perSecond_ <= 0.0) {
        return std::nullopt;
    }
    const std::lock_guard lock(mutex_);
    if (buckets_.size() >= kPruneAt) {
        Prune(now);
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{capacity_, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double elapsed = std::chrono::duration<double>(now - b.last).count();
        b.tokens = std::min(capacity_, b.tokens + std::max(elapsed, 0.0) * perSecond_);
        b.last = now;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return std::nullopt;
    }
    return std::max(1, int(std::ceil((1.0 - b.tokens) / perSecond_)));
}

void RateLimiter::Prune(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double idle = std::chrono::duration<double>(now - entry.second.last).count();
        return entry.second.tokens + idle * perSecond_ >= capacity_;
    });
}

} // namespace zt::server
