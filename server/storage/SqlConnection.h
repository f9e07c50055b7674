#pragma once
// One connection to an SQL database. Statements are our own texts with $1..$n placeholders;
// every value a client sent travels as a bound parameter.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

// A failure of the database. Its message names the statement's fault, never a bound value.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;  // each column as text, or NULL

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection {
  public:
    virtual ~SqlConnection() = default;

    // One statement; the rows it returns (none for most writes).
    virtual std::vector<SqlRow> query(const std::string& sql,
                                      const std::vector<SqlValue>& params = {}) = 0;
    // Statements without parameters, run as one script (schema).
    virtual void script(const std::string& sql) = 0;
    virtual SqlDialect dialect() const = 0;

    // A write transaction: SQLite takes its write lock at the start.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
};

// Begins at construction; rolls back at destruction unless committed.
class SqlTransaction {
  public:
    explicit SqlTransaction(SqlConnection& connection) : connection_(connection) {
        connection_.begin();
    }
    ~SqlTransaction() {
        if (!done_) connection_.rollback();
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit() {
        connection_.commit();
        done_ = true;
    }

  private:
    SqlConnection& connection_;
    bool done_ = false;
};

}  // namespace server
