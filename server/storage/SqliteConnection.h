#pragma once
// SQLite: one file in WAL mode, with a busy time-out so that the server's threads (and several
// processes) wait for each other's writes instead of failing.
#include <memory>
#include <string>
#include <unordered_map>

#include "server/storage/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteConnection final : public SqlConnection {
  public:
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens (creating) the database file; throws StorageError when it cannot.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override;
    void script(const std::string& sql) override;
    SqlDialect dialect() const override { return SqlDialect::Sqlite; }
    void begin() override;
    void commit() override;
    void rollback() noexcept override;

  private:
    sqlite3_stmt* prepared(const std::string& sql);
    [[noreturn]] void fail(const std::string& what) const;

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace server
