/*
 * Starts queued jobs in order of arrival on a fixed set of threads and passes their results to the
 * loop. The first runOnWorker call makes the pool; its destruction at process exit raises
 * gStopping, which ends the workers and turns later posts into no-ops.
 */
#include "runtime/net/NetWorkers.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "runtime/time/Loop.h"

namespace runtime::net {

namespace {

constexpr int kThreads = 4;
std::atomic<bool> gStopping{false};

class Pool {
  public:
    Pool() {
        // The loop must outlive the pool: made first, it is destroyed after it.
        Loop::current();
        curl_global_init(CURL_GLOBAL_DEFAULT);  // before any thread may use libcurl
        for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { run(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so that a worker between its test and its wait cannot miss the
            // wake-up. Jobs not yet started are dropped; running ones are waited for below, so
            // long jobs must check workersStopping().
            gStopping = true;
            queue_.clear();
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
        curl_global_cleanup();
    }
    void push(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        }
        cv_.notify_one();
    }

  private:
    void run() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return gStopping || !queue_.empty(); });
                if (gStopping) return;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs unlocked so that other workers can take jobs meanwhile. An exception leaving
            // the job would end the process.
            work();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

void runOnWorker(std::function<void()> work) {
    pool().push(std::move(work));
}

bool workersStopping() {
    return gStopping;
}

void postToLoop(std::function<void()> fn) {
    if (gStopping || !Loop::available()) return;
    Loop::current().post(std::move(fn));
}

}  // namespace runtime::net
