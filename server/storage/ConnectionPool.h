#pragma once
// Connections shared by the server's threads: each request borrows one for its statements and
// gives it back. At most `size` are open; a borrower waits while all are out.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/SqlConnection.h"

namespace server {

class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        ~Lease() {
            if (connection_) pool_->giveBack(std::move(connection_));
        }
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    ConnectionPool(Factory factory, std::size_t size);

    // Opens the first connection at once, so that a wrong address fails at start.
    [[nodiscard]] Lease acquire();
    SqlDialect dialect() const { return dialect_; }

  private:
    void giveBack(std::unique_ptr<SqlConnection> connection);

    Factory factory_;
    std::size_t size_;
    SqlDialect dialect_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace server
