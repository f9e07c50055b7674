/*
 * Runs SQL over a single libpq session. query() makes sure the session is up, finds or prepares a
 * named statement for the SQL text, sends the values and copies the result into rows, while
 * script() sends plain SQL. statements_ mirrors what the current session has prepared and is
 * emptied when the session is reset. No lock is taken, so one thread at a time may use an object.
 */
#include "server/storage/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace server {

namespace {

// Frees the result on each way out, also when fail() throws.
struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// The primary message and the SQLSTATE: the DETAIL part may quote stored values.
[[noreturn]] void fail(const char* what, const PGresult* result, PGconn* conn) {
    // A missing table reads like: postgresql: query: relation "x" does not exist (42P01). Without
    // a primary message the connection's own error text is used.
    std::string message = what;
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (primary)
        message += std::string(": ") + primary;
    else if (conn)
        message += std::string(": ") + PQerrorMessage(conn);
    if (state) message += std::string(" (") + state + ")";
    throw StorageError("postgresql: " + message);
}

void ignoreNotice(void*, const char*) {}

bool succeeded(const PGresult* r) {
    const auto status = PQresultStatus(r);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before PQfinish frees it. The
        // destructor does not run after a throwing constructor, hence the clean-up here.
        const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError("postgresql: cannot connect: " + message);
    }
    // "already exists, skipping" and the like would otherwise go to stderr.
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

void PostgresConnection::ensureConnected() {
    // This is the state libpq last saw: a link that broke unnoticed fails one statement first, and
    // the next one reconnects.
    if (PQstatus(conn_) == CONNECTION_OK) return;
    // A new session would run the remaining statements without the earlier ones, which were lost
    // with the transaction.
    if (inTransaction_) fail("the connection was lost inside a transaction", nullptr, conn_);
    PQreset(conn_);
    statements_.clear();  // prepared statements belong to the lost session
    if (PQstatus(conn_) != CONNECTION_OK) fail("cannot reconnect", nullptr, conn_);
}

const std::string& PostgresConnection::statementName(const std::string& sql, int paramCount) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    // Names run qv1, qv2 and so on. They stay unique because entries are dropped only all
    // together, with the session. A failed prepare records nothing.
    std::string name = "qv" + std::to_string(statements_.size() + 1);
    Result r{PQprepare(conn_, name.c_str(), sql.c_str(), paramCount, nullptr)};
    if (!r || !succeeded(r.get())) fail("prepare", r.get(), conn_);
    return statements_.emplace(sql, std::move(name)).first->second;
}

std::vector<SqlRow> PostgresConnection::query(const std::string& sql,
                                              const std::vector<SqlValue>& params) {
    ensureConnected();
    // Sized up front so that the pointers into these strings stay valid. A null value matches
    // neither branch and keeps its nullptr, which libpq sends as NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
            texts[i] = std::to_string(*n);
            values[i] = texts[i].c_str();
        } else if (const auto* s = std::get_if<std::string>(&params[i])) {
            values[i] = s->c_str();
        }
    }
    const int count = static_cast<int>(params.size());
    const std::string& name = statementName(sql, count);
    Result r{PQexecPrepared(conn_, name.c_str(), count, values.data(), nullptr, nullptr, 0)};
    if (!r || !succeeded(r.get())) fail("query", r.get(), conn_);

    std::vector<SqlRow> rows;
    const int n = PQntuples(r.get()), columns = PQnfields(r.get());
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        SqlRow row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // PQgetvalue gives an empty string for NULL, so only this test tells the two apart.
            if (PQgetisnull(r.get(), i, c))
                row.emplace_back(std::nullopt);
            else
                row.emplace_back(std::string(PQgetvalue(r.get(), i, c),
                                             static_cast<std::size_t>(PQgetlength(r.get(), i, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::script(const std::string& sql) {
    ensureConnected();
    Result r{PQexec(conn_, sql.c_str())};
    if (!r || !succeeded(r.get())) fail("script", r.get(), conn_);
}

void PostgresConnection::begin() {
    script("BEGIN");
    // Set only after BEGIN succeeded, so a failed start does not block a later reconnect.
    inTransaction_ = true;
}

void PostgresConnection::commit() {
    inTransaction_ = false;
    script("COMMIT");
}

void PostgresConnection::rollback() noexcept {
    inTransaction_ = false;
    // The server itself drops the transaction of a lost session. Otherwise the result is ignored,
    // as this method may not throw.
    if (PQstatus(conn_) != CONNECTION_OK) return;
    Result r{PQexec(conn_, "ROLLBACK")};
}

}  // namespace server
