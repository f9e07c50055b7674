#pragma once
// Requests per client address: a bucket of `burst` tokens refilled at `perSecond`; a request
// without a token is refused. Thread-safe. A rate of 0 lets everything through.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxAddresses = 100000;

    RateLimiter(double perSecond, double burst);

    [[nodiscard]] bool allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void forgetIdle(Clock::time_point now);

    double perSecond_, burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
