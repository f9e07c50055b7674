#pragma once
// PostgreSQL through libpq: statements are prepared once per session and run with text
// parameters. A lost connection is re-opened at the next statement.
#include <string>
#include <unordered_map>

#include "server/storage/SqlConnection.h"

struct pg_conn;

namespace server {

class PostgresConnection final : public SqlConnection {
  public:
    // A libpq connection string or "postgresql://" address; throws StorageError when it
    // cannot connect.
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override;
    void script(const std::string& sql) override;
    SqlDialect dialect() const override { return SqlDialect::Postgres; }
    void begin() override;
    void commit() override;
    void rollback() noexcept override;

  private:
    void ensureConnected();
    const std::string& statementName(const std::string& sql, int paramCount);

    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> statements_;
    bool inTransaction_ = false;
};

}  // namespace server
