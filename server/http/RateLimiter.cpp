/*
 * Keeps one token bucket per address and refills it from the time passed since its last request,
 * so no timer is needed. The map is bounded: a new address that finds it full makes forgetIdle()
 * clear room first.
 */
#include "server/http/RateLimiter.h"

#include <algorithm>

namespace server {

RateLimiter::RateLimiter(double perSecond, double burst)
    : perSecond_(perSecond), burst_(std::max(burst, 1.0)) {}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (perSecond_ <= 0) return true;
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(address);
    if (it == buckets_.end()) {
        if (buckets_.size() >= kMaxAddresses) forgetIdle(now);
        it = buckets_.emplace(address, Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    const double elapsed = std::chrono::duration<double>(now - b.last).count();
    // At 2 per second and a burst of 5, 1 token left 1.5 s ago becomes 4. Time running backwards
    // adds nothing.
    b.tokens = std::min(burst_, b.tokens + std::max(elapsed, 0.0) * perSecond_);
    b.last = now;
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

// A bucket that has filled up again says nothing more than a new one would.
void RateLimiter::forgetIdle(Clock::time_point now) {
    const double refill = burst_ / perSecond_;
    std::erase_if(buckets_, [&](const auto& entry) {
        return std::chrono::duration<double>(now - entry.second.last).count() >= refill;
    });
    if (buckets_.size() >= kMaxAddresses) buckets_.clear();
}

}  // namespace server
