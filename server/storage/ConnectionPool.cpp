/*
 * Lends out connections and opens further ones only on demand. open_ counts those idle, lent or
 * being opened; acquire() reuses an idle one or claims a new place, and the end of a Lease brings
 * its connection back through giveBack().
 */
#include "server/storage/ConnectionPool.h"

namespace server {

ConnectionPool::ConnectionPool(Factory factory, std::size_t size)
    : factory_(std::move(factory)), size_(size == 0 ? 1 : size) {
    auto first = factory_();
    dialect_ = first->dialect();
    idle_.push_back(std::move(first));
    open_ = 1;
}

ConnectionPool::Lease ConnectionPool::acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The place is claimed before unlocking, so the slow factory call blocks nobody and the limit
    // still holds. A failed opening frees the place and wakes a waiter.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        lock.lock();
        --open_;
        available_.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

}  // namespace server
