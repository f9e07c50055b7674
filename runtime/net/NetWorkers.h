#pragma once
// A few worker threads for blocking network work (transfers, name lookups). Work runs off the
// loop; its results reach the app only through Loop::current().post.
#include <functional>

namespace runtime::net {

// Queues work for a worker thread.
void runOnWorker(std::function<void()> work);

// True once the process is shutting the workers down; long work checks it and stops.
bool workersStopping();

// Posts a result to the loop unless the loop is already gone.
void postToLoop(std::function<void()> fn);

}  // namespace runtime::net
