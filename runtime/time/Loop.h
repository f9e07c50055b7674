#pragma once
// The one loop of the process: posted tasks, one-shot calls, frames, on one clock.
// Tests use the manual clock (advance), the app the real one (runOnce).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "runtime/core/Owner.h"

namespace runtime {

class Loop {
  public:
    using Handle = std::uint64_t;  // 0 is never a valid handle
    static constexpr double kDefaultFrameRate = 60.0;

    static Loop& current();  // the process's loop
    // False once the process's loop is gone at exit (destructors of statics check it).
    static bool available();

    Loop();
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    void post(std::function<void()> fn);  // thread-safe; runs on the loop, in order
    // Called (on the posting thread) after each post, e.g. to wake a window's event wait.
    void setWakeCallback(std::function<void()> wake);

    Handle callLater(double delayMs, std::function<void()> fn);  // one-shot, owner-tagged
    Handle callAt(double timeMs, std::function<void()> fn);      // at msSinceStart() == timeMs
    [[nodiscard]] bool cancel(Handle h);  // false: unknown, already run or cancelled
    bool isPending(Handle h) const;

    Handle addFrameHandler(std::function<void()> fn);  // every frame, owner-tagged
    void removeFrameHandler(Handle h);

    double msSinceStart() const;  // like getTimer()
    static double wallClockMs();  // ms since the epoch
    std::uint64_t frameCount() const { return frames_; }

    void setFrameRate(double fps);
    double frameRate() const { return fps_; }

    void useManualClock();
    void useRealClock();
    bool manualClock() const { return manual_; }

    void advance(double ms);        // manual clock: runs everything due, in time order
    bool runOnce();                 // real clock: one turn; true when a frame ran
    double msUntilNextDue() const;  // how long the window loop may sleep (0: work waiting)
    void wait(double maxMs);        // sleeps up to maxMs or until something is posted

    void reset();  // tests: drop everything, clock back to 0, default frame rate

    // Runs first in every frame with the frame's time (the tween engine); not owner-tagged,
    // survives reset. The reset hook runs at reset().
    void setFrameTicker(std::function<void(double nowMs)> ticker);
    void addResetHook(std::function<void()> hook);

  private:
    struct Call {
        OwnerId owner;
        std::function<void()> fn;
    };
    struct FrameEntry {
        Handle id;
        OwnerId owner;
        std::function<void()> fn;
        bool removed = false;
        bool running = false;
    };
    static void drop(FrameEntry& e);
    using Key = std::pair<double, Handle>;

    void purge(OwnerId owner);
    bool runPosted();
    void runCall(Handle h);
    void runFrame();
    double frameTime(std::uint64_t index) const;
    void scheduleNextFrameAfter(double now);

    bool manual_ = true;
    double manualNow_ = 0;
    std::chrono::steady_clock::time_point realBase_;
    double fps_ = kDefaultFrameRate;
    double frameBase_ = 0;         // time of frame index 0 at the current rate
    std::uint64_t nextFrame_ = 1;  // index of the next frame
    std::uint64_t frames_ = 0;
    bool advancing_ = false;

    Handle nextHandle_ = 1;
    std::map<Key, Call> calls_;
    std::unordered_map<Handle, double> callTimes_;
    std::vector<std::shared_ptr<FrameEntry>> frameHandlers_;
    bool inFrame_ = false;

    std::function<void(double)> ticker_;
    std::vector<std::function<void()>> resetHooks_;

    mutable std::mutex postMutex_;
    std::condition_variable postCv_;
    std::deque<std::function<void()>> posted_;
    std::function<void()> wake_;
    int purger_ = 0;
};

}  // namespace runtime
