#pragma once
// Waiting in tests for what other threads post to the loop (web replies): the manual clock
// stands still while real time passes.
#include <chrono>
#include <thread>

#include "runtime/time/Loop.h"

// Pumps the manual-clock loop until `done` holds or a generous real-time bound passes.
template <class Done>
bool pumpUntil(Done done, int maxMs = 10000) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        runtime::Loop::current().advance(0);
        if (done()) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(maxMs))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Pumps for a while regardless (to see that nothing more arrives).
inline void pumpFor(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        runtime::Loop::current().advance(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
