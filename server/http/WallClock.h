#pragma once
// The time that rows are stamped with, in Unix seconds; tests hand in their own.
#include <chrono>
#include <cstdint>
#include <functional>

namespace server {

using WallClock = std::function<std::int64_t()>;

inline WallClock systemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

}  // namespace server
